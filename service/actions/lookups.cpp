// Choosers of the filter layers: the user groups and card types of one software. Software the
// agent is not authorised for has none.

#include "core/action.h"
#include "core/rows.h"

namespace service {
namespace {

// The rows of sql (id, name) for the request's "appid", when the agent sells that software.
Reply authorisedAppItems(ActionContext &ctx, const JsonDocument &body, const char *sql)
{
    Reply reply = Reply::ok(QStringLiteral("获取成功."));
    reply.data = JsonDocument::newArray();
    const std::int64_t app = body.getInt64(QStringLiteral("appid"));
    if (!ctx.db.scalarInt("SELECT 1 FROM agent_app_rows WHERE agentId = ? AND id = ?",
                          ctx.self().id, app))
        return reply;
    Query rows(ctx.db, sql);
    rows.bindAll(app);
    appendRows(rows, reply.data);
    return reply;
}

// Without the implicit group 0 "普通", which every chooser adds itself.
Reply getAppUserGroupInfo(ActionContext &ctx, const JsonDocument &body)
{
    return authorisedAppItems(ctx, body,
                              "SELECT id, name FROM user_groups WHERE appId = ? ORDER BY id");
}

Reply getAppCardss(ActionContext &ctx, const JsonDocument &body)
{
    return authorisedAppItems(ctx, body,
                              "SELECT id, name FROM card_types WHERE appId = ? ORDER BY sort, id");
}

const RegisterAction userGroupsAction("getAppUserGroupInfo", {.access = Access::Session},
                                      &getAppUserGroupInfo);
const RegisterAction cardTypesAction("getAppCardss", {.access = Access::Session}, &getAppCardss);

} // namespace
} // namespace service
