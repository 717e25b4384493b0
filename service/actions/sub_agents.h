#pragma once
// What the agent actions share: their refusals, the check that an agent is directly below the
// caller, and moving balance between agents with a transaction row on each side.
#include "core/action.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace service::agents {

// Amounts closer than this are equal (a binary fraction of a cent).
inline constexpr double kTolerance = 0.0000001;

Reply notFound(); // "代理商不存在."
Reply invalid(const char *message);
QString nowText(const ActionContext &ctx);

// The sub-agent's account when id is a direct sub-agent of the caller.
std::optional<QString> directSubAccount(ActionContext &ctx, std::int64_t id);
// The id and account sent together must name the same direct sub-agent.
bool isDirectSub(ActionContext &ctx, std::int64_t id, const QString &account);

double balanceOf(ActionContext &ctx, std::int64_t agentId);
// Moves amount from one balance to another (either may be absent) with a transaction row on
// each side; false when a balance would fall below 0.
bool moveBalance(ActionContext &ctx, std::optional<std::int64_t> from, std::int64_t to,
                 double amount, const QString &fromRemark, const QString &toRemark);

// Reading lists, and managing sub-agents (adding, editing, locking, money, powers, passwords,
// software and prices), which is the power "agent".
inline const ActionRules kSession{.access = Access::Session};
inline const ActionRules kReading{.access = Access::Session, .readOnly = true};
inline const ActionRules kManaging{.access = Access::Session, .power = Power::Agent};

} // namespace service::agents
