// The end users' online sessions within the agent's scope: listed and forced off.

#include "actions/end_user_rules.h"
#include "core/action.h"
#include "core/fields.h"
#include "core/reply_status.h"
#include "core/rows.h"
#include "core/scope.h"
#include "core/secrets.h"
#include "platform/field_rules.h"

#include <QDateTime>

#include <cmath>

namespace service {
namespace {

using namespace endusers;

// ---- online sessions ----------------------------------------------------------------------------

Reply getAppOnlineList(ActionContext &ctx, const JsonDocument &body)
{
    Conditions where = scoped(ctx, body);
    const int type = body.getInt(QStringLiteral("type"));
    if (type == 1 || type == 2)
        where.add("typeId = ?", std::int64_t(type));
    where.contains("user", body.getText(QStringLiteral("userName")));
    return pagedList(ctx, body,
                     {.columns = "id, appId, appName, bossName, user, type, version, loginTime, "
                                 "pulseTime, online, token, edit, dele",
                      .from = "online_rows WHERE " + where.sql,
                      .orderBy = "id DESC"},
                     where.args);
}

// Ends the chosen sessions; each must match on id, software, user and token, all in scope.
Reply delAppOnlineList(ActionContext &ctx, const JsonDocument &body)
{
    const int count = body.kindOf(QStringLiteral("data")) == JsonDocument::Array
                          ? body.countOf(QStringLiteral("data"))
                          : 0;
    if (count == 0)
        return Reply::refuse(status::kInvalid, kNothingChosen);
    Transaction tx(ctx.db);
    QList<std::int64_t> ids;
    for (int i = 0; i < count; ++i) {
        const QString at = QStringLiteral("data[%1].").arg(i);
        const std::int64_t id = body.getInt64(at + QStringLiteral("id"));
        const bool matches =
            ctx.db
                .scalarInt("SELECT 1 FROM online_rows WHERE id = ? AND appId = ? AND user = ? "
                           "AND token = ? AND " +
                               ownerInAgentScope("agentId"),
                           id, body.getInt64(at + QStringLiteral("appId")),
                           body.getText(at + QStringLiteral("user")),
                           body.getText(at + QStringLiteral("token")), ctx.self().id)
                .has_value();
        if (!matches)
            return Reply::refuse(status::kNotFound, QStringLiteral("会话不存在或已下线."));
        ids.append(id);
    }
    for (std::int64_t id : ids)
        ctx.db.execute("DELETE FROM online_sessions WHERE id = ?", id);
    tx.commit();
    return Reply::ok(QStringLiteral("下线成功."));
}

const RegisterAction
    onlineList("getAppOnlineList",
               {.access = Access::Session, .power = Power::Online, .readOnly = true},
               &getAppOnlineList);
const RegisterAction onlineEnd("delAppOnlineList",
                               {.access = Access::Session, .power = Power::Online},
                               &delAppOnlineList);

} // namespace
} // namespace service
