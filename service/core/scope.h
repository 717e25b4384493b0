#pragma once
// The scope rule: an agent reads and changes only its own data and that of the
// agents below it (sub-agents, their sub-agents, ...).
//
// In SQL, start a statement with SCOPE_CTE and bind the acting agent's id as its
// first parameter; "scope" is then the set of ids the agent may touch:
//
//     Query q(db, SCOPE_CTE "SELECT ... FROM cards WHERE agentId IN scope AND id = ?");
//     q.bindAll(ctx.self().id, cardId);

#include "core/action.h"

#define SCOPE_CTE                                                                                      \
    "WITH RECURSIVE scope(id) AS (SELECT ? UNION SELECT agents.id FROM agents JOIN scope ON "          \
    "agents.parentId = scope.id) "

// Like SCOPE_CTE, but "below" holds only the agents under the acting agent.
#define BELOW_CTE                                                                                      \
    "WITH RECURSIVE below(id) AS (SELECT id FROM agents WHERE parentId = ? UNION SELECT agents.id "    \
    "FROM agents JOIN below ON agents.parentId = below.id) "

namespace service {

// The target agent is the acting agent or one below it.
bool inScope(ActionContext& ctx, std::int64_t targetAgentId);
// The target agent is strictly below the acting agent.
bool isBelow(ActionContext& ctx, std::int64_t targetAgentId);

// The agent's power document as compact JSON text (flags 1/0 in the powers form's order).
QString powerJson(Database& db, std::int64_t agentId);
bool hasPower(ActionContext& ctx, const char* key);

// Money and points are kept in cents.
double roundCents(double value);

} // namespace service
