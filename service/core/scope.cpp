#include "core/scope.h"

#include "core/reply_status.h"

#include <cmath>

namespace service {

std::string inAgentScope(std::string_view column)
{
    std::string condition(column);
    condition += " IN (SELECT descendant FROM agent_tree WHERE ancestor = ?)";
    return condition;
}

std::string ownerInAgentScope(std::string_view column)
{
    // The tree's columns are named unlike any owner column, so the column cannot be taken for
    // one of the tree's own.
    std::string condition = "EXISTS (SELECT 1 FROM agent_tree WHERE ancestor = ? AND descendant = ";
    condition.append(column).append(")");
    return condition;
}

std::string rowCountsSql()
{
    std::string sql;
    for (const std::string list : kCountedLists) {
        const std::string add = "INSERT INTO agent_row_counts (agentId, list, rows) SELECT "
                                "NEW.agentId, '" +
                                list +
                                "', 1 WHERE NEW.agentId IS NOT NULL ON CONFLICT (agentId, list) "
                                "DO UPDATE SET rows = rows + 1;";
        const std::string remove = "UPDATE agent_row_counts SET rows = rows - 1 WHERE agentId = "
                                   "OLD.agentId AND list = '" +
                                   list + "';";
        const std::string on = " ON " + list + " BEGIN ";
        sql +=
            "CREATE TRIGGER IF NOT EXISTS " + list + "_counted AFTER INSERT" + on + add + " END;\n";
        sql += "CREATE TRIGGER IF NOT EXISTS " + list + "_uncounted AFTER DELETE" + on + remove +
               " END;\n";
        sql += "CREATE TRIGGER IF NOT EXISTS " + list + "_recounted AFTER UPDATE OF agentId ON " +
               list + " WHEN OLD.agentId IS NOT NEW.agentId BEGIN " + remove + add + " END;\n";
        sql += "INSERT INTO agent_row_counts (agentId, list, rows) SELECT agentId, '" + list +
               "', count(*) FROM " + list +
               " WHERE agentId IS NOT NULL AND NOT EXISTS (SELECT 1 FROM agent_row_counts WHERE "
               "list = '" +
               list + "') GROUP BY agentId;\n";
    }
    return sql;
}

std::string scopeRowCount(std::string_view list)
{
    // The list's name is one of the code's own, never input.
    std::string sql = "SELECT coalesce(sum(rows), 0) FROM agent_row_counts WHERE list = '";
    sql.append(list).append("' AND ").append(inAgentScope("agentId"));
    return sql;
}

bool inScope(ActionContext &ctx, std::int64_t targetAgentId)
{
    return ctx.db
        .scalarInt("SELECT 1 FROM agent_tree WHERE ancestor = ? AND descendant = ?", ctx.self().id,
                   targetAgentId)
        .has_value();
}

bool isBelow(ActionContext &ctx, std::int64_t targetAgentId)
{
    return ctx.db
        .scalarInt("SELECT 1 FROM agent_tree WHERE ancestor = ? AND descendant = ? AND depth > 0",
                   ctx.self().id, targetAgentId)
        .has_value();
}

QString powerJson(Database &db, std::int64_t agentId)
{
    return db.scalarText("SELECT power FROM agent_rows WHERE id = ?", agentId)
        .value_or(QStringLiteral("{}"));
}

bool hasPower(ActionContext &ctx, Power power)
{
    // The powers in effect (the agent's own and every ancestor's). The column name comes from
    // the fixed keys of Power, never from input.
    const std::string sql =
        std::string("SELECT power_") + powerKey(power) + " FROM agent_powers WHERE id = ?";
    return ctx.db.scalarInt(sql, ctx.self().id).value_or(0) == 1;
}

Reply missingPower()
{
    return Reply::refuse(status::kNotAllowed, QStringLiteral("没有此操作的权限,请联系上级代理."));
}

double roundCents(double value)
{
    // Halves go away from zero: 0.125 gives 0.13 and -0.125 gives -0.13.
    return std::round(value * 100.0) / 100.0;
}

} // namespace service
