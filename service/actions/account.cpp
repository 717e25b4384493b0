// The agent's own account: dashboard figures, balance top-up with a recharge
// card, and its balance transactions.

#include "core/action.h"
#include "core/fields.h"
#include "core/reply_status.h"
#include "core/rows.h"
#include "core/scope.h"
#include "platform/gbk_text.h"

#include <QDateTime>

namespace service {
namespace {

// Serves three requests of the logged-in agent: dashboard totals, a top-up by card and a paged
// list of balance entries. The agent comes from ctx.self() in all three, so the body cannot name
// another account. The top-up alone writes: inside one transaction it marks the card as used,
// stores the new balance and adds the charge_log row that the list later shows. The dashboard puts
// 0 in place of a figure the database does not return. The objects at the end tie the request
// names to these functions.
Reply getHomeInfo(ActionContext &ctx, const JsonDocument &)
{
    const std::int64_t self = ctx.self().id;
    Reply reply = Reply::ok(QStringLiteral("获取成功."));
    reply.data.setInt64(
        QStringLiteral("app"),
        ctx.db.scalarInt("SELECT count(*) FROM agent_app_rows WHERE agentId = ?", self)
            .value_or(0));
    reply.data.setInt64(QStringLiteral("user"),
                        ctx.db.scalarInt(scopeRowCount("end_users"), self).value_or(0));
    // A session may belong to a user or to a single code, so both joins are LEFT joins; an inner
    // join would drop sessions that have only one of them. The user's agent is taken first, the
    // code's agent when that is null.
    reply.data.setInt64(QStringLiteral("online"),
                        ctx.db
                            .scalarInt("SELECT count(*) FROM online_sessions o "
                                       "LEFT JOIN end_users u ON o.userId = u.id "
                                       "LEFT JOIN single_codes c ON o.codeId = c.id WHERE " +
                                           inAgentScope("coalesce(u.agentId, c.agentId)"),
                                       self)
                            .value_or(0));
    // Sub-agents at every level below count; depth > 0 leaves out the agent's own row.
    reply.data.setInt64(
        QStringLiteral("agent"),
        ctx.db.scalarInt("SELECT count(*) FROM agent_tree WHERE ancestor = ? AND depth > 0", self)
            .value_or(0));
    reply.data.setDouble(
        QStringLiteral("balance"),
        ctx.db.scalarReal("SELECT balance FROM agents WHERE id = ?", self).value_or(0.0));
    return reply;
}

// Refusals come in a fixed order: malformed key, unknown card, used, locked, balance limit. Each
// returns before the commit.
Reply addHomeRenew(ActionContext &ctx, const JsonDocument &body)
{
    // Typed with spaces, which do not count.
    const auto typed = textField(body, QStringLiteral("data.cdkey"),
                                 {.minBytes = 32, .maxBytes = 36, .spacesIgnored = true});
    if (!typed)
        return Reply::refuse(status::kInvalid, QStringLiteral("请输入正确的充值卡."));
    const QString cdkey = withoutSpaces(*typed);

    const Agent &self = ctx.self();
    Transaction tx(ctx.db);
    struct Card
    {
        std::int64_t id = 0;
        double price = 0;
        bool locked = false;
        bool used = false;
    };
    // Stays empty both for an unknown key and for a card meant for someone else, so the two get
    // the same answer.
    std::optional<Card> card;
    {
        // A card with agentId 7 is accepted from an agent whose parentId is 7, a card with a null
        // agentId only from an agent without a parent. A non-empty lifeTime means used. The inner
        // block ends the query before the updates run.
        Query q(ctx.db,
                "SELECT id, price, state, lifeTime, agentId FROM recharge_cards WHERE cdkey = ?");
        q.bindAll(cdkey);
        // A card is for the direct sub-agents of the agent that issued it (the
        // author's cards for top-level agents); to anyone else it does not exist.
        if (q.next() &&
            (q.isNull(4) ? !self.parentId : (self.parentId && q.int64(4) == *self.parentId)))
            card = Card{q.int64(0), roundCents(q.real(1)), q.int64(2) != 0, !q.text(3).isEmpty()};
    }
    if (!card)
        return Reply::refuse(status::kNotFound, QStringLiteral("充值卡不存在."));
    if (card->used)
        return Reply::refuse(status::kInvalid, QStringLiteral("该充值卡已被使用."));
    if (card->locked)
        return Reply::refuse(status::kInvalid, QStringLiteral("该充值卡已被锁定."));
    const std::int64_t cardId = card->id;
    const double amount = card->price;

    const double before =
        ctx.db.scalarReal("SELECT balance FROM agents WHERE id = ?", self.id).value_or(0.0);
    // The limit applies to the balance after the top-up: 99999990 + 9 gives 99999999 and passes,
    // one more is refused.
    const double after = roundCents(before + amount);
    if (after > 99999999)
        return Reply::refuse(status::kInvalid, QStringLiteral("余额超出上限,无法充值."));

    const QString now =
        QDateTime::fromSecsSinceEpoch(ctx.now).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // The lifeTime = '' condition makes the update claim the card only while it is unused. It has
    // to come before the balance update: a count other than 1 leaves with no money added.
    if (ctx.db.execute("UPDATE recharge_cards SET usedBy = ?, lifeUser = ?, lifeTime = ? WHERE id "
                       "= ? AND lifeTime = ''",
                       self.id, self.userName, now, cardId) != 1)
        return Reply::refuse(status::kInvalid, QStringLiteral("该充值卡已被使用."));
    ctx.db.execute("UPDATE agents SET balance = ? WHERE id = ?", after, self.id);
    // The entry keeps balance before, amount and balance after, for example 20, 50 and 70; the
    // last is the same value just stored in agents.
    ctx.db.execute(
        "INSERT INTO charge_log (agentId, lastPrice, price, backPrice, remarks, createdTime) "
        "VALUES (?, ?, ?, ?, ?, ?)",
        self.id, before, amount, after, QStringLiteral("充值卡充值:") + cdkey, now);
    tx.commit();
    return Reply::ok(QStringLiteral("充值成功,余额增加%1元.").arg(amount, 0, 'f', 2));
}

// Uses the same list definition as getAppAgentRenewList, but for the caller's own id.
Reply getChargeLog(ActionContext &ctx, const JsonDocument &body)
{
    return pagedList(ctx, body, chargeLogList(), ctx.self().id);
}

const RegisterAction homeInfoAction("getHomeInfo", {.access = Access::Session, .readOnly = true},
                                    &getHomeInfo);
// Not marked readOnly, unlike its two neighbours, because it updates the card and the balance and
// adds a log row.
const RegisterAction homeRenewAction("addHomeRenew", {.access = Access::Session}, &addHomeRenew);
const RegisterAction chargeLogAction("getChargeLog", {.access = Access::Session, .readOnly = true},
                                     &getChargeLog);

} // namespace
} // namespace service
