// A direct sub-agent's software authorisations and card prices.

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

// --- software authorisations and card prices ---------------------------------------------

bool callerSells(ActionContext &ctx, std::int64_t appId)
{
    // Looks for the software among the caller's own rows in agent_app_rows; no result counts as
    // not selling it.
    return ctx.db
               .scalarInt("SELECT count(*) FROM agent_app_rows WHERE agentId = ? AND id = ?",
                          ctx.self().id, appId)
               .value_or(0) > 0;
}

// Lists the software the caller sells, each with the sub-agent's authorisation state, so software
// not yet granted appears too and can be granted from the list.
Reply getAppAgentEmpower(ActionContext &ctx, const JsonDocument &body)
{
    const std::int64_t id = body.getInt64(QStringLiteral("agentid"));
    if (!directSubAccount(ctx, id))
        return notFound();
    // The sub-agent's id is tested in the join condition, not in WHERE, which would drop the
    // software it has no agent_apps row for. A missing row and state 0 both fall to the ELSE
    // branches: they show as not authorised and offer only the grant. A row with state 1 offers
    // pricing and withdrawal instead. The bound ids follow the text: the sub-agent first, then the
    // caller.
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
    // A missing or out-of-range state becomes -1 and is refused only below, after the checks of
    // the account and the software, so their refusals take precedence.
    const std::int64_t state = intField(body, QStringLiteral("data.state"), 0, 1).value_or(-1);
    if (!directSubAccount(ctx, id))
        return notFound();
    if (!callerSells(ctx, appId))
        return Reply::refuse(status::kNotFound, QStringLiteral("软件不存在."));
    if (state != 0 && state != 1)
        return invalid("错误的授权状态.");
    Transaction tx(ctx.db);
    if (state == 1) {
        // A row left at state 0 by an earlier withdrawal is switched back on with a new time. Only
        // the sub-agent's own row is touched: agents below it that lost the software in the
        // withdrawal do not get it back here.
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
    // The subquery has no depth limit. If agent 5 has sub-agent 8, and 8 has 9, withdrawing from 5
    // also withdraws from 8 and 9. The rows stay with state 0, and the appId condition leaves
    // their other software alone.
    ctx.db.execute("UPDATE agent_apps SET state = 0 WHERE appId = ? AND agentId IN (" + subtree +
                       ")",
                   appId, id);
    ctx.db.execute("UPDATE end_users SET agentId = NULL WHERE appId = ? AND agentId IN (" +
                       subtree + ")",
                   appId, id);
    ctx.db.execute("UPDATE single_codes SET agentId = NULL WHERE appId = ? AND agentId IN (" +
                       subtree + ")",
                   appId, id);
    // The withdrawal and both reassignments take effect together; otherwise users or codes could
    // stay with an agent that may no longer sell the software.
    tx.commit();
    return Reply::ok(QStringLiteral("取消授权成功."));
}

// The same test as callerSells for a given agent. Reading and setting prices need both, since the
// caller must sell the software and the sub-agent must be authorised for it.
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
    // A type with no price row for this sub-agent is still listed, with price 0.00 and shown as
    // visible, because a missing state counts as 1. The name group is quoted because it is an SQL
    // keyword.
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

// Stores the price a sub-agent pays for one card type and whether the type is offered to it. The
// checks build on each other: the sale price is the upper limit, and for an offered type the
// caller's own purchase price is the lower one.
Reply setAppAgentCardsPrice(ActionContext &ctx, const JsonDocument &body)
{
    const std::int64_t id = body.getInt64(QStringLiteral("data.agentid"));
    const std::int64_t appId = body.getInt64(QStringLiteral("data.appid"));
    const std::int64_t cardsId = body.getInt64(QStringLiteral("data.cardsid"));
    if (!directSubAccount(ctx, id))
        return notFound();
    if (!callerSells(ctx, appId) || !subSells(ctx, id, appId))
        return Reply::refuse(status::kNotFound, QStringLiteral("软件不存在."));
    // Matching on appId too keeps a card type of other software from being priced under the
    // software that was just checked.
    const auto salePrice = ctx.db.scalarReal(
        "SELECT price FROM card_types WHERE id = ? AND appId = ?", cardsId, appId);
    if (!salePrice)
        return Reply::refuse(status::kNotFound, QStringLiteral("卡类不存在."));
    // The client's three checks, again.
    const auto price = moneyField(body, QStringLiteral("data.price"), 0, 999999);
    if (!price)
        return invalid("请输入范围在0-999999之间的代理价格.");
    // The tolerance lets a price equal to the limit pass when the two doubles differ by a rounding
    // error; the comparisons below use it for the same reason.
    if (*price > *salePrice + kTolerance)
        return invalid("代理价格不能超过卡类售价.");
    const auto state = intField(body, QStringLiteral("data.state"), 0, 1);
    if (!state)
        return invalid("错误的卡类状态.");
    // So a type can be hidden only with a price of zero.
    if (*price > kTolerance && *state == 0)
        return invalid("代理设置价格时,卡类状态不允许隐藏.");
    // Offering a type: only one the caller sells itself, and at no less than the caller pays.
    if (*state == 1) {
        const auto own = cardOffer(ctx.db, ctx.self().id, appId, cardsId);
        if (!own)
            return invalid("您没有该卡类的销售权限,不能配置给下级代理.");
        // If the caller pays 8 and the type sells for 10, an offered type can be priced from 8 to
        // 10; a price of 7 is refused with 8.00 in the message.
        if (*price < own->unitPrice - kTolerance)
            return Reply::refuse(
                status::kInvalid,
                QStringLiteral("代理价格不能低于您的进货价%1元.").arg(own->unitPrice, 0, 'f', 2));
    }
    // Each agent and card type has one row, so setting a price again replaces the old price and
    // state. It is a single statement, so no Transaction is opened around it.
    ctx.db.execute("INSERT INTO agent_card_prices (agentId, cardsId, price, state) "
                   "VALUES (?, ?, ?, ?) ON CONFLICT (agentId, cardsId) DO UPDATE SET "
                   "price = excluded.price, state = excluded.state",
                   id, cardsId, *price, *state);
    return Reply::ok(QStringLiteral("价格配置成功."));
}

const RegisterAction agentAppsAction("getAppAgentEmpower", kReading, &getAppAgentEmpower);
// The two setters are registered with kManaging, the two lists with kReading.
const RegisterAction agentAppSetAction("setAppAgentEmpower", kManaging, &setAppAgentEmpower);
const RegisterAction agentPricesAction("getAppAgentCardsPrice", kReading, &getAppAgentCardsPrice);
const RegisterAction agentPriceSetAction("setAppAgentCardsPrice", kManaging,
                                         &setAppAgentCardsPrice);

} // namespace
} // namespace service
