#pragma once
// What the end-user actions (registered users, single codes, online sessions) share: their
// refusals, the checks of their edit forms, the scoped WHERE of their lists, the owner check of
// one row, bulk deletes and the row and log replies.
#include "core/action.h"
#include "core/conditions.h"
#include "core/rows.h"
#include "core/scope.h"
#include "json/json_document.h"

#include <QList>
#include <QString>
#include <optional>
#include <string>

namespace service::endusers {

inline const QString kNothingChosen = QStringLiteral("请选择数据.");
inline const QString kMissingRow = QStringLiteral("数据不存在或无权操作.");

inline const ActionRules kSession{.access = Access::Session};
inline const ActionRules kReading{.access = Access::Session, .readOnly = true};

bool isMoment(const QString &text);
// An optional text as stored: at most high bytes even when blank (then stored empty), any other
// text at least low.
std::optional<QString> optionalText(const JsonDocument &body, const QString &path, int low,
                                    int high);
// Points in cents whose whole-number part written in decimal (sign included) is at most 8
// characters.
std::optional<double> pointsField(const JsonDocument &body);
// The checks of the edit forms shared by users and codes (points, open count, remark, expiry):
// the first failure's message, or empty.
QString recordProblem(const JsonDocument &body);

// The end-user lists' own filters, added to their WHERE when present.
// "groupid" -1 (or missing) means any, 0 the ordinary group.
void groupFilter(Conditions &where, const JsonDocument &body);
// Types 1 before, 2 after, 3 the inclusive range from key to key + "s".
void momentFilter(Conditions &where, const JsonDocument &body, const QString &typeKey,
                  const QString &key, const std::string &column);
// Points types 1 less, 2 more than "tally".
void pointsFilter(Conditions &where, const JsonDocument &body);
// The open count equal to "open".
void openFilter(Conditions &where, const JsonDocument &body);

// The agent's scope and the chosen software ("appid", 0 for all).
Conditions scoped(ActionContext &ctx, const JsonDocument &body);
// The whole scope, no filter: its count is the kept one.
bool unfiltered(const Conditions &where);
// The owner check of one row: the row exists, belongs to the app and lies in the scope.
bool ownsRow(ActionContext &ctx, const char *table, qint64 id, qint64 app);
// Deletes the chosen rows of table when every one of them lies in the scope.
Reply deleteRows(ActionContext &ctx, const JsonDocument &body, const char *table);
// One row's fields by name into the reply's data (texts as texts, numbers as numbers).
Reply rowReply(ActionContext &ctx, const std::string &sql, std::int64_t id);
// The operation log of one user or code (owner column and the request's id key), by type.
Reply logList(ActionContext &ctx, const JsonDocument &body, const char *table, const char *owner,
              const QString &idKey);

} // namespace service::endusers
