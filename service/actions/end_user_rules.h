#pragma once
// What the end-user actions (registered users, single codes, online sessions) share: their
// refusals, the checks of their edit forms, the scoped WHERE of their lists, the owner check of
// one row, bulk deletes and the row and log replies.
#include "core/action.h"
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
int bytes(const QString &text);
// A text longer than high bytes, or one that is not blank and shorter than low. A blank text
// within the bound is stored empty (storedText).
bool badLength(const QString &text, int low, int high);
QString storedText(const QString &text);
// Points in cents whose whole-number part written in decimal (sign included) is at most 8
// characters.
std::optional<double> pointsField(const JsonDocument &body);
// The checks of the edit forms shared by users and codes (points, open count, remark, expiry):
// the first failure's message, or empty.
QString recordProblem(const JsonDocument &body);

// A list's WHERE, composed from the filter keys that are present.
struct Conditions
{
    std::string sql;
    QList<SqlValue> args;

    void add(const std::string &condition, const SqlValue &value)
    {
        sql += " AND " + condition;
        args.append(value);
    }
    // A substring filter on column; nothing when the text is empty or missing.
    void contains(const JsonDocument &body, const QString &key, const std::string &column)
    {
        const QString text = body.getText(key);
        if (!text.isEmpty())
            add(column + " LIKE ? ESCAPE '\\'", containsPattern(text));
    }
    // -1 (or the key missing) means any; 0 the ordinary group.
    void group(const JsonDocument &body)
    {
        if (!body.exists(QStringLiteral("groupid")))
            return;
        const qint64 group = body.getInt64(QStringLiteral("groupid"));
        if (group == 0)
            sql += " AND groupId IS NULL";
        else if (group > 0)
            add("groupId = ?", std::int64_t(group));
    }
    // Types 1 before, 2 after, 3 the inclusive range from key to key + "s".
    void moments(const JsonDocument &body, const QString &typeKey, const QString &key,
                 const std::string &column)
    {
        const int type = body.getInt(typeKey);
        const QString from = body.getText(key);
        const QString to = body.getText(key + QLatin1Char('s'));
        if (type == 1 && !from.isEmpty())
            add(column + " <> '' AND " + column + " < ?", from);
        else if (type == 2 && !from.isEmpty())
            add(column + " > ?", from);
        else if (type == 3 && !from.isEmpty() && !to.isEmpty()) {
            add(column + " >= ?", from);
            add(column + " <= ?", to);
        }
    }
    // Points types 1 less, 2 more than "tally".
    void points(const JsonDocument &body)
    {
        const int type = body.getInt(QStringLiteral("tallyType"));
        const QString text = body.getText(QStringLiteral("tally")).trimmed();
        if (text.isEmpty() || (type != 1 && type != 2))
            return;
        add(type == 1 ? "tallyValue < ?" : "tallyValue > ?", text.toDouble());
    }
    void open(const JsonDocument &body)
    {
        const QString text = body.getText(QStringLiteral("open")).trimmed();
        if (!text.isEmpty())
            add("open = ?", std::int64_t(text.toLongLong()));
    }
};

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
