// Card-type lookup of the choosers that sell: the card creation form and the goods add form.
// Kept apart from the rest of the software actions so that one copy of it is kept.
#include "core/action.h"
#include "core/reply_status.h"
#include "core/rows.h"

namespace service {
namespace {

// The card types of one of the agent's software that are offered to the agent (state 1).
Reply getAppCards(ActionContext &ctx, const JsonDocument &body)
{
    const std::int64_t appId = body.getInt64(QStringLiteral("appid"));
    if (ctx.db
            .scalarInt("SELECT count(*) FROM agent_app_rows WHERE agentId = ? AND id = ?",
                       ctx.self().id, appId)
            .value_or(0) != 1)
        return Reply::refuse(status::kNotFound, QStringLiteral("软件不存在或未授权."));
    Reply reply = Reply::ok(QStringLiteral("获取成功."));
    reply.data = JsonDocument::newArray();
    Query rows(ctx.db, "SELECT t.id, t.name FROM card_types t JOIN agent_card_prices p "
                       "ON p.cardsId = t.id AND p.agentId = ? AND p.state = 1 "
                       "WHERE t.appId = ? ORDER BY t.sort, t.id");
    rows.bindAll(ctx.self().id, appId);
    appendRows(rows, reply.data);
    return reply;
}

const RegisterAction appCardsAction("getAppCards", {.access = Access::Session}, &getAppCards);

} // namespace
} // namespace service
