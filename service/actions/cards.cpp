// Card keys of the agent and its sub-agents: the card list with its filter, lock and unlock,
// refund, delete, the usage log and the batch state query.

#include "core/action.h"
#include "core/conditions.h"
#include "core/fields.h"
#include "core/reply_status.h"
#include "core/rows.h"
#include "core/scope.h"

#include <QDateTime>

#include <cmath>
#include <optional>

namespace service {
namespace {

// Serves the agent's card requests, from filtered lists to locking, refunds, deletion and batch
// state lookup. The two list actions collect optional filters in a Conditions object and pass its
// SQL and values to pagedList, while lock and refund first load the card through cardInScope and
// decide from those facts. Access is narrowed by inAgentScope, whose single placeholder takes the
// agent's own id, so that id must be bound where the scope text stands in the statement. A card's
// state is 0 unused, 1 used or 2 locked. The RegisterAction constants at the end tie the handlers
// to their request names.
const QString kTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
// Used both for an id that does not exist and for a card outside the agent's scope, so the reply
// does not tell the two apart.
const QString kNoCard = QStringLiteral("卡密不存在.");

// "2024-05-01 08:00:00" or "2024-05-01" as the stored text form; nothing when unreadable.
std::optional<QString> momentText(const QString &text)
{
    const QString trimmed = text.trimmed();
    QDateTime moment = QDateTime::fromString(trimmed, kTimeFormat);
    // A date without a time becomes midnight: "2024-05-01" turns into "2024-05-01 00:00:00".
    if (!moment.isValid())
        moment = QDateTime::fromString(trimmed, QStringLiteral("yyyy-MM-dd"));
    if (!moment.isValid())
        return std::nullopt;
    // The fixed-width form, largest unit first, makes text comparison in SQL agree with order in
    // time.
    return moment.toString(kTimeFormat);
}

// A time filter on column: 0 none, 1 before, 2 after, 3 that day, 4 between start and end.
// The refusal message when a type or a time cannot be read.
QString addTimeFilter(Conditions &where, const std::string &column, int type, const QString &start,
                      const QString &end)
{
    if (type == 0)
        return {};
    if (type < 0 || type > 4)
        return QStringLiteral("错误的时间类型.");
    const std::optional<QString> from = momentText(start);
    if (!from)
        return QStringLiteral("错误的时间格式.");
    switch (type) {
    case 1:
        where.add(column + " < ?", *from);
        break;
    case 2:
        where.add(column + " > ?", *from);
        break;
    case 3:
        where.add("date(" + column + ") = date(?)", *from);
        break;
    default: {
        const std::optional<QString> to = momentText(end);
        if (!to)
            return QStringLiteral("错误的时间格式.");
        where.add(column + " BETWEEN ? AND ?", *from, *to);
    }
    }
    return {};
}

// "-1" (or a missing key) means any.
std::optional<qint64> chosenId(const JsonDocument &body, const QString &key)
{
    if (!body.exists(key))
        return std::nullopt;
    const qint64 id = body.getInt64(key);
    // Only -1 is dropped. 0 passes through as a real choice, which the group and state filters
    // rely on.
    return id == -1 ? std::nullopt : std::optional<qint64>(id);
}

Reply getAppCardList(ActionContext &ctx, const JsonDocument &body)
{
    Conditions where;
    where.args.append(ctx.self().id);
    if (const qint64 app = body.getInt64(QStringLiteral("appid")); app != 0)
        where.add("appId = ?", std::int64_t(app));
    if (const auto group = chosenId(body, QStringLiteral("groupid")))
        *group == 0 ? where.add("groupId IS NULL") : where.add("groupId = ?", std::int64_t(*group));
    if (const auto type = chosenId(body, QStringLiteral("cardsid")))
        where.add("cardsId = ?", std::int64_t(*type));
    if (const auto state = chosenId(body, QStringLiteral("state"))) {
        if (*state == 0)
            where.add("stateId <> 2");
        else if (*state == 2)
            where.add("stateId = 2");
        else
            return Reply::refuse(status::kInvalid, QStringLiteral("错误的卡密状态."));
    }
    where.contains("cdkey", body.getText(QStringLiteral("cdkey")));
    where.contains("remarks", body.getText(QStringLiteral("remarks")));
    const QString timeRefusal = addTimeFilter(
        where, "createdTime", body.getInt(QStringLiteral("timeType")),
        body.getText(QStringLiteral("createdTime")), body.getText(QStringLiteral("createdTimes")));
    if (!timeRefusal.isEmpty())
        return Reply::refuse(status::kInvalid, timeRefusal);

    if (const int tallyType = body.getInt(QStringLiteral("tallyType")); tallyType != 0) {
        bool readable = false;
        const double tally = body.getText(QStringLiteral("tally")).trimmed().toDouble(&readable);
        if (tallyType < 0 || tallyType > 3)
            return Reply::refuse(status::kInvalid, QStringLiteral("错误的点数类型."));
        if (!readable || !std::isfinite(tally))
            return Reply::refuse(status::kInvalid, QStringLiteral("错误的用户点数."));
        const char *compare = tallyType == 1   ? "tallyValue < ?"
                              : tallyType == 2 ? "tallyValue > ?"
                                               : "abs(tallyValue - ?) < 0.005";
        where.add(compare, tally);
    }
    return pagedList(ctx, body,
                     {.columns = "id, appId, appName, bossName, cdkey, cardsName, groupName, time, "
                                 "tally, open, state, user, remarks, createdTime, edit, out, dele",
                      .from = "card_rows WHERE " + inAgentScope("agentId") + where.sql,
                      .orderBy = "id DESC",
                      .count = where.sql.empty() ? scopeRowCount("cards")
                                                 : "SELECT count(*) FROM card_filter_rows WHERE " +
                                                       inAgentScope("agentId") + where.sql},
                     where.args);
}

// What lock and refund need to know about a card, read once before anything is changed.
struct CardFacts
{
    std::int64_t id = 0;
    // May be a sub-agent rather than the caller; a refund is credited to this account.
    std::int64_t owner = 0;
    int state = 0;
    // True when the card is linked to an order row. Such a card cannot be refunded even while its
    // state is 0.
    bool delivered = false;
    QString cdkey;
    double refund = 0;
};

// The card if it is the agent's or a sub-agent's; nothing otherwise.
std::optional<CardFacts> cardInScope(ActionContext &ctx, std::int64_t id)
{
    Query q(ctx.db, "SELECT c.id, c.agentId, c.state, c.orderRowId IS NOT NULL, c.cdkey, "
                    "coalesce(r.price, c.price) FROM cards c "
                    "LEFT JOIN purchase_records r ON r.id = c.recordId WHERE c.id = ? AND " +
                        ownerInAgentScope("c.agentId"));
    q.bindAll(id, ctx.self().id);
    if (!q.next())
        return std::nullopt;
    return CardFacts{q.int64(0),      q.int64(1), int(q.int64(2)),
                     q.int64(3) != 0, q.text(4),  roundCents(q.real(5))};
}

Reply setAppCardList(ActionContext &ctx, const JsonDocument &body)
{
    const std::int64_t type = intField(body, QStringLiteral("data.type"), 0, 1).value_or(-1);
    if (type < 0)
        return Reply::refuse(status::kInvalid, QStringLiteral("错误的操作类型."));
    const std::optional<CardFacts> card =
        cardInScope(ctx, body.getInt64(QStringLiteral("data.cardid")));
    if (!card)
        return Reply::refuse(status::kNotFound, kNoCard);
    if (type == 1) {
        if (card->state == 2)
            return Reply::refuse(status::kInvalid, QStringLiteral("该卡密已是锁定状态."));
        ctx.db.execute("UPDATE cards SET state = 2 WHERE id = ?", card->id);
        return Reply::ok(QStringLiteral("锁定成功."));
    }
    if (card->state != 2)
        return Reply::refuse(status::kInvalid, QStringLiteral("该卡密未锁定."));
    // Back to used when it has been redeemed, else to unused.
    ctx.db.execute("UPDATE cards SET state = CASE WHEN lifeTime <> '' THEN 1 ELSE 0 END "
                   "WHERE id = ?",
                   card->id);
    return Reply::ok(QStringLiteral("解锁成功."));
}

// Takes an unused card back: the card row goes, its price returns to the owner's balance, and the
// movement is logged.
Reply outAppCardList(ActionContext &ctx, const JsonDocument &body)
{
    const std::optional<CardFacts> card =
        cardInScope(ctx, body.getInt64(QStringLiteral("data.cardid")));
    if (!card)
        return Reply::refuse(status::kNotFound, kNoCard);
    if (card->state != 0 || card->delivered)
        return Reply::refuse(status::kInvalid, QStringLiteral("只有未使用的卡密才能退卡."));

    // The delete, the new balance and the log entry are committed together, so a card cannot
    // vanish without its credit or be credited and stay.
    Transaction tx(ctx.db);
    const double before =
        ctx.db.scalarReal("SELECT balance FROM agents WHERE id = ?", card->owner).value_or(0.0);
    const double after = roundCents(before + card->refund);
    // Leaves before the first write and without a commit. A balance of exactly 99999999 is still
    // accepted.
    if (after > 99999999)
        return Reply::refuse(status::kInvalid, QStringLiteral("余额超出上限,无法退卡."));
    const QString now = QDateTime::fromSecsSinceEpoch(ctx.now).toString(kTimeFormat);
    ctx.db.execute("DELETE FROM cards WHERE id = ?", card->id);
    ctx.db.execute("UPDATE agents SET balance = ? WHERE id = ?", after, card->owner);
    // The row holds the balance before, the amount and the balance after, for example 100.00, 8.50
    // and 108.50. The key goes into the remarks because its card row is already deleted.
    ctx.db.execute(
        "INSERT INTO charge_log (agentId, lastPrice, price, backPrice, remarks, createdTime) "
        "VALUES (?, ?, ?, ?, ?, ?)",
        card->owner, before, card->refund, after, QStringLiteral("退卡:") + card->cdkey, now);
    tx.commit();
    return Reply::ok(QStringLiteral("退卡成功,%1元已退回余额.").arg(card->refund, 0, 'f', 2));
}

Reply delAppCardList(ActionContext &ctx, const JsonDocument &body)
{
    const QList<std::int64_t> ids = selectedIds(body);
    if (ids.isEmpty())
        return Reply::refuse(status::kInvalid, QStringLiteral("请选择数据."));
    Transaction tx(ctx.db);
    int deleted = 0;
    for (std::int64_t id : ids)
        deleted +=
            ctx.db.execute("DELETE FROM cards WHERE id = ? AND " + ownerInAgentScope("agentId"), id,
                           ctx.self().id);
    if (deleted == 0)
        return Reply::refuse(status::kNotFound, kNoCard);
    tx.commit();
    return Reply::ok(QStringLiteral("删除成功."));
}

Reply getAppCardLog(ActionContext &ctx, const JsonDocument &body)
{
    Conditions where;
    where.args.append(ctx.self().id);
    if (const qint64 app = body.getInt64(QStringLiteral("appid")); app != 0)
        where.add("appId = ?", std::int64_t(app));
    if (const auto type = chosenId(body, QStringLiteral("cardsid")))
        where.add("cardsId = ?", std::int64_t(*type));
    where.contains("cdkey", body.getText(QStringLiteral("cdkey")));
    where.contains("user", body.getText(QStringLiteral("userName")));
    where.contains("remarks", body.getText(QStringLiteral("remarks")));
    const QString timeRefusal = addTimeFilter(
        where, "lifeTime", body.getInt(QStringLiteral("lifeType")),
        body.getText(QStringLiteral("lifeTime")), body.getText(QStringLiteral("lifeTimes")));
    if (!timeRefusal.isEmpty())
        return Reply::refuse(status::kInvalid, timeRefusal);
    return pagedList(ctx, body,
                     {.columns = "id, appId, appName, bossName, cdkey, cardsName, user, time, "
                                 "tally, open, lifeTime, lastExpireTime, expireTime, lastTally, "
                                 "backTally, remarks",
                      .from = "card_usage_rows WHERE " + inAgentScope("agentId") + where.sql,
                      .orderBy = "lifeTime DESC, id DESC",
                      .count = where.sql.empty() ? scopeRowCount("card_usage_log") : std::string()},
                     where.args);
}

// The number is also written out in two refusal texts of getAppCardBatch; change them together.
constexpr int kBatchLimit = 500;

// The state of each key of one software, in input order: "not" unused, "use" used, "lock"
// locked, "null" unknown, of other software or outside the agent's scope. Null elements (the
// empty lines of the input) are skipped.
Reply getAppCardBatch(ActionContext &ctx, const JsonDocument &body)
{
    if (body.getInt(QStringLiteral("data.type")) != 0)
        return Reply::refuse(status::kInvalid, QStringLiteral("错误的查询类型."));
    const qint64 app = body.getInt64(QStringLiteral("data.appid"));
    if (app <= 0)
        return Reply::refuse(status::kInvalid, QStringLiteral("请选择软件."));
    const QString info = QStringLiteral("data.info");
    const int lines = body.kindOf(info) == JsonDocument::Array ? body.countOf(info) : 0;
    if (lines > kBatchLimit)
        return Reply::refuse(status::kInvalid, QStringLiteral("卡密一行一个,最多可查询500张卡."));
    QStringList keys;
    for (int i = 0; i < lines; ++i) {
        const QString path = QStringLiteral("data.info[%1].cdkey").arg(i);
        if (body.kindOf(path) == JsonDocument::String)
            keys.append(body.getText(path));
    }
    if (keys.isEmpty())
        return Reply::refuse(status::kInvalid,
                             QStringLiteral("请输入要查询的卡密,一行一个,最多可查询500张卡."));

    QStringList unused, used, locked, unknown;
    for (const QString &key : keys) {
        Query lookup(ctx.db, "SELECT state FROM cards WHERE cdkey = ? AND appId = ? AND " +
                                 ownerInAgentScope("agentId"));
        lookup.bindAll(key, app, ctx.self().id);
        if (!lookup.next())
            unknown.append(key);
        else if (lookup.int64(0) == 2)
            locked.append(key);
        else if (lookup.int64(0) == 1)
            used.append(key);
        else
            unused.append(key);
    }
    const QString crlf = QStringLiteral("\r\n");
    Reply reply = Reply::ok(QStringLiteral("查询成功."));
    reply.data.setInt(QStringLiteral("type"), 0);
    reply.data.setText(QStringLiteral("not"), unused.join(crlf));
    reply.data.setText(QStringLiteral("use"), used.join(crlf));
    reply.data.setText(QStringLiteral("lock"), locked.join(crlf));
    reply.data.setText(QStringLiteral("null"), unknown.join(crlf));
    return reply;
}

const RegisterAction cardListAction("getAppCardList", {.access = Access::Session, .readOnly = true},
                                    &getAppCardList);
const RegisterAction cardLockAction("setAppCardList", {.access = Access::Session}, &setAppCardList);
// Besides a session this action asks for Power::OutCard, the only card action here to name a
// power.
const RegisterAction cardRefundAction("outAppCardList",
                                      {.access = Access::Session, .power = Power::OutCard},
                                      &outAppCardList);
const RegisterAction cardDeleteAction("delAppCardList", {.access = Access::Session},
                                      &delAppCardList);
const RegisterAction cardLogAction("getAppCardLog", {.access = Access::Session, .readOnly = true},
                                   &getAppCardLog);
const RegisterAction cardBatchAction("getAppCardBatch",
                                     {.access = Access::Session, .readOnly = true},
                                     &getAppCardBatch);

} // namespace
} // namespace service
