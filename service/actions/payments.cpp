// Payments: the agent's collection accounts with their fixed-amount codes, and the transfer
// records the monitor app reported. All of it is the agent's own: a foreign id refuses the
// whole request.
#include "core/action.h"
#include "core/conditions.h"
#include "core/fields.h"
#include "core/reply_status.h"
#include "core/rows.h"

#include <limits>
#include <variant>

namespace service {
namespace {

// What Alipay collection-code links carry; WeChat Pay codes carry "wxp".
constexpr char kAlipayHost[] = "qr.alipay.com";

// Gives the same answer for a missing row and for one that belongs to another agent.
Reply notFound()
{
    return Reply::refuse(status::kNotFound, QStringLiteral("数据不存在或已被删除."));
}

// The message must be UTF-8, since it is decoded with fromUtf8.
Reply invalid(const char *message)
{
    return Reply::refuse(status::kInvalid, QString::fromUtf8(message));
}

// Both the id and the agent must match, so an unknown id and a foreign account alike count 0 and
// give false. Handlers that work on a named account call this before they touch it or its codes.
bool ownsAccount(ActionContext &ctx, std::int64_t mentId)
{
    return ctx.db
               .scalarInt("SELECT count(*) FROM payment_accounts WHERE id = ? AND agentId = ?",
                          mentId, ctx.self().id)
               .value_or(0) == 1;
}

// --- accounts -------------------------------------------------------------------------------

Reply getPayMentList(ActionContext &ctx, const JsonDocument &body)
{
    Conditions where{.sql = "agentId = ?", .args = {ctx.self().id}};
    where.contains("name", body.getText(QStringLiteral("name")));
    return pagedList(ctx, body,
                     {.columns = "id, name, type, state, count, price, code, remarks, "
                                 "createdTime, fix, edit, dele",
                      .from = "payment_account_rows WHERE " + where.sql,
                      .orderBy = "id DESC"},
                     where.args);
}

// The checked form of an account as readAccount delivers it, ready to be bound to the INSERT or
// UPDATE.
struct AccountFields
{
    QString name;
    // 1 is Alipay and 2 is WeChat Pay; readAccount ties the content of code to this choice.
    std::int64_t type = 1;
    std::int64_t state = 0;
    std::int64_t count = 0;
    double price = 0;
    QString code;
    QString remarks;
};

std::variant<AccountFields, Reply> readAccount(const JsonDocument &body)
{
    const auto name = textField(body, QStringLiteral("data.name"), 20, true);
    if (!name)
        return invalid("请输入小于20位的账号名称.");
    const auto type = intField(body, QStringLiteral("data.type"), 1, 2);
    if (!type)
        return invalid("请选择正确的收款码类型.");
    const auto state = intField(body, QStringLiteral("data.state"), 0, 1);
    if (!state)
        return invalid("请选择正确的状态.");
    // An account's limits have an upper bound only (a fixed code's amount has a lower one too).
    const auto count = intField(body, QStringLiteral("data.count"),
                                std::numeric_limits<std::int64_t>::min(), 99999);
    if (!count)
        return invalid("请输入范围在99999以内的次数.");
    const auto price = moneyField(body, QStringLiteral("data.price"),
                                  std::numeric_limits<double>::lowest(), 99999.99);
    if (!price)
        return invalid("请输入范围在99999.99以内的额度.");
    const auto code = textField(body, QStringLiteral("data.code"), 500, true);
    if (!code)
        return invalid("请上传没有设置金额的收款码.");
    if (*type == 1 && !code->contains(QLatin1String(kAlipayHost)))
        return invalid("请上传正确的支付宝收款码.");
    if (*type == 2 && !code->contains(QLatin1String("wxp")))
        return invalid("请上传正确的微信收款码.");
    const auto remarks = textField(body, QStringLiteral("data.remarks"), 400, false);
    if (!remarks)
        return invalid("请输入长度小于400的备注.");
    return AccountFields{*name, *type, *state, *count, *price, *code, *remarks};
}

Reply addPayMentList(ActionContext &ctx, const JsonDocument &body)
{
    const auto read = readAccount(body);
    if (const Reply *refusal = std::get_if<Reply>(&read))
        return *refusal;
    // f refers into read, so read has to stay alive until the values are bound.
    const AccountFields &f = std::get<AccountFields>(read);
    // The owner is taken from the session and not from the body, so an account can only be added
    // for the caller.
    ctx.db.execute("INSERT INTO payment_accounts (agentId, name, type, state, count, price, code, "
                   "remarks) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                   ctx.self().id, f.name, f.type, f.state, f.count, f.price, f.code, f.remarks);
    return Reply::ok(QStringLiteral("添加成功."));
}

Reply setPayMentList(ActionContext &ctx, const JsonDocument &body)
{
    const auto id = intField(body, QStringLiteral("data.id"), 1, INT64_MAX);
    // Ownership is settled before the fields are read, and the UPDATE below relies on it because
    // it selects by id alone.
    if (!id || !ownsAccount(ctx, *id))
        return notFound();
    const auto read = readAccount(body);
    if (const Reply *refusal = std::get_if<Reply>(&read))
        return *refusal;
    const AccountFields &f = std::get<AccountFields>(read);
    ctx.db.execute("UPDATE payment_accounts SET name = ?, type = ?, state = ?, count = ?, price = "
                   "?, code = ?, remarks = ? WHERE id = ?",
                   f.name, f.type, f.state, f.count, f.price, f.code, f.remarks, *id);
    return Reply::ok(QStringLiteral("编辑成功."));
}

Reply delPayMentList(ActionContext &ctx, const JsonDocument &body)
{
    // Opened before the ownership check, so the check and the deletes run in the same transaction.
    Transaction tx(ctx.db);
    const auto ids =
        ownedIds(ctx, body, "SELECT count(*) FROM payment_accounts WHERE id = ? AND agentId = ?",
                 ctx.self().id);
    // An empty result means the selection was refused, and the return leaves before anything is
    // deleted. The DELETE statements need no agent condition after this point.
    if (!ids)
        return notFound();
    for (const std::int64_t id : *ids)
        ctx.db.execute("DELETE FROM payment_accounts WHERE id = ?", id); // codes cascade
    tx.commit();
    return Reply::ok(QStringLiteral("删除成功."));
}

// --- fixed-amount codes ---------------------------------------------------------------------

Reply getPayCodeList(ActionContext &ctx, const JsonDocument &body)
{
    // The codes are selected by account alone, so the ownsAccount check is what confines the list
    // to the caller's data.
    const std::int64_t mentId = body.getInt64(QStringLiteral("mentid"));
    if (!ownsAccount(ctx, mentId))
        return notFound();
    return pagedList(ctx, body,
                     {.columns = "id, money, state, code, remarks, createdTime, edit, dele",
                      .from = "fixed_code_rows WHERE mentId = ?",
                      .orderBy = "id DESC"},
                     mentId);
}

// The checked form of a fixed-amount code. The account it belongs to is not part of it and is
// handled by the callers.
struct CodeFields
{
    std::int64_t state = 0;
    double money = 0;
    QString code;
    QString remarks;
};

// Works like readAccount: the first failing check decides the refusal, and the database is not
// consulted.
std::variant<CodeFields, Reply> readCode(const JsonDocument &body)
{
    const auto state = intField(body, QStringLiteral("data.state"), 0, 1);
    if (!state)
        return invalid("请选择正确的状态.");
    // The smallest amount is 0.01, whereas the price of an account may be 0.
    const auto money = moneyField(body, QStringLiteral("data.money"), 0.01, 99999.99);
    if (!money)
        return invalid("请输入正确的二维码金额.");
    const auto code = textField(body, QStringLiteral("data.code"), 500, true);
    if (!code)
        return invalid("请上传没有设置金额的收款码.");
    const auto remarks = textField(body, QStringLiteral("data.remarks"), 400, false);
    if (!remarks)
        return invalid("请输入长度小于400的备注.");
    // Keep the order of the CodeFields members, state before money; the INSERT and UPDATE
    // statements bind money first.
    return CodeFields{*state, *money, *code, *remarks};
}

Reply addPayCodeList(ActionContext &ctx, const JsonDocument &body)
{
    // The short-circuit matters: *mentId is read only after the field is known to hold a value.
    const auto mentId = intField(body, QStringLiteral("data.mentid"), 1, INT64_MAX);
    if (!mentId || !ownsAccount(ctx, *mentId))
        return notFound();
    const auto read = readCode(body);
    if (const Reply *refusal = std::get_if<Reply>(&read))
        return *refusal;
    const CodeFields &f = std::get<CodeFields>(read);
    ctx.db.execute(
        "INSERT INTO fixed_codes (mentId, money, state, code, remarks) VALUES (?, ?, ?, ?, ?)",
        *mentId, f.money, f.state, f.code, f.remarks);
    return Reply::ok(QStringLiteral("添加成功."));
}

Reply setPayCodeList(ActionContext &ctx, const JsonDocument &body)
{
    const auto mentId = intField(body, QStringLiteral("data.mentid"), 1, INT64_MAX);
    const auto codeId = intField(body, QStringLiteral("data.codeid"), 1, INT64_MAX);
    // Two links are checked: the account belongs to the agent, and the code belongs to that
    // account. Code 7 of account 3 sent with account 4 counts 0 and is refused, even if the agent
    // owns both accounts.
    if (!mentId || !codeId || !ownsAccount(ctx, *mentId) ||
        ctx.db.scalarInt("SELECT count(*) FROM fixed_codes WHERE id = ? AND mentId = ?", *codeId,
                         *mentId)
                .value_or(0) != 1)
        return notFound();
    const auto read = readCode(body);
    if (const Reply *refusal = std::get_if<Reply>(&read))
        return *refusal;
    const CodeFields &f = std::get<CodeFields>(read);
    // mentId is not among the updated columns, so an edit cannot move a code to another account.
    ctx.db.execute(
        "UPDATE fixed_codes SET money = ?, state = ?, code = ?, remarks = ? WHERE id = ?", f.money,
        f.state, f.code, f.remarks, *codeId);
    return Reply::ok(QStringLiteral("编辑成功."));
}

// The rows carry "appId" and "version" too (copies of the id); only "id" counts.
Reply delPayCodeList(ActionContext &ctx, const JsonDocument &body)
{
    // Read from the top level of the body, as in getPayCodeList, while add and edit take it from
    // "data.mentid".
    const std::int64_t mentId = body.getInt64(QStringLiteral("mentid"));
    if (!ownsAccount(ctx, mentId))
        return notFound();
    Transaction tx(ctx.db);
    // The second placeholder is the account here, not the agent. That is enough because
    // ownsAccount has already tied the account to the caller.
    const auto ids =
        ownedIds(ctx, body, "SELECT count(*) FROM fixed_codes WHERE id = ? AND mentId = ?", mentId);
    if (!ids)
        return notFound();
    for (const std::int64_t id : *ids)
        ctx.db.execute("DELETE FROM fixed_codes WHERE id = ?", id);
    tx.commit();
    return Reply::ok(QStringLiteral("删除成功."));
}

// --- transfer records -----------------------------------------------------------------------

Reply getPayRecordList(ActionContext &ctx, const JsonDocument &body)
{
    const auto type = intField(body, QStringLiteral("type"), 0, 2);
    if (!type)
        return invalid("请选择正确的收款类型.");
    Conditions where{.sql = "agentId = ?", .args = {ctx.self().id}};
    if (*type != 0)
        where.add("typeId = ?", *type);
    where.contains("remarks", body.getText(QStringLiteral("name")));
    return pagedList(ctx, body,
                     {.columns = "id, type, state, money, remarks, createdTime, edit, dele",
                      .from = "transfer_rows WHERE " + where.sql,
                      .orderBy = "id DESC"},
                     where.args);
}

Reply delPayRecordList(ActionContext &ctx, const JsonDocument &body)
{
    // Same pattern as delPayMentList: check every selected id inside the transaction, then delete
    // by id and commit.
    Transaction tx(ctx.db);
    const auto ids =
        ownedIds(ctx, body, "SELECT count(*) FROM transfer_records WHERE id = ? AND agentId = ?",
                 ctx.self().id);
    if (!ids)
        return notFound();
    for (const std::int64_t id : *ids)
        ctx.db.execute("DELETE FROM transfer_records WHERE id = ?", id);
    tx.commit();
    return Reply::ok(QStringLiteral("删除成功."));
}

// Options not named here keep their defaults, and {} keeps all of them. readOnly is set on the
// three list actions, which only query.
const RegisterAction mentList("getPayMentList", {.readOnly = true}, &getPayMentList);
const RegisterAction mentAdd("addPayMentList", {}, &addPayMentList);
const RegisterAction mentSet("setPayMentList", {}, &setPayMentList);
const RegisterAction mentDel("delPayMentList", {}, &delPayMentList);
const RegisterAction codeList("getPayCodeList", {.readOnly = true}, &getPayCodeList);
const RegisterAction codeAdd("addPayCodeList", {}, &addPayCodeList);
const RegisterAction codeSet("setPayCodeList", {}, &setPayCodeList);
const RegisterAction codeDel("delPayCodeList", {}, &delPayCodeList);
const RegisterAction recordList("getPayRecordList", {.readOnly = true}, &getPayRecordList);
const RegisterAction recordDel("delPayRecordList", {}, &delPayRecordList);

} // namespace
} // namespace service
