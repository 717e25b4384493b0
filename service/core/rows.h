#pragma once
// Turning query results into reply rows, and paged lists.
//
// Column names are the reply keys (alias them in SQL: "SELECT a.name AS appName").
// INTEGER columns become JSON integers, REAL numbers, TEXT strings and NULL the
// empty string: the client reads cells as text and a JSON null would show "null".

#include "core/action.h"

namespace service {

// One row as an object, for the current row of q.
JsonDocument rowObject(const Query& q);
// Every remaining row of q appended to the array at path of out (created when missing).
void appendRows(Query& q, JsonDocument& out, const QString& path = {});

// Page and page size of a list request: "curr" from 1 (0 or less reads as 1),
// "limit" 1..100 (anything else reads as 10).
struct PageRequest {
    int curr = 1;
    int limit = 10;
    std::int64_t offset() const { return std::int64_t(curr - 1) * limit; }
};
PageRequest readPage(const JsonDocument& body);

// The ids of the rows a request selected: "data" is an array of objects, each
// with an integer under key ("id" unless the action names another). Elements
// that are not objects or carry no positive id are skipped.
QList<std::int64_t> selectedIds(const JsonDocument& body, const QString& key = QStringLiteral("id"));

// A list reply: countSql gives the total, rowsSql the page; rowsSql ends with
// "LIMIT ? OFFSET ?", which are bound after args. Both take the same args.
template <typename... Args>
Reply pagedList(ActionContext& ctx, const JsonDocument& body, const char* countSql, const char* rowsSql,
                const Args&... args)
{
    PageRequest page = readPage(body);
    Reply reply = Reply::ok(QStringLiteral("获取成功."));
    reply.data = JsonDocument::newArray();
    std::int64_t count = ctx.db.scalarInt(countSql, args...).value_or(0);
    Query rows(ctx.db, rowsSql);
    rows.bindAll(args..., page.limit, page.offset());
    appendRows(rows, reply.data);
    reply.list = ListCounts{count, page.limit, page.curr};
    return reply;
}

} // namespace service
