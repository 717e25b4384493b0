#pragma once
// Turning query results into reply rows, and paged lists.
//
// Column names are the reply keys (alias them in SQL: "SELECT a.name AS appName").
// INTEGER columns become JSON integers, TEXT strings and NULL the empty string: the client
// reads cells as text and a JSON null would show "null". REAL columns (amounts and points,
// in cents) are list cells as shown, texts with two decimals, and numbers in one row's object.

#include "core/action.h"

#include <string>
#include <string_view>

namespace service {

// One row as an object, for the current row of q (REAL as numbers).
JsonDocument rowObject(const Query &q);
// Every remaining row of q appended to the array at path of out (created when missing), REAL
// as two-decimal texts.
void appendRows(Query &q, JsonDocument &out, const QString &path = {});

// Page and page size of a list request: "curr" from 1 (0 or less reads as 1),
// "limit" 1..100 (anything else reads as 10).
struct PageRequest
{
    int curr = 1;
    int limit = 10;
    std::int64_t offset() const { return std::int64_t(curr - 1) * limit; }
};
PageRequest readPage(const JsonDocument &body);

// The ids of the rows a request selected: "data" is an array of objects, each
// with an integer under key ("id" unless the action names another). Elements
// that are not objects or carry no positive id are skipped.
QList<std::int64_t> selectedIds(const JsonDocument &body,
                                const QString &key = QStringLiteral("id"));

// The selected ids when every one passes ownedSql (one "?" for the id, then one for owner);
// none selected, or one that fails, gives nothing: the whole request is refused.
std::optional<QList<std::int64_t>> ownedIds(ActionContext &ctx, const JsonDocument &body,
                                            const std::string &ownedSql, std::int64_t owner);

// A LIKE pattern that matches text anywhere, its wildcards taken literally (use with
// "ESCAPE '\\'").
QString containsPattern(const QString &text);

// One list query: the count and the page are both built from its from part, so the
// total always counts the rows being paged.
struct ListQuery
{
    std::string_view columns; // the select list: "id, name, createdTime"
    std::string from;         // after FROM: table or view, joins, WHERE; group in a view
    std::string_view orderBy; // after ORDER BY: "id DESC"
    // Optional: a statement giving count(*) of from, with the same ?s, from kept counts
    // (scopeRowCount()), so that the count does not read the rows.
    std::string count;
    // Optional, for rows numbered 1, 2, ... against the list's order (kept in a table, the
    // number of rows its highest): from narrowed to the numbers between two more ?s, so that
    // a page, however deep, reads only its own rows.
    std::string numbered;
};
std::string countSql(const ListQuery &query); // SELECT count(*) FROM <from>, or query.count
std::string pageSql(const ListQuery &query);  // ... ORDER BY <orderBy> LIMIT ? OFFSET ?

// A list reply: the args bind the ?s of query.from; LIMIT and OFFSET follow them (or the first
// and the last number of the page, for a numbered list).
Reply pagedList(ActionContext &ctx, const JsonDocument &body, const ListQuery &query,
                const QList<SqlValue> &args);
template <typename... Args>
Reply pagedList(ActionContext &ctx, const JsonDocument &body, const ListQuery &query,
                const Args &...args)
{
    return pagedList(ctx, body, query, QList<SqlValue>{Query::toSqlValue(args)...});
}

// An agent's transaction log, newest first, numbered (charge_log_numbers): one ? for the agent.
ListQuery chargeLogList();

} // namespace service
