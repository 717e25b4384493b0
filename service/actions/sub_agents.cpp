#include "actions/sub_agents.h"

#include "core/reply_status.h"
#include "core/rows.h"
#include "core/scope.h"

#include <QDateTime>

namespace service::agents {

Reply notFound()
{
    return Reply::refuse(status::kNotFound, QStringLiteral("代理商不存在."));
}

Reply invalid(const char *message)
{
    return Reply::refuse(status::kInvalid, QString::fromUtf8(message));
}

QString nowText(const ActionContext &ctx)
{
    return QDateTime::fromSecsSinceEpoch(ctx.now).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// The sub-agent's account when id is a direct sub-agent of the caller.
std::optional<QString> directSubAccount(ActionContext &ctx, std::int64_t id)
{
    return ctx.db.scalarText("SELECT userName FROM agents WHERE id = ? AND parentId = ?", id,
                             ctx.self().id);
}

// The id and account sent together must name the same direct sub-agent.
bool isDirectSub(ActionContext &ctx, std::int64_t id, const QString &account)
{
    const auto stored = directSubAccount(ctx, id);
    return stored && *stored == account;
}

double balanceOf(ActionContext &ctx, std::int64_t agentId)
{
    return ctx.db.scalarReal("SELECT balance FROM agents WHERE id = ?", agentId).value_or(0.0);
}

// Moves amount from one balance to another (either may be absent) with a transaction row on
// each side; false when a balance would fall below 0.
bool moveBalance(ActionContext &ctx, std::optional<std::int64_t> from, std::int64_t to,
                 double amount, const QString &fromRemark, const QString &toRemark)
{
    const QString now = nowText(ctx);
    auto apply = [&](std::int64_t agentId, double delta, const QString &remark) {
        const double before = balanceOf(ctx, agentId);
        const double after = roundCents(before + delta);
        if (after < 0 || after > 99999999)
            return false;
        ctx.db.execute("UPDATE agents SET balance = ? WHERE id = ?", after, agentId);
        ctx.db.execute(
            "INSERT INTO charge_log (agentId, lastPrice, price, backPrice, remarks, createdTime) "
            "VALUES (?, ?, ?, ?, ?, ?)",
            agentId, before, roundCents(delta), after, remark.left(400), now);
        return true;
    };
    if (from && !apply(*from, -amount, fromRemark))
        return false;
    return apply(to, amount, toRemark);
}

} // namespace service::agents
