// Agent management: the caller's direct sub-agents (list, create, edit, lock, balance, powers,
// password). Every action on a sub-agent is refused, as for a missing one, unless the agent is
// directly below the caller.

#include "actions/sub_agents.h"
#include "core/action.h"
#include "core/card_offers.h"
#include "core/conditions.h"
#include "core/fields.h"
#include "core/reply_status.h"
#include "core/rows.h"
#include "core/scope.h"
#include "core/secrets.h"
#include "core/session_store.h"
#include "platform/gbk_text.h"

#include <QDateTime>
#include <cmath>

namespace service {
namespace {

using namespace agents;

const FieldRule kPasswordRule{.minBytes = 6, .maxBytes = 16};

// Both ends are allowed: with 6 and 16, the values 6 and 16 pass while 5 and 17 are outside.
bool outside(int value, int low, int high)
{
    return value < low || value > high;
}

// Phone and QQ: a text, blank or ASCII digits of the given length.
bool badNumber(const JsonDocument &body, const QString &path, int low, int high)
{
    const std::optional<QString> text =
        textField(body, path, {.blank = Blank::Passes, .asciiOnly = true});
    if (!text)
        return true;
    if (isBlank(*text))
        return false;
    for (const QChar c : *text)
        if (!c.isDigit())
            return true;
    return outside(int(text->size()), low, high);
}

// A lock: the agent's end users and single codes go to the author, its sessions end and its
// login is barred. Unlocking later moves nothing back.
void lockAgent(ActionContext &ctx, std::int64_t agentId)
{
    // Opens no transaction of its own; both callers wrap it in one so that the state and the two
    // handovers take effect together. Only this agent is locked, and the agents below it keep
    // their state.
    ctx.db.execute("UPDATE agents SET state = 1 WHERE id = ?", agentId);
    // An agentId of NULL marks a user or code as the author's own, so no agent has to be named as
    // the new owner.
    ctx.db.execute("UPDATE end_users SET agentId = NULL WHERE agentId = ?", agentId);
    ctx.db.execute("UPDATE single_codes SET agentId = NULL WHERE agentId = ?", agentId);
    ctx.sessions.closeAllOf(agentId);
}

// --- the agent list -------------------------------------------------------------------------

Reply getAppAgentList(ActionContext &ctx, const JsonDocument &body)
{
    Conditions where{.sql = "parentId = ?", .args = {ctx.self().id}};
    where.containsAny({"userName", "name"}, body.getText(QStringLiteral("name")));
    return pagedList(ctx, body,
                     {.columns = "id, userName, bossName, name, state, phone, qq, balance, "
                                 "remarks, power, createdTime, edit, dele",
                      .from = "agent_rows WHERE " + where.sql,
                      .orderBy = "id DESC"},
                     where.args);
}

// The checks the edit and add forms share, on "data".
std::optional<Reply> checkAgentFields(const JsonDocument &body)
{
    if (!textField(body, QStringLiteral("data.name"), {.maxBytes = 20, .blank = Blank::Fails}))
        return invalid("请输入小于20位的昵称.");
    if (badNumber(body, QStringLiteral("data.phone"), 6, 11))
        return invalid("请输入6-11位的手机号码.");
    if (badNumber(body, QStringLiteral("data.qq"), 6, 12))
        return invalid("请输入6-12位的QQ号码.");
    if (!textField(body, QStringLiteral("data.remarks"), {.maxBytes = 400}))
        return invalid("请输入长度小于400的备注.");
    if (!intField(body, QStringLiteral("data.state"), 0, 1))
        return invalid("错误的代理状态.");
    return std::nullopt;
}

// isLetterOrNumber alone would accept Chinese characters and accented letters, so the ASCII test
// comes with it. What remains is A-Z, a-z, 0-9 and the underscore, 6 to 16 of them.
bool isAccountText(const QString &text)
{
    if (outside(int(text.size()), 6, 16))
        return false;
    for (const QChar c : text)
        if (c.unicode() >= 0x80 || !(c.isLetterOrNumber() || c == QLatin1Char('_')))
            return false;
    return true;
}

Reply addAppAgentList(ActionContext &ctx, const JsonDocument &body)
{
    if (auto refusal = checkAgentFields(body))
        return *refusal;
    const QString account =
        textField(body, QStringLiteral("data.userName"), {}).value_or(QString());
    const auto pwd = textField(body, QStringLiteral("data.pwd"), kPasswordRule);
    const auto balance = moneyField(body, QStringLiteral("data.balance"), 0, 999999);
    if (!isAccountText(account))
        return invalid("请输入6-16位的代理商账号.");
    if (!pwd)
        return invalid("请输入6-16位的代理商密码.");
    if (!balance)
        return invalid("请输入范围在0-999999之间的代理金额.");
    if (ctx.db.scalarInt("SELECT count(*) FROM agents WHERE userName = ?", account).value_or(0))
        return invalid("该代理商账号已存在.");
    const QString hash = hashPassword(*pwd);
    if (hash.isEmpty())
        return Reply::refuse(status::kInternal, QStringLiteral("服务器繁忙,请稍后再试."));

    Transaction tx(ctx.db);
    ctx.db.execute("INSERT INTO agents (parentId, userName, pwd_hash, name, phone, qq, state, "
                   "remarks, createdTime) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   ctx.self().id, account, hash, body.getText(QStringLiteral("data.name")),
                   body.getText(QStringLiteral("data.phone")),
                   body.getText(QStringLiteral("data.qq")),
                   *intField(body, QStringLiteral("data.state"), 0, 1),
                   body.getText(QStringLiteral("data.remarks")), nowText(ctx));
    const std::int64_t id =
        ctx.db.scalarInt("SELECT id FROM agents WHERE userName = ?", account).value_or(0);
    if (*balance > 0 && !moveBalance(ctx, ctx.self().id, id, *balance,
                                     QStringLiteral("新增代理%1的初始余额").arg(account),
                                     QStringLiteral("开户初始余额")))
        return invalid("余额不足,无法为新代理充值.");
    tx.commit();
    return Reply::ok(QStringLiteral("添加成功."));
}

Reply setAppAgentList(ActionContext &ctx, const JsonDocument &body)
{
    const std::int64_t id = body.getInt64(QStringLiteral("data.agentid"));
    if (!isDirectSub(ctx, id, body.getText(QStringLiteral("data.username"))))
        return notFound();
    if (auto refusal = checkAgentFields(body))
        return *refusal;
    const std::int64_t state = *intField(body, QStringLiteral("data.state"), 0, 1);
    Transaction tx(ctx.db);
    const bool wasLocked =
        ctx.db.scalarInt("SELECT state FROM agents WHERE id = ?", id).value_or(0) != 0;
    ctx.db.execute(
        "UPDATE agents SET name = ?, phone = ?, qq = ?, remarks = ?, state = ? WHERE id = ?",
        body.getText(QStringLiteral("data.name")), body.getText(QStringLiteral("data.phone")),
        body.getText(QStringLiteral("data.qq")), body.getText(QStringLiteral("data.remarks")),
        state, id);
    if (state == 1 && !wasLocked)
        lockAgent(ctx, id);
    tx.commit();
    return Reply::ok(QStringLiteral("修改成功."));
}

// Bulk lock: all checked agents or none.
Reply setAppAgentState(ActionContext &ctx, const JsonDocument &body)
{
    // A "data" that is not an array counts as 0 and gets the same answer as an empty selection.
    const int count = body.kindOf(QStringLiteral("data")) == JsonDocument::Array
                          ? body.countOf(QStringLiteral("data"))
                          : 0;
    if (count == 0)
        return invalid("请选择数据.");
    // The first pass only checks and collects. Locking starts once every row has proved to be a
    // direct sub-agent, so one bad row refuses the whole request before any agent is changed.
    QList<std::int64_t> ids;
    for (int i = 0; i < count; ++i) {
        // Builds the path of one element, for example "data[0].", to which the field names are
        // added.
        const QString row = QStringLiteral("data[%1].").arg(i);
        const std::int64_t id = body.getInt64(row + QStringLiteral("id"));
        if (!isDirectSub(ctx, id, body.getText(row + QStringLiteral("userName"))))
            return notFound();
        ids.append(id);
    }
    Transaction tx(ctx.db);
    for (const std::int64_t id : ids)
        lockAgent(ctx, id);
    tx.commit();
    return Reply::ok(QStringLiteral("锁定成功."));
}

// --- balance, powers and password ---------------------------------------------------------

Reply setAppAgentPrice(ActionContext &ctx, const JsonDocument &body)
{
    const std::int64_t id = body.getInt64(QStringLiteral("data.agentid"));
    const auto account = directSubAccount(ctx, id);
    if (!account)
        return notFound();
    const auto price = moneyField(body, QStringLiteral("data.price"), -999999, 999999);
    const auto remarks = textField(body, QStringLiteral("data.remarks"), {.maxBytes = 400});
    if (!price)
        return invalid("请输入范围在-999999-999999之间的代理金额.");
    const double amount = *price;
    if (std::fabs(amount) < 0.005)
        return invalid("请输入非零的代理金额.");
    if (!remarks)
        return invalid("请输入长度小于400的备注.");
    const QString note = remarks->isEmpty() ? QString() : QStringLiteral(":") + *remarks;
    Transaction tx(ctx.db);
    if (!moveBalance(
            ctx, ctx.self().id, id, amount,
            (amount > 0 ? QStringLiteral("为代理%1充值") : QStringLiteral("扣回代理%1余额"))
                    .arg(*account) +
                note,
            (amount > 0 ? QStringLiteral("上级代理充值") : QStringLiteral("上级代理扣款")) + note))
        return invalid(amount > 0 ? "余额不足,无法为代理充值." : "代理余额不足,无法扣款.");
    tx.commit();
    return Reply::ok(QStringLiteral("操作成功."));
}

Reply setAppAgentPower(ActionContext &ctx, const JsonDocument &body)
{
    const std::int64_t id = body.getInt64(QStringLiteral("agentid"));
    if (!isDirectSub(ctx, id, body.getText(QStringLiteral("username"))))
        return notFound();
    // A power the caller lacks is stored 0, whatever was sent.
    for (const Power power :
         {Power::Agent, Power::Msg, Power::UserData, Power::Mac, Power::Pwd, Power::Pwds,
          Power::Online, Power::Renew, Power::UserDel, Power::OutCard}) {
        const QString key = QString::fromUtf8(powerKey(power));
        const bool asked = intField(body, QStringLiteral("power.") + key, 0, 1).value_or(0) == 1;
        const int granted = asked && hasPower(ctx, power) ? 1 : 0;
        ctx.db.execute("UPDATE agents SET power_" + key.toStdString() + " = ? WHERE id = ?",
                       granted, id);
    }
    return Reply::ok(QStringLiteral("权限配置成功."));
}

Reply setAppAgentPwd(ActionContext &ctx, const JsonDocument &body)
{
    const std::int64_t id = body.getInt64(QStringLiteral("data.agentid"));
    if (!isDirectSub(ctx, id, body.getText(QStringLiteral("data.username"))))
        return notFound();
    const auto pwd = textField(body, QStringLiteral("data.pwd"), kPasswordRule);
    if (!pwd)
        return invalid("请输入6-16位的代理商密码.");
    const QString hash = hashPassword(*pwd);
    if (hash.isEmpty())
        return Reply::refuse(status::kInternal, QStringLiteral("服务器繁忙,请稍后再试."));
    ctx.db.execute("UPDATE agents SET pwd_hash = ? WHERE id = ?", hash, id);
    ctx.sessions.closeAllOf(id);
    return Reply::ok(QStringLiteral("密码修改成功."));
}

const RegisterAction agentListAction("getAppAgentList", kReading, &getAppAgentList);
const RegisterAction agentAddAction("addAppAgentList", kManaging, &addAppAgentList);
const RegisterAction agentEditAction("setAppAgentList", kManaging, &setAppAgentList);
const RegisterAction agentLockAction("setAppAgentState", kManaging, &setAppAgentState);
const RegisterAction agentBalanceAction("setAppAgentPrice", kManaging, &setAppAgentPrice);
const RegisterAction agentPowerAction("setAppAgentPower", kManaging, &setAppAgentPower);
const RegisterAction agentPwdAction("setAppAgentPwd", kManaging, &setAppAgentPwd);

} // namespace
} // namespace service
