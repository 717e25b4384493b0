#include "core/scope.h"

#include <cmath>

namespace service {

bool inScope(ActionContext& ctx, std::int64_t targetAgentId)
{
    return ctx.db.scalarInt(SCOPE_CTE "SELECT 1 FROM scope WHERE id = ?", ctx.self().id, targetAgentId)
        .has_value();
}

bool isBelow(ActionContext& ctx, std::int64_t targetAgentId)
{
    return ctx.db.scalarInt(BELOW_CTE "SELECT 1 FROM below WHERE id = ?", ctx.self().id, targetAgentId)
        .has_value();
}

namespace {
const char* const kPowerKeys[] = {"agent", "msg",    "userData", "mac",     "pwd",
                                  "pwds",  "online", "renew",    "userDel", "outCard"};
}

QString powerJson(Database& db, std::int64_t agentId)
{
    Query q(db, "SELECT power_agent, power_msg, power_userData, power_mac, power_pwd, power_pwds, "
                "power_online, power_renew, power_userDel, power_outCard FROM agents WHERE id = ?");
    q.bindAll(agentId);
    JsonDocument power = JsonDocument::newObject();
    bool found = q.next();
    for (int i = 0; i < 10; ++i)
        power.setInt(QString::fromLatin1(kPowerKeys[i]), found && q.int64(i) == 1 ? 1 : 0);
    return power.toJson();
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
