// Agent management: the caller's direct sub-agents (list, create, edit, lock, balance, software
// authorisations and card prices, powers, password, statistics, purchase records and
// transactions) and the caller's own agent recharge cards. Every action on a sub-agent is
// refused, as for a missing one, unless the agent is directly below the caller.

#include "core/action.h"
#include "core/card_offers.h"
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

constexpr double kTolerance = 0.0000001;

Reply notFound()
{
    return Reply::refuse(status::kNotFound, QStringLiteral("代理商不存在."));
}

Reply invalid(const char *message)
{
    return Reply::refuse(status::kInvalid, QString::fromUtf8(message));
}

bool outside(int value, int low, int high)
{
    return value < low || value > high;
}

// Phone and QQ: blank, or digits of the given length.
bool badNumber(const QString &text, int low, int high)
{
    if (isBlank(text))
        return false;
    for (const QChar c : text)
        if (!c.isDigit() || c.unicode() >= 0x80)
            return true;
    return outside(int(text.size()), low, high);
}

QString nowText(const ActionContext &ctx)
{
    return QDateTime::fromSecsSinceEpoch(ctx.now).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// The sub-agent's account when id is a direct sub-agent of the caller.
std::optional<QString> directSubAccount(ActionContext &ctx, std::int64_t id)
{
    return ctx.db.scalarText("SELECT userName FROM agents WHERE id = ? AND parentId = ?", id,
                             ctx.self().id);
}

// The id and account sent together must name the same direct sub-agent.
bool isDirectSub(ActionContext &ctx, std::int64_t id, const QString &account)
{
    const auto stored = directSubAccount(ctx, id);
    return stored && *stored == account;
}

double balanceOf(ActionContext &ctx, std::int64_t agentId)
{
    return ctx.db.scalarReal("SELECT balance FROM agents WHERE id = ?", agentId).value_or(0.0);
}

// Moves amount from one balance to another (either may be absent) with a transaction row on
// each side; false when a balance would fall below 0.
bool moveBalance(ActionContext &ctx, std::optional<std::int64_t> from, std::int64_t to,
                 double amount, const QString &fromRemark, const QString &toRemark)
{
    const QString now = nowText(ctx);
    auto apply = [&](std::int64_t agentId, double delta, const QString &remark) {
        const double before = balanceOf(ctx, agentId);
        const double after = roundCents(before + delta);
        if (after < 0 || after > 99999999)
            return false;
        ctx.db.execute("UPDATE agents SET balance = ? WHERE id = ?", after, agentId);
        ctx.db.execute(
            "INSERT INTO charge_log (agentId, lastPrice, price, backPrice, remarks, createdTime) "
            "VALUES (?, ?, ?, ?, ?, ?)",
            agentId, before, roundCents(delta), after, remark.left(400), now);
        return true;
    };
    if (from && !apply(*from, -amount, fromRemark))
        return false;
    return apply(to, amount, toRemark);
}

// A lock: the agent's end users and single codes go to the author, its sessions end and its
// login is barred. Unlocking later moves nothing back.
void lockAgent(ActionContext &ctx, std::int64_t agentId)
{
    ctx.db.execute("UPDATE agents SET state = 1 WHERE id = ?", agentId);
    ctx.db.execute("UPDATE end_users SET agentId = NULL WHERE agentId = ?", agentId);
    ctx.db.execute("UPDATE single_codes SET agentId = NULL WHERE agentId = ?", agentId);
    ctx.sessions.closeAllOf(agentId);
}

// --- the agent list -------------------------------------------------------------------------

Reply getAppAgentList(ActionContext &ctx, const JsonDocument &body)
{
    const QString pattern = containsPattern(body.getText(QStringLiteral("name")));
    return pagedList(ctx, body,
                     {.columns = "id, userName, bossName, name, state, phone, qq, balance, "
                                 "remarks, power, createdTime, edit, dele",
                      .from = "agent_rows WHERE parentId = ? AND (userName LIKE ? ESCAPE '\\' "
                              "OR name LIKE ? ESCAPE '\\')",
                      .orderBy = "id DESC"},
                     ctx.self().id, pattern, pattern);
}

// The checks the edit and add forms share, on "data".
std::optional<Reply> checkAgentFields(const JsonDocument &body)
{
    const QString name = body.getText(QStringLiteral("data.name"));
    if (isBlank(name) || gbkByteLength(name) > 20)
        return invalid("请输入小于20位的昵称.");
    if (badNumber(body.getText(QStringLiteral("data.phone")), 6, 11))
        return invalid("请输入6-11位的手机号码.");
    if (badNumber(body.getText(QStringLiteral("data.qq")), 6, 12))
        return invalid("请输入6-12位的QQ号码.");
    if (gbkByteLength(body.getText(QStringLiteral("data.remarks"))) > 400)
        return invalid("请输入长度小于400的备注.");
    if (!intField(body, QStringLiteral("data.state"), 0, 1))
        return invalid("错误的代理状态.");
    return std::nullopt;
}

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
    const QString account = body.getText(QStringLiteral("data.userName"));
    const QString pwd = body.getText(QStringLiteral("data.pwd"));
    const auto balance = moneyField(body, QStringLiteral("data.balance"), 0, 999999);
    if (!isAccountText(account))
        return invalid("请输入6-16位的代理商账号.");
    if (outside(gbkByteLength(pwd), 6, 16))
        return invalid("请输入6-16位的代理商密码.");
    if (!balance)
        return invalid("请输入范围在0-999999之间的代理金额.");
    if (ctx.db.scalarInt("SELECT count(*) FROM agents WHERE userName = ?", account).value_or(0))
        return invalid("该代理商账号已存在.");
    const QString hash = hashPassword(pwd);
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
    const int count = body.kindOf(QStringLiteral("data")) == JsonDocument::Array
                          ? body.countOf(QStringLiteral("data"))
                          : 0;
    if (count == 0)
        return invalid("请选择数据.");
    QList<std::int64_t> ids;
    for (int i = 0; i < count; ++i) {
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
    const QString remarks = body.getText(QStringLiteral("data.remarks"));
    if (!price)
        return invalid("请输入范围在-999999-999999之间的代理金额.");
    const double amount = *price;
    if (std::fabs(amount) < 0.005)
        return invalid("请输入非零的代理金额.");
    if (gbkByteLength(remarks) > 400)
        return invalid("请输入长度小于400的备注.");
    const QString note = remarks.isEmpty() ? QString() : QStringLiteral(":") + remarks;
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
    const QString pwd = body.getText(QStringLiteral("data.pwd"));
    if (outside(gbkByteLength(pwd), 6, 16))
        return invalid("请输入6-16位的代理商密码.");
    const QString hash = hashPassword(pwd);
    if (hash.isEmpty())
        return Reply::refuse(status::kInternal, QStringLiteral("服务器繁忙,请稍后再试."));
    ctx.db.execute("UPDATE agents SET pwd_hash = ? WHERE id = ?", hash, id);
    ctx.sessions.closeAllOf(id);
    return Reply::ok(QStringLiteral("密码修改成功."));
}

// --- software authorisations and card prices ---------------------------------------------

bool callerSells(ActionContext &ctx, std::int64_t appId)
{
    return ctx.db
               .scalarInt("SELECT count(*) FROM agent_app_rows WHERE agentId = ? AND id = ?",
                          ctx.self().id, appId)
               .value_or(0) > 0;
}

Reply getAppAgentEmpower(ActionContext &ctx, const JsonDocument &body)
{
    const std::int64_t id = body.getInt64(QStringLiteral("agentid"));
    if (!directSubAccount(ctx, id))
        return notFound();
    return pagedList(
        ctx, body,
        {.columns = "id, name, state, createdTime, price, edit, dele",
         .from = "(SELECT s.id, s.name, "
                 "CASE WHEN a.state = 1 THEN '已授权' ELSE '未授权' END AS state, "
                 "coalesce(a.createdTime, '') AS createdTime, "
                 "CASE WHEN a.state = 1 THEN '配置价格' ELSE '' END AS price, "
                 "CASE WHEN a.state = 1 THEN '' ELSE '授权' END AS edit, "
                 "CASE WHEN a.state = 1 THEN '取消' ELSE '' END AS dele "
                 "FROM agent_app_rows s LEFT JOIN agent_apps a ON a.appId = s.id AND a.agentId = ? "
                 "WHERE s.agentId = ?)",
         .orderBy = "id"},
        id, ctx.self().id);
}

Reply setAppAgentEmpower(ActionContext &ctx, const JsonDocument &body)
{
    const std::int64_t id = body.getInt64(QStringLiteral("data.agentid"));
    const std::int64_t appId = body.getInt64(QStringLiteral("data.appid"));
    const std::int64_t state = intField(body, QStringLiteral("data.state"), 0, 1).value_or(-1);
    if (!directSubAccount(ctx, id))
        return notFound();
    if (!callerSells(ctx, appId))
        return Reply::refuse(status::kNotFound, QStringLiteral("软件不存在."));
    if (state != 0 && state != 1)
        return invalid("错误的授权状态.");
    Transaction tx(ctx.db);
    if (state == 1) {
        ctx.db.execute("INSERT INTO agent_apps (agentId, appId, state, createdTime) "
                       "VALUES (?, ?, 1, ?) ON CONFLICT (agentId, appId) DO UPDATE SET "
                       "state = 1, createdTime = excluded.createdTime",
                       id, appId, nowText(ctx));
        tx.commit();
        return Reply::ok(QStringLiteral("授权成功."));
    }
    // A withdrawal holds for the whole subtree below the sub-agent; their users and codes of
    // that software go to the author.
    const std::string subtree = "SELECT descendant FROM agent_tree WHERE ancestor = ?";
    ctx.db.execute("UPDATE agent_apps SET state = 0 WHERE appId = ? AND agentId IN (" + subtree +
                       ")",
                   appId, id);
    ctx.db.execute("UPDATE end_users SET agentId = NULL WHERE appId = ? AND agentId IN (" +
                       subtree + ")",
                   appId, id);
    ctx.db.execute("UPDATE single_codes SET agentId = NULL WHERE appId = ? AND agentId IN (" +
                       subtree + ")",
                   appId, id);
    tx.commit();
    return Reply::ok(QStringLiteral("取消授权成功."));
}

bool subSells(ActionContext &ctx, std::int64_t agentId, std::int64_t appId)
{
    return ctx.db
               .scalarInt("SELECT count(*) FROM agent_app_rows WHERE agentId = ? AND id = ?",
                          agentId, appId)
               .value_or(0) > 0;
}

Reply getAppAgentCardsPrice(ActionContext &ctx, const JsonDocument &body)
{
    const std::int64_t id = body.getInt64(QStringLiteral("agentid"));
    const std::int64_t appId = body.getInt64(QStringLiteral("appid"));
    if (!directSubAccount(ctx, id))
        return notFound();
    if (!callerSells(ctx, appId) || !subSells(ctx, id, appId))
        return Reply::refuse(status::kNotFound, QStringLiteral("软件不存在."));
    return pagedList(
        ctx, body,
        {.columns = "id, appId, name, \"group\", time, tally, open, price, agentPrice, state, edit",
         .from = "(SELECT t.id, t.appId, t.name, t.groupName AS \"group\", t.time, t.tally, "
                 "t.open, t.price, printf('%.2f', coalesce(p.price, 0)) AS agentPrice, "
                 "CASE WHEN coalesce(p.state, 1) = 1 THEN '显示' ELSE '隐藏' END AS state, "
                 "'编辑' AS edit FROM card_type_rows t "
                 "LEFT JOIN agent_card_prices p ON p.cardsId = t.id AND p.agentId = ? "
                 "WHERE t.appId = ?)",
         .orderBy = "id"},
        id, appId);
}

Reply setAppAgentCardsPrice(ActionContext &ctx, const JsonDocument &body)
{
    const std::int64_t id = body.getInt64(QStringLiteral("data.agentid"));
    const std::int64_t appId = body.getInt64(QStringLiteral("data.appid"));
    const std::int64_t cardsId = body.getInt64(QStringLiteral("data.cardsid"));
    if (!directSubAccount(ctx, id))
        return notFound();
    if (!callerSells(ctx, appId) || !subSells(ctx, id, appId))
        return Reply::refuse(status::kNotFound, QStringLiteral("软件不存在."));
    const auto salePrice = ctx.db.scalarReal(
        "SELECT price FROM card_types WHERE id = ? AND appId = ?", cardsId, appId);
    if (!salePrice)
        return Reply::refuse(status::kNotFound, QStringLiteral("卡类不存在."));
    // The client's three checks, again.
    const auto price = moneyField(body, QStringLiteral("data.price"), 0, 999999);
    if (!price)
        return invalid("请输入范围在0-999999之间的代理价格.");
    if (*price > *salePrice + kTolerance)
        return invalid("代理价格不能超过卡类售价.");
    const auto state = intField(body, QStringLiteral("data.state"), 0, 1);
    if (!state)
        return invalid("错误的卡类状态.");
    if (*price > kTolerance && *state == 0)
        return invalid("代理设置价格时,卡类状态不允许隐藏.");
    // Offering a type: only one the caller sells itself, and at no less than the caller pays.
    if (*state == 1) {
        const auto own = cardOffer(ctx.db, ctx.self().id, appId, cardsId);
        if (!own)
            return invalid("您没有该卡类的销售权限,不能配置给下级代理.");
        if (*price < own->unitPrice - kTolerance)
            return Reply::refuse(
                status::kInvalid,
                QStringLiteral("代理价格不能低于您的进货价%1元.").arg(own->unitPrice, 0, 'f', 2));
    }
    ctx.db.execute("INSERT INTO agent_card_prices (agentId, cardsId, price, state) "
                   "VALUES (?, ?, ?, ?) ON CONFLICT (agentId, cardsId) DO UPDATE SET "
                   "price = excluded.price, state = excluded.state",
                   id, cardsId, *price, *state);
    return Reply::ok(QStringLiteral("价格配置成功."));
}

// --- statistics, purchase records and transactions ---------------------------------------

// Per card type over the period: cards bought and the amount paid (purchase records), cards of
// those agents used in the period and their value.
Reply getAppAgentCensusList(ActionContext &ctx, const JsonDocument &body)
{
    const std::int64_t id = body.getInt64(QStringLiteral("agentid"));
    if (!directSubAccount(ctx, id))
        return notFound();
    const std::int64_t appId = body.getInt64(QStringLiteral("appid"));
    const QString from = body.getText(QStringLiteral("time"));
    const QString to = body.getText(QStringLiteral("times"));
    const int depth = body.getInt(QStringLiteral("sub")) == 1 ? 32 : 0;
    const std::string agents = "SELECT descendant FROM agent_tree WHERE ancestor = ?4 AND depth "
                               "<= ?5";
    Query rows(ctx.db,
               "SELECT CASE WHEN ?3 = 0 THEN ap.name || ' - ' || t.name ELSE t.name END AS "
               "cardsName, printf('%.2f', t.price) AS price, "
               "printf('%.2f', coalesce(p.price, 0)) AS agentPrice, "
               "coalesce(b.cards, 0) AS cardAdd, printf('%.2f', coalesce(b.paid, 0)) AS buyPrice, "
               "coalesce(u.cards, 0) AS cardAct, printf('%.2f', coalesce(u.value, 0)) AS "
               "lifePrice "
               "FROM card_types t JOIN apps ap ON ap.id = t.appId "
               "LEFT JOIN agent_card_prices p ON p.cardsId = t.id AND p.agentId = ?4 "
               "LEFT JOIN (SELECT cardsId, sum(count) AS cards, sum(total) AS paid "
               "FROM purchase_records WHERE createdTime BETWEEN ?1 AND ?2 AND agentId IN (" +
                   agents +
                   ") GROUP BY cardsId) b ON b.cardsId = t.id "
                   "LEFT JOIN (SELECT cardsId, count(*) AS cards, sum(price) AS value "
                   "FROM cards WHERE lifeTime <> '' AND lifeTime BETWEEN ?1 AND ?2 AND agentId "
                   "IN (" +
                   agents +
                   ") GROUP BY cardsId) u ON u.cardsId = t.id "
                   "WHERE t.appId IN (SELECT id FROM agent_app_rows WHERE agentId = ?6) "
                   "AND (?3 = 0 OR t.appId = ?3) AND (b.cards IS NOT NULL OR u.cards IS NOT "
                   "NULL) ORDER BY t.appId, t.id");
    rows.bindAll(from, to, appId, id, depth, ctx.self().id);
    Reply reply = Reply::ok(QStringLiteral("获取成功."));
    reply.data = JsonDocument::newArray();
    appendRows(rows, reply.data);
    return reply;
}

Reply getAppAgentRecordList(ActionContext &ctx, const JsonDocument &body)
{
    const std::int64_t id = body.getInt64(QStringLiteral("agentid"));
    if (!directSubAccount(ctx, id))
        return notFound();
    const std::int64_t appId = body.getInt64(QStringLiteral("appid"));
    return pagedList(ctx, body,
                     {.columns = "id, appId, appName, cardsName, groupName, price, count, total, "
                                 "remarks, createdTime, see",
                      .from = "purchase_record_rows WHERE agentId = ? AND (? = 0 OR appId = ?)",
                      .orderBy = "id DESC"},
                     id, appId, appId);
}

Reply getAppAgentRecordInfo(ActionContext &ctx, const JsonDocument &body)
{
    const std::int64_t id = body.getInt64(QStringLiteral("agentid"));
    if (!directSubAccount(ctx, id))
        return notFound();
    const auto keys =
        ctx.db.scalarText("SELECT cdkeys FROM purchase_records WHERE id = ? AND agentId = ?",
                          body.getInt64(QStringLiteral("id")), id);
    if (!keys)
        return Reply::refuse(status::kNotFound, QStringLiteral("错误的卡密记录."));
    Reply reply = Reply::ok(QStringLiteral("获取成功."));
    reply.data = JsonDocument::newString(*keys);
    return reply;
}

Reply getAppAgentRenewList(ActionContext &ctx, const JsonDocument &body)
{
    const std::int64_t id = body.getInt64(QStringLiteral("agentid"));
    if (!directSubAccount(ctx, id))
        return notFound();
    return pagedList(ctx, body, chargeLogList(), id);
}

// --- agent recharge cards --------------------------------------------------------------------

Reply getAgnetCardList(ActionContext &ctx, const JsonDocument &body)
{
    return pagedList(ctx, body,
                     {.columns = "id, cdkey, price, state, lifeUser, lifeTime, remarks, "
                                 "createdTime, edit, dele",
                      .from = "recharge_card_rows WHERE agentId = ? AND cdkey LIKE ? ESCAPE '\\'",
                      .orderBy = "id DESC"},
                     ctx.self().id, containsPattern(body.getText(QStringLiteral("cdkey"))));
}

Reply addAgnetCardList(ActionContext &ctx, const JsonDocument &body)
{
    const auto face = moneyField(body, QStringLiteral("data.price"), 0.1, 9999.99);
    const auto cards = intField(body, QStringLiteral("data.count"), 1, 100);
    const QString remarks = body.getText(QStringLiteral("data.remarks"));
    if (!face)
        return invalid("充值卡金额范围在0.1-9999.99之间.");
    if (!cards)
        return invalid("生成数量范围在1-100之间.");
    const double price = *face;
    const int count = int(*cards);
    if (gbkByteLength(remarks) > 400)
        return invalid("请输入长度小于400的卡密备注.");
    const double total = roundCents(price * count);
    Transaction tx(ctx.db);
    const double before = balanceOf(ctx, ctx.self().id);
    if (before + kTolerance < total)
        return invalid("余额不足,无法生成充值卡.");
    const QString now = nowText(ctx);
    const QString alphabet = QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZ23456789");
    QStringList keys;
    while (keys.size() < count) {
        const QString key = randomText(32, alphabet);
        if (ctx.db.scalarInt("SELECT count(*) FROM recharge_cards WHERE cdkey = ?", key)
                .value_or(0))
            continue;
        ctx.db.execute("INSERT INTO recharge_cards (agentId, cdkey, price, remarks, createdTime) "
                       "VALUES (?, ?, ?, ?, ?)",
                       ctx.self().id, key, price, remarks, now);
        keys.append(key);
    }
    const double after = roundCents(before - total);
    ctx.db.execute("UPDATE agents SET balance = ? WHERE id = ?", after, ctx.self().id);
    ctx.db.execute(
        "INSERT INTO charge_log (agentId, lastPrice, price, backPrice, remarks, createdTime) "
        "VALUES (?, ?, ?, ?, ?, ?)",
        ctx.self().id, before, -total, after,
        QStringLiteral("生成充值卡%1张,面额%2元").arg(count).arg(price, 0, 'f', 2), now);
    tx.commit();
    Reply reply = Reply::ok(QStringLiteral("生成成功."));
    reply.data = JsonDocument::newString(keys.join(QLatin1Char('\n')));
    return reply;
}

Reply setAgnetCardList(ActionContext &ctx, const JsonDocument &body)
{
    const std::int64_t id = body.getInt64(QStringLiteral("data.cardid"));
    const std::int64_t type = intField(body, QStringLiteral("data.type"), 0, 1).value_or(-1);
    Query q(ctx.db, "SELECT lifeTime FROM recharge_cards WHERE id = ? AND agentId = ?");
    q.bindAll(id, ctx.self().id);
    if (!q.next())
        return Reply::refuse(status::kNotFound, QStringLiteral("错误的卡密."));
    if (!q.text(0).isEmpty())
        return invalid("该充值卡已被使用.");
    if (type != 0 && type != 1)
        return invalid("错误的操作类型.");
    ctx.db.execute("UPDATE recharge_cards SET state = ? WHERE id = ?", type, id);
    return Reply::ok(type == 1 ? QStringLiteral("锁定成功.") : QStringLiteral("解锁成功."));
}

// All chosen cards or none; nothing is refunded.
Reply delAgnetCardList(ActionContext &ctx, const JsonDocument &body)
{
    const QList<std::int64_t> ids = selectedIds(body);
    if (ids.isEmpty())
        return invalid("请选择数据.");
    for (const std::int64_t id : ids)
        if (!ctx.db
                 .scalarInt("SELECT count(*) FROM recharge_cards WHERE id = ? AND agentId = ?", id,
                            ctx.self().id)
                 .value_or(0))
            return Reply::refuse(status::kNotFound, QStringLiteral("错误的卡密."));
    Transaction tx(ctx.db);
    for (const std::int64_t id : ids)
        ctx.db.execute("DELETE FROM recharge_cards WHERE id = ?", id);
    tx.commit();
    return Reply::ok(QStringLiteral("删除成功."));
}

const ActionRules session{.access = Access::Session};
const ActionRules reading{.access = Access::Session, .readOnly = true};
// Managing sub-agents (adding, editing, locking, money, powers, passwords, software and prices)
// is the power "agent".
const ActionRules managing{.access = Access::Session, .power = Power::Agent};

const RegisterAction agentListAction("getAppAgentList", reading, &getAppAgentList);
const RegisterAction agentAddAction("addAppAgentList", managing, &addAppAgentList);
const RegisterAction agentEditAction("setAppAgentList", managing, &setAppAgentList);
const RegisterAction agentLockAction("setAppAgentState", managing, &setAppAgentState);
const RegisterAction agentBalanceAction("setAppAgentPrice", managing, &setAppAgentPrice);
const RegisterAction agentPowerAction("setAppAgentPower", managing, &setAppAgentPower);
const RegisterAction agentPwdAction("setAppAgentPwd", managing, &setAppAgentPwd);
const RegisterAction agentAppsAction("getAppAgentEmpower", reading, &getAppAgentEmpower);
const RegisterAction agentAppSetAction("setAppAgentEmpower", managing, &setAppAgentEmpower);
const RegisterAction agentPricesAction("getAppAgentCardsPrice", reading, &getAppAgentCardsPrice);
const RegisterAction agentPriceSetAction("setAppAgentCardsPrice", managing, &setAppAgentCardsPrice);
const RegisterAction agentCensusAction("getAppAgentCensusList", reading, &getAppAgentCensusList);
const RegisterAction agentRecordsAction("getAppAgentRecordList", reading, &getAppAgentRecordList);
const RegisterAction agentRecordAction("getAppAgentRecordInfo", reading, &getAppAgentRecordInfo);
const RegisterAction agentRenewAction("getAppAgentRenewList", reading, &getAppAgentRenewList);
const RegisterAction rechargeListAction("getAgnetCardList", reading, &getAgnetCardList);
const RegisterAction rechargeAddAction("addAgnetCardList", session, &addAgnetCardList);
const RegisterAction rechargeLockAction("setAgnetCardList", session, &setAgnetCardList);
const RegisterAction rechargeDelAction("delAgnetCardList", session, &delAgnetCardList);

} // namespace
} // namespace service
