#include "core/scope.h"

#include <cmath>

namespace service {

bool inScope(ActionContext& ctx, std::int64_t targetAgentId)
{
    return ctx.db
        .scalarInt("SELECT 1 FROM agent_scope WHERE ancestorId = ? AND agentId = ?", ctx.self().id, targetAgentId)
        .has_value();
}

bool isBelow(ActionContext& ctx, std::int64_t targetAgentId)
{
    return ctx.db
        .scalarInt("SELECT 1 FROM agent_scope WHERE ancestorId = ? AND agentId = ? AND depth > 0", ctx.self().id,
                   targetAgentId)
        .has_value();
}

namespace {
const char* const kPowerKeys[] = {"agent", "msg",    "userData", "mac",     "pwd",
                                  "pwds",  "online", "renew",    "userDel", "outCard"};
}

QString powerJson(Database& db, std::int64_t agentId)
{
    return db.scalarText("SELECT power FROM agent_rows WHERE id = ?", agentId).value_or(QStringLiteral("{}"));
}

bool hasPower(ActionContext& ctx, const char* key)
{
    for (const char* known : kPowerKeys) {
        if (qstrcmp(known, key) == 0) {
            // The column name comes from the fixed list above, never from input.
            QByteArray sql = QByteArray("SELECT power_") + key + " FROM agents WHERE id = ?";
            return ctx.db.scalarInt(sql.constData(), ctx.self().id).value_or(0) == 1;
        }
    }
    return false;
}

double roundCents(double value)
{
    return std::round(value * 100.0) / 100.0;
}

} // namespace service
