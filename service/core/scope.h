#pragma once
// The scope rule: an agent reads and changes only its own data and that of the
// agents below it (sub-agents, their sub-agents, ...).
//
// In SQL the scope is the closure table agent_tree (schema.sql): the rows WHERE ancestor = ?
// name the agent itself (depth 0) and every agent below it as descendant. A statement over
// rows of several agents takes the scope condition from inAgentScope() and binds the acting
// agent's id at its "?":
//
//     ctx.db.scalarInt("SELECT count(*) FROM end_users WHERE " + inAgentScope("agentId"),
//                      ctx.self().id);
//
// "depth > 0" on agent_tree leaves the agent itself out (only the agents below it).

#include "core/action.h"

#include <string>
#include <string_view>

namespace service {

// "<column> IN (the acting agent and the agents below it)", with one "?" for the acting
// agent's id: for a statement over many rows (a list, a count, a change of many), which reads
// the scope once.
std::string inAgentScope(std::string_view column);
// The same condition as one look-up of the tree's key per row, for a statement that finds its
// few rows by their own key (an id, a card key) and should not read a large scope whole.
std::string ownerInAgentScope(std::string_view column);

// The tables whose rows per owner (agentId) are kept in agent_row_counts.
inline constexpr const char *kCountedLists[] = {"cards", "end_users", "single_codes",
                                                "card_usage_log"};
// The triggers that keep those counts in the transaction of every insert, delete and change of
// owner, and the counts of a database from before them: run after the schema on every start.
std::string rowCountsSql();
// The number of rows of the acting agent's scope in one of kCountedLists, with one "?" for the
// acting agent's id: what count(*) of that list under inAgentScope() gives, read from a row per
// agent of the scope instead of the rows themselves.
std::string scopeRowCount(std::string_view list);

// The target agent is the acting agent or one below it.
bool inScope(ActionContext &ctx, std::int64_t targetAgentId);
// The target agent is strictly below the acting agent.
bool isBelow(ActionContext &ctx, std::int64_t targetAgentId);

// The agent's power document as compact JSON text (flags 1/0 in the powers form's order). A
// power is in effect only while the agent and every agent above it hold it.
QString powerJson(Database &db, std::int64_t agentId);
bool hasPower(ActionContext &ctx, Power power);
// The refusal of an action, or of part of one, that needs a power the agent lacks.
Reply missingPower();

// Money and points are kept in cents.
double roundCents(double value);

} // namespace service
