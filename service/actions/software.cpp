// The software an agent sells: the choosers of every page that filters or creates by app.

#include "core/action.h"
#include "core/rows.h"

namespace service {
namespace {

// Unpaged, for a combo box: the apps the agent is authorised for, oldest first.
Reply getAppGroup(ActionContext &ctx, const JsonDocument &)
{
    Reply reply = Reply::ok(QStringLiteral("获取成功."));
    reply.data = JsonDocument::newArray();
    Query rows(ctx.db, "SELECT id, name FROM agent_app_rows WHERE agentId = ? ORDER BY id");
    rows.bindAll(ctx.self().id);
    appendRows(rows, reply.data);
    return reply;
}

const RegisterAction appGroupAction("getAppGroup", {.access = Access::Session}, &getAppGroup);

} // namespace
} // namespace service
