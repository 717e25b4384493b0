#pragma once
// The scope rule: an agent reads and changes only its own data and that of the
// agents below it (sub-agents, their sub-agents, ...).
//
// In SQL the scope is the view agent_scope (schema.sql): bind the acting agent's id.
//
//     "... FROM cards WHERE agentId IN (SELECT agentId FROM agent_scope WHERE ancestorId = ?) AND id = ?"
//
// "depth > 0" in that sub-query leaves the agent itself out (only the agents below it).

#include "core/action.h"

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
