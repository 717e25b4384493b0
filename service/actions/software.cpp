// The software an agent sells: the choosers of every page that filters or creates by app, the
// software list, the card types the agent may sell, card creation with its purchase records,
// and the messages end users leave through the software.

#include "core/action.h"
#include "core/card_offers.h"
#include "core/fields.h"
#include "core/reply_status.h"
#include "core/rows.h"
#include "core/scope.h"
#include "core/secrets.h"
#include "platform/gbk_text.h"

#include <QDateTime>
#include <QSet>
#include <QStringList>

namespace service {
namespace {

// Lets a signed-in agent list its apps, buy card keys and handle the messages of its software's
// users. The SQL in kSellable decides which card types an agent may buy and at what price; the
// chooser and the purchase both run it, so they follow one rule. A purchase checks the form first,
// then in one transaction prices the type, compares the balance, draws unused keys and writes the
// record, the cards, the new balance and a log row. The record keeps the joined keys, so they can
// be fetched again later. Handlers reach the client by name through the registrations at the end.
constexpr int kKeyLength = 32; // characters drawn per card key, after the agent's prefix
constexpr int kMaxPrefix = 4;
constexpr int kMaxCount = 100;
constexpr int kMaxRemarkBytes = 400;

// For fields of the wrong JSON type. Well-typed values that break a rule are refused with kInvalid
// instead, so the two cases stay apart for the client.
Reply badBody()
{
    return Reply::refuse(status::kBadBody, QStringLiteral("请求数据格式错误."));
}

// Tests the JSON kind and converts nothing: a quoted "5" is a string and fails.
bool isInteger(const JsonDocument &body, const QString &path)
{
    return body.kindOf(path) == JsonDocument::Integer;
}

bool isText(const JsonDocument &body, const QString &path)
{
    return body.kindOf(path) == JsonDocument::String;
}

// Formats the request's own time, in local time, rather than reading the clock again, so rows
// written by one request can share a single timestamp.
QString nowText(const ActionContext &ctx)
{
    return QDateTime::fromSecsSinceEpoch(ctx.now).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Unpaged, for a combo box: the apps the agent is authorised for, oldest first.
Reply getAppGroup(ActionContext &ctx, const JsonDocument &)
{
    Reply reply = Reply::ok(QStringLiteral("获取成功."));
    reply.data = JsonDocument::newArray();
    // The id of agent_app_rows is the app's id: kMessagesInScope compares it with appId.
    Query rows(ctx.db, "SELECT id, name FROM agent_app_rows WHERE agentId = ? ORDER BY id");
    rows.bindAll(ctx.self().id);
    appendRows(rows, reply.data);
    return reply;
}

Reply getAppList(ActionContext &ctx, const JsonDocument &body)
{
    // The value after the query parts fills the placeholder in from; adding a placeholder there
    // means adding an argument here, in the same order.
    return pagedList(ctx, body,
                     {.columns = "id, name, state, createdTime, renew, dele",
                      .from = "agent_app_rows WHERE agentId = ?",
                      .orderBy = "id DESC"},
                     ctx.self().id);
}

Reply getAppCards(ActionContext &ctx, const JsonDocument &body)
{
    if (!isInteger(body, QStringLiteral("appid")))
        return badBody();
    Reply reply = Reply::ok(QStringLiteral("获取成功."));
    reply.data = JsonDocument::newArray();
    for (const CardOffer &offer :
         cardOffers(ctx.db, ctx.self().id, body.getInt64(QStringLiteral("appid")))) {
        JsonDocument type = JsonDocument::newObject();
        type.setInt64(QStringLiteral("id"), offer.id);
        type.setText(QStringLiteral("name"), offer.name);
        reply.data.appendNode(QString(), type);
    }
    return reply;
}

// A card key: the prefix, then characters [A-Z0-9] drawn from the CSPRNG.
QString newCardKey(const QString &prefix)
{
    // A three-character prefix gives a key of 3 + 32 = 35 characters; the longest key has 36.
    return prefix + randomText(kKeyLength, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"));
}

// The checks of the creation form, in its order, with its messages.
QString creationRefusal(std::int64_t cardsId, const QString &head, std::int64_t count,
                        const QString &remarks)
{
    if (cardsId == 0)
        return QStringLiteral("请选择卡类.如果没有请联系上级授权卡类.");
    for (const QChar c : head)
        if (c.unicode() >= 0x80)
            return QStringLiteral("自定义头不能包含中文");
    if (head.size() > kMaxPrefix)
        return QStringLiteral("自定义头长度范围在1-4位之间.");
    for (const QChar c : head)
        if (c.unicode() <= 0x20 || c.unicode() == 0x7F)
            return QStringLiteral("自定义头不能包含空白或控制字符.");
    if (count < 1 || count > kMaxCount)
        return QStringLiteral("生成数量范围在1-100之间.");
    if (!textFits(remarks, {.maxBytes = kMaxRemarkBytes}))
        return QStringLiteral("请输入长度小于400的卡密备注.");
    return {};
}

Reply addAppCard(ActionContext &ctx, const JsonDocument &body)
{
    const QString appPath = QStringLiteral("data.appid"),
                  cardsPath = QStringLiteral("data.cardsid"),
                  headPath = QStringLiteral("data.head"), countPath = QStringLiteral("data.count"),
                  remarksPath = QStringLiteral("data.remarks");
    if (!isInteger(body, appPath) || !isInteger(body, cardsPath) || !isText(body, headPath) ||
        !isInteger(body, countPath) || !isText(body, remarksPath))
        return badBody();
    const std::int64_t cardsId = body.getInt64(cardsPath);
    const QString head = withoutSpaces(body.getText(headPath));
    const std::int64_t count = body.getInt64(countPath);
    const QString remarks = body.getText(remarksPath);
    if (const QString refusal = creationRefusal(cardsId, head, count, remarks); !refusal.isEmpty())
        return Reply::refuse(status::kInvalid, refusal);

    const Agent &self = ctx.self();
    Transaction tx(ctx.db);
    const std::optional<CardOffer> type =
        cardOffer(ctx.db, self.id, body.getInt64(appPath), cardsId);
    if (!type)
        return Reply::refuse(status::kNotFound, QStringLiteral("卡类不存在或未授权."));
    const double total = roundCents(type->unitPrice * double(count));
    const double before =
        ctx.db.scalarReal("SELECT balance FROM agents WHERE id = ?", self.id).value_or(0.0);
    if (before < total)
        return Reply::refuse(status::kInvalid, QStringLiteral("余额不足,本次需要%1元,当前余额%2元.")
                                                   .arg(total, 0, 'f', 2)
                                                   .arg(before, 0, 'f', 2));
    const double after = roundCents(before - total);

    QStringList keys;
    QSet<QString> drawn;
    while (keys.size() < count) {
        const QString key = newCardKey(head);
        if (drawn.contains(key) ||
            ctx.db.scalarInt("SELECT count(*) FROM cards WHERE cdkey = ?", key).value_or(0) > 0)
            continue;
        drawn.insert(key);
        keys.append(key);
    }
    const QString keysText = keys.join(QLatin1Char('\n'));
    const QString now = nowText(ctx);
    ctx.db.execute("INSERT INTO purchase_records (agentId, appId, cardsId, time, tally, open, "
                   "price, count, total, remarks, cdkeys, createdTime) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   self.id, type->appId, type->id, type->time, type->tally, type->open,
                   type->unitPrice, count, total, remarks, keysText, now);
    const std::int64_t recordId = ctx.db.lastInsertId();
    for (const QString &key : keys)
        ctx.db.execute("INSERT INTO cards (cdkey, appId, cardsId, agentId, recordId, time, tally, "
                       "open, price, state, remarks, createdTime) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?)",
                       key, type->appId, type->id, self.id, recordId, type->time, type->tally,
                       type->open, type->unitPrice, remarks, now);
    ctx.db.execute("UPDATE agents SET balance = ? WHERE id = ?", after, self.id);
    ctx.db.execute(
        "INSERT INTO charge_log (agentId, lastPrice, price, backPrice, remarks, createdTime) "
        "VALUES (?, ?, ?, ?, ?, ?)",
        self.id, before, -total, after,
        QStringLiteral("购买卡密:%1 %2 × %3").arg(type->appName, type->name).arg(count), now);
    tx.commit();

    Reply reply = Reply::ok(QStringLiteral("卡密生成成功,共%1张.").arg(count));
    reply.data = JsonDocument::newString(keysText);
    return reply;
}

// The agent's own purchase records, of one app or (appid 0) of all, newest first.
Reply getAppCardAdd(ActionContext &ctx, const JsonDocument &body)
{
    if (!isInteger(body, QStringLiteral("appid")))
        return badBody();
    const std::int64_t appId = body.getInt64(QStringLiteral("appid"));
    return pagedList(ctx, body,
                     {.columns = "id, appId, appName, cardsName, groupName, time, tally, open, "
                                 "price, count, total, remarks, createdTime, see, dele",
                      .from = "purchase_record_rows WHERE agentId = ? AND (? = 0 OR appId = ?)",
                      .orderBy = "id DESC"},
                     ctx.self().id, appId, appId);
}

Reply getAppCardInfo(ActionContext &ctx, const JsonDocument &body)
{
    if (!isInteger(body, QStringLiteral("id")))
        return badBody();
    // Filtering by agentId too gives another agent's record the same answer as an id that does not
    // exist.
    const std::optional<QString> keys =
        ctx.db.scalarText("SELECT cdkeys FROM purchase_records WHERE id = ? AND agentId = ?",
                          body.getInt64(QStringLiteral("id")), ctx.self().id);
    if (!keys)
        return Reply::refuse(status::kNotFound, QStringLiteral("卡密记录不存在."));
    Reply reply = Reply::ok(QStringLiteral("获取成功."));
    reply.data = JsonDocument::newString(*keys);
    return reply;
}

// Messages of the agent's software from the users of the agent and of the agents below it.
// Two ?s, both the agent.
const std::string kMessagesInScope = "agentId IN (SELECT descendant FROM agent_tree WHERE "
                                     "ancestor = ?) AND appId IN (SELECT id FROM "
                                     "agent_app_rows WHERE agentId = ?)";

Reply getAppMessageList(ActionContext &ctx, const JsonDocument &body)
{
    if (!isInteger(body, QStringLiteral("appid")))
        return badBody();
    return pagedList(
        ctx, body,
        {.columns = "id, appId, appName, version, user, contact, data, createdTime, "
                    "edit, dele",
         .from = "message_rows WHERE " + kMessagesInScope + " AND (? = 0 OR appId = ?)",
         .orderBy = "id DESC"},
        ctx.self().id, ctx.self().id, body.getInt64(QStringLiteral("appid")),
        body.getInt64(QStringLiteral("appid")));
}

// All or nothing: one id that is unknown or out of scope refuses the whole request.
Reply delAppMessageList(ActionContext &ctx, const JsonDocument &body)
{
    const QList<std::int64_t> ids = selectedIds(body);
    if (ids.isEmpty())
        return Reply::refuse(status::kInvalid, QStringLiteral("请选择数据."));
    Transaction tx(ctx.db);
    for (const std::int64_t id : ids) {
        const int deleted =
            ctx.db.execute("DELETE FROM app_messages WHERE id = ? AND " + kMessagesInScope, id,
                           ctx.self().id, ctx.self().id);
        if (deleted != 1)
            return Reply::refuse(status::kNotFound, QStringLiteral("留言不存在."));
    }
    tx.commit();
    return Reply::ok(QStringLiteral("删除成功,共%1条.").arg(ids.size()));
}

// Handlers that only select are marked readOnly; addAppCard and delAppMessageList write and must
// not be. The two message actions also demand Power::Msg.
const RegisterAction appGroupAction("getAppGroup", {.access = Access::Session, .readOnly = true},
                                    &getAppGroup);
const RegisterAction appListAction("getAppList", {.access = Access::Session, .readOnly = true},
                                   &getAppList);
const RegisterAction appCardsAction("getAppCards", {.access = Access::Session, .readOnly = true},
                                    &getAppCards);
const RegisterAction addAppCardAction("addAppCard", {.access = Access::Session}, &addAppCard);
const RegisterAction appCardAddAction("getAppCardAdd",
                                      {.access = Access::Session, .readOnly = true},
                                      &getAppCardAdd);
const RegisterAction appCardInfoAction("getAppCardInfo",
                                       {.access = Access::Session, .readOnly = true},
                                       &getAppCardInfo);
const RegisterAction
    messageListAction("getAppMessageList",
                      {.access = Access::Session, .power = Power::Msg, .readOnly = true},
                      &getAppMessageList);
const RegisterAction delMessageAction("delAppMessageList",
                                      {.access = Access::Session, .power = Power::Msg},
                                      &delAppMessageList);

} // namespace
} // namespace service
