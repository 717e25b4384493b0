#include "core/rows.h"

#include <charconv>

namespace service {

namespace {

// Reply keys of q's columns. Keys are plain identifiers; path characters are escaped anyway so
// that an alias can never nest.
QStringList replyKeys(const Query &q)
{
    QStringList keys;
    for (int c = 0; c < q.columnCount(); ++c) {
        QString key = q.columnName(c);
        // The backslash is doubled first; done later, it would also double the ones the other
        // replacements add. A column named a.b gives the single key a\.b instead of a key b inside
        // a.
        key.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
            .replace(QLatin1Char('.'), QLatin1String("\\."))
            .replace(QLatin1Char('['), QLatin1String("\\["))
            .replace(QLatin1Char(']'), QLatin1String("\\]"));
        keys.append(key);
    }
    return keys;
}

// An amount as lists show it, with two decimals ("1178.60"); no "-0.00".
QString amountText(double value)
{
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, value == 0 ? 0.0 : value,
                                       std::chars_format::fixed, 2);
    return written.ec == std::errc() ? QString::fromLatin1(text, written.ptr - text) : QString();
}

enum class Reals { Numbers, Amounts };

JsonDocument rowObject(const Query &q, const QStringList &keys, Reals reals)
{
    JsonDocument row = JsonDocument::newObject();
    for (int c = 0; c < keys.size(); ++c) {
        if (q.isInteger(c))
            row.setInt64(keys[c], q.int64(c));
        else if (q.isReal(c) && reals == Reals::Amounts)
            row.setText(keys[c], amountText(q.real(c)));
        else if (q.isReal(c))
            row.setDouble(keys[c], q.real(c));
        else
            row.setText(keys[c], q.text(c)); // NULL reads as ""
    }
    return row;
}

} // namespace

JsonDocument rowObject(const Query &q)
{
    return rowObject(q, replyKeys(q), Reals::Numbers);
}

void appendRows(Query &q, JsonDocument &out, const QString &path)
{
    if (out.kindOf(path) != JsonDocument::Array)
        out.makeArray(path);
    // The keys are the same for every row: escaped once.
    QStringList keys;
    while (q.next()) {
        if (keys.isEmpty())
            keys = replyKeys(q);
        out.appendNode(path, rowObject(q, keys, Reals::Amounts));
    }
}

QList<std::int64_t> selectedIds(const JsonDocument &body, const QString &key)
{
    QList<std::int64_t> ids;
    // A missing data, or one that is not an array, counts as nothing selected.
    const int count = body.kindOf(QStringLiteral("data")) == JsonDocument::Array
                          ? body.countOf(QStringLiteral("data"))
                          : 0;
    for (int i = 0; i < count; ++i) {
        const QString path = QStringLiteral("data[%1].").arg(i) + key;
        const int kind = body.kindOf(path);
        // An id may arrive as a number or as text. Other kinds are skipped before the conversion,
        // and what converts to 0 or less is dropped below.
        if (kind != JsonDocument::Integer && kind != JsonDocument::String &&
            kind != JsonDocument::Double)
            continue;
        const qint64 id = body.getInt64(path);
        // Repeats are dropped and the first position kept: 7, 7, 3 gives 7, 3.
        if (id > 0 && !ids.contains(id))
            ids.append(id);
    }
    return ids;
}

std::string countSql(const ListQuery &query)
{
    return query.count.empty() ? "SELECT count(*) FROM " + query.from : query.count;
}

std::string pageSql(const ListQuery &query)
{
    std::string sql = "SELECT ";
    sql.append(query.columns).append(" FROM ").append(query.from);
    // Without orderBy the row order is left to SQLite, and a row could then turn up on two pages
    // or on none.
    if (!query.orderBy.empty())
        sql.append(" ORDER BY ").append(query.orderBy);
    return sql + " LIMIT ? OFFSET ?";
}

namespace {

std::string numberedPageSql(const ListQuery &query)
{
    std::string sql = "SELECT ";
    sql.append(query.columns).append(" FROM ").append(query.numbered);
    if (!query.orderBy.empty())
        sql.append(" ORDER BY ").append(query.orderBy);
    return sql;
}

// Binds the values from the first ? on; the index of the next ?.
int bindValues(Query &q, const QList<SqlValue> &args)
{
    int index = 1;
    for (const SqlValue &value : args)
        q.bind(index++, value);
    return index;
}

} // namespace

PageRequest readPage(const JsonDocument &body)
{
    PageRequest page;
    qint64 curr = body.getInt64(QStringLiteral("curr"));
    qint64 limit = body.getInt64(QStringLiteral("limit"));
    // Clamped while still 64 bits wide, so the cast to int cannot overflow. With curr 3 and limit
    // 20 the offset is 40. A limit of 101 falls back to 10, not to 100.
    page.curr = curr < 1 ? 1 : int(std::min<qint64>(curr, 1'000'000));
    page.limit = (limit >= 1 && limit <= 100) ? int(limit) : 10;
    return page;
}

Reply pagedList(ActionContext &ctx, const JsonDocument &body, const ListQuery &query,
                const QList<SqlValue> &args)
{
    PageRequest page = readPage(body);
    Reply reply = Reply::ok(QStringLiteral("获取成功."));
    reply.data = JsonDocument::newArray();
    Query count(ctx.db, countSql(query));
    bindValues(count, args);
    const std::int64_t total = count.next() ? count.int64(0) : 0;
    if (query.numbered.empty()) {
        Query rows(ctx.db, pageSql(query));
        const int next = bindValues(rows, args);
        rows.bind(next, std::int64_t(page.limit));
        rows.bind(next + 1, page.offset());
        appendRows(rows, reply.data);
    } else if (const std::int64_t last = total - page.offset(); last >= 1) {
        // Numbers run against the order: the page's first row is the highest it shows.
        Query rows(ctx.db, numberedPageSql(query));
        const int next = bindValues(rows, args);
        rows.bind(next, std::max<std::int64_t>(1, last - page.limit + 1));
        rows.bind(next + 1, last);
        appendRows(rows, reply.data);
    }
    reply.list = ListCounts{total, page.limit, page.curr};
    return reply;
}

ListQuery chargeLogList()
{
    return {.columns = "id, createdTime, lastPrice, price, backPrice, remarks",
            .from = "charge_rows WHERE agentId = ?",
            .orderBy = "id DESC",
            .count = "SELECT coalesce(max(number), 0) FROM charge_log_numbers WHERE agentId = ?",
            .numbered = "charge_rows WHERE id IN (SELECT logId FROM charge_log_numbers "
                        "WHERE agentId = ? AND number BETWEEN ? AND ?)"};
}

std::optional<QList<std::int64_t>> ownedIds(ActionContext &ctx, const JsonDocument &body,
                                            const std::string &ownedSql, std::int64_t owner)
{
    const QList<std::int64_t> ids = selectedIds(body);
    if (ids.isEmpty())
        return std::nullopt;
    // ownedSql must yield exactly 1 for an owned row; no result reads as 0 and fails. The first
    // failing id ends the check.
    for (const std::int64_t id : ids)
        if (ctx.db.scalarInt(ownedSql, id, owner).value_or(0) != 1)
            return std::nullopt;
    return ids;
}

QString containsPattern(const QString &text)
{
    // The escape character goes first, for the same reason as in replyKeys. The text 50%_a becomes
    // %50\%\_a%, and an empty text becomes %%, which matches every text that is not NULL.
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
        .replace(QLatin1Char('%'), QLatin1String("\\%"))
        .replace(QLatin1Char('_'), QLatin1String("\\_"));
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

} // namespace service
