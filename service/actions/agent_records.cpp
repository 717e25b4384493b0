// A direct sub-agent's statistics, purchase records and transactions.

#include "actions/sub_agents.h"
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

using namespace agents;

// --- statistics, purchase records and transactions ---------------------------------------

// Per card type over the period: cards bought and the amount paid (purchase records), cards of
// those agents used in the period and their value.
Reply getAppAgentCensusList(ActionContext &ctx, const JsonDocument &body)
{
    const std::int64_t id = body.getInt64(QStringLiteral("agentid"));
    // The id comes from the request, so it must be shown to be a direct sub-agent of the caller
    // before any query uses it. The other handlers here begin with the same check.
    if (!directSubAccount(ctx, id))
        return notFound();
    const std::int64_t appId = body.getInt64(QStringLiteral("appid"));
    const QString from = body.getText(QStringLiteral("time"));
    const QString to = body.getText(QStringLiteral("times"));
    // Depth 0 matches only the sub-agent's own row in agent_tree; sub = 1 takes in the agents
    // below it as well, down to 32 levels.
    const int depth = body.getInt(QStringLiteral("sub")) == 1 ? 32 : 0;
    // This text goes into the statement twice, once for purchases and once for used cards, so its
    // two values, ancestor and depth, are also bound twice.
    const std::string agents = "SELECT descendant FROM agent_tree WHERE ancestor = ? AND depth "
                               "<= ?";
    // Purchases and uses are each summed per card type before the join. Joined row by row, 3
    // purchases and 5 used cards of one type would give 15 rows and inflated sums. A type with
    // only one of the two shows 0 for the other, and a type with neither is left out. With appId 0
    // all software the caller sells is covered, and the software's name is put before the type's
    // name to tell them apart.
    Query rows(ctx.db,
               "SELECT CASE WHEN ? = 0 THEN ap.name || ' - ' || t.name ELSE t.name END AS "
               "cardsName, printf('%.2f', t.price) AS price, "
               "printf('%.2f', coalesce(p.price, 0)) AS agentPrice, "
               "coalesce(b.cards, 0) AS cardAdd, printf('%.2f', coalesce(b.paid, 0)) AS buyPrice, "
               "coalesce(u.cards, 0) AS cardAct, printf('%.2f', coalesce(u.value, 0)) AS "
               "lifePrice "
               "FROM card_types t JOIN apps ap ON ap.id = t.appId "
               "LEFT JOIN agent_card_prices p ON p.cardsId = t.id AND p.agentId = ? "
               "LEFT JOIN (SELECT cardsId, sum(count) AS cards, sum(total) AS paid "
               "FROM purchase_records WHERE createdTime BETWEEN ? AND ? AND agentId IN (" +
                   agents +
                   ") GROUP BY cardsId) b ON b.cardsId = t.id "
                   "LEFT JOIN (SELECT cardsId, count(*) AS cards, sum(price) AS value "
                   "FROM cards WHERE lifeTime <> '' AND lifeTime BETWEEN ? AND ? AND agentId "
                   "IN (" +
                   agents +
                   ") GROUP BY cardsId) u ON u.cardsId = t.id "
                   "WHERE t.appId IN (SELECT id FROM agent_app_rows WHERE agentId = ?) "
                   "AND (? = 0 OR t.appId = ?) AND (b.cards IS NOT NULL OR u.cards IS NOT "
                   "NULL) ORDER BY t.appId, t.id");
    // The ?s in the order written: app, agent, the purchases' period and agents, the uses' period
    // and agents, the granting agent, app twice.
    rows.bindAll(appId, id, from, to, id, depth, from, to, id, depth, ctx.self().id, appId, appId);
    Reply reply = Reply::ok(QStringLiteral("获取成功."));
    // The data is made an array before the rows are added, so a period without matches still
    // answers with a list.
    reply.data = JsonDocument::newArray();
    appendRows(rows, reply.data);
    return reply;
}

// The agent's purchase records, highest id first, without the card keys; getAppAgentRecordInfo
// fetches those for one record.
Reply getAppAgentRecordList(ActionContext &ctx, const JsonDocument &body)
{
    const std::int64_t id = body.getInt64(QStringLiteral("agentid"));
    if (!directSubAccount(ctx, id))
        return notFound();
    const std::int64_t appId = body.getInt64(QStringLiteral("appid"));
    // appId fills two placeholders: 0 makes the first test true and lists all software, while 12
    // fails it and leaves only the records whose appId is 12.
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
    // The record must match both its own id and the checked agent. With the record id alone, a
    // caller could read the keys of an agent that is not its sub-agent. A record of another agent
    // gets the same refusal as one that does not exist.
    const auto keys =
        ctx.db.scalarText("SELECT cdkeys FROM purchase_records WHERE id = ? AND agentId = ?",
                          body.getInt64(QStringLiteral("id")), id);
    if (!keys)
        return Reply::refuse(status::kNotFound, QStringLiteral("错误的卡密记录."));
    Reply reply = Reply::ok(QStringLiteral("获取成功."));
    // The data is the stored key text itself, a plain string rather than an object or a list.
    reply.data = JsonDocument::newString(*keys);
    return reply;
}

// Gives the sub-agent's balance entries in the same form as the agent's own list in getChargeLog;
// only the id differs.
Reply getAppAgentRenewList(ActionContext &ctx, const JsonDocument &body)
{
    const std::int64_t id = body.getInt64(QStringLiteral("agentid"));
    if (!directSubAccount(ctx, id))
        return notFound();
    return pagedList(ctx, body, chargeLogList(), id);
}

// All four handlers only run SELECTs, hence kReading; one that writes belongs under another
// setting, as the kManaging setters in agent_software.cpp show.
const RegisterAction agentCensusAction("getAppAgentCensusList", kReading, &getAppAgentCensusList);
const RegisterAction agentRecordsAction("getAppAgentRecordList", kReading, &getAppAgentRecordList);
const RegisterAction agentRecordAction("getAppAgentRecordInfo", kReading, &getAppAgentRecordInfo);
const RegisterAction agentRenewAction("getAppAgentRenewList", kReading, &getAppAgentRenewList);

} // namespace
} // namespace service
