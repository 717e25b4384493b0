#include "actions/end_user_rules.h"

#include "core/fields.h"
#include "core/reply_status.h"
#include "platform/field_rules.h"

#include <QDateTime>

namespace service::endusers {

bool isMoment(const QString &text)
{
    return QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss")).isValid();
}

std::optional<QString> optionalText(const JsonDocument &body, const QString &path, int low,
                                    int high)
{
    const std::optional<QString> text = textField(body, path, {.maxBytes = high});
    if (!text || !textFits(*text, {.minBytes = low, .maxBytes = high, .blank = Blank::Passes}))
        return std::nullopt;
    return isBlank(*text) ? QString() : *text;
}

// Points in cents whose whole-number part written in decimal (sign included) is at most 8
// characters.
std::optional<double> pointsField(const JsonDocument &body)
{
    const auto tally = moneyField(body, QStringLiteral("data.tally"), -1e15, 1e15);
    if (!tally || !moneyFits(*tally, {.wholeChars = 8}))
        return std::nullopt;
    return tally;
}

Conditions scoped(ActionContext &ctx, const JsonDocument &body)
{
    Conditions where;
    where.sql = inAgentScope("agentId");
    where.args.append(ctx.self().id);
    const qint64 app = body.getInt64(QStringLiteral("appid"));
    if (app != 0)
        where.add("appId = ?", std::int64_t(app));
    return where;
}

void groupFilter(Conditions &where, const JsonDocument &body)
{
    if (!body.exists(QStringLiteral("groupid")))
        return;
    const qint64 group = body.getInt64(QStringLiteral("groupid"));
    if (group == 0)
        where.add("groupId IS NULL");
    else if (group > 0)
        where.add("groupId = ?", std::int64_t(group));
}

void momentFilter(Conditions &where, const JsonDocument &body, const QString &typeKey,
                  const QString &key, const std::string &column)
{
    const int type = body.getInt(typeKey);
    const QString from = body.getText(key);
    const QString to = body.getText(key + QLatin1Char('s'));
    if (type == 1 && !from.isEmpty())
        where.add(column + " <> '' AND " + column + " < ?", from);
    else if (type == 2 && !from.isEmpty())
        where.add(column + " > ?", from);
    else if (type == 3 && !from.isEmpty() && !to.isEmpty())
        where.add(column + " >= ? AND " + column + " <= ?", from, to);
}

void pointsFilter(Conditions &where, const JsonDocument &body)
{
    const int type = body.getInt(QStringLiteral("tallyType"));
    const QString text = body.getText(QStringLiteral("tally")).trimmed();
    if (text.isEmpty() || (type != 1 && type != 2))
        return;
    where.add(type == 1 ? "tallyValue < ?" : "tallyValue > ?", text.toDouble());
}

void openFilter(Conditions &where, const JsonDocument &body)
{
    const QString text = body.getText(QStringLiteral("open")).trimmed();
    if (!text.isEmpty())
        where.add("open = ?", std::int64_t(text.toLongLong()));
}

// The whole scope, no filter: its count is the kept one.
bool unfiltered(const Conditions &where)
{
    return where.sql == inAgentScope("agentId");
}

// The owner check of one row: the row exists, belongs to the app and lies in the scope.
bool ownsRow(ActionContext &ctx, const char *table, qint64 id, qint64 app)
{
    const std::string sql = std::string("SELECT 1 FROM ") + table +
                            " WHERE id = ? AND appId = ? AND " + ownerInAgentScope("agentId");
    return ctx.db.scalarInt(sql, std::int64_t(id), std::int64_t(app), ctx.self().id).has_value();
}

// Deletes the chosen rows of table when every one of them lies in the scope.
Reply deleteRows(ActionContext &ctx, const JsonDocument &body, const char *table)
{
    const QList<std::int64_t> ids = selectedIds(body);
    if (ids.isEmpty())
        return Reply::refuse(status::kInvalid, kNothingChosen);
    Transaction tx(ctx.db);
    const std::string owned =
        std::string("SELECT 1 FROM ") + table + " WHERE id = ? AND " + ownerInAgentScope("agentId");
    for (std::int64_t id : ids)
        if (!ctx.db.scalarInt(owned, id, ctx.self().id))
            return Reply::refuse(status::kNotFound, kMissingRow);
    const std::string remove = std::string("DELETE FROM ") + table + " WHERE id = ?";
    for (std::int64_t id : ids)
        ctx.db.execute(remove, id);
    tx.commit();
    return Reply::ok(QStringLiteral("删除成功."));
}

// One row's fields by name into the reply's data (texts as texts, numbers as numbers).
Reply rowReply(ActionContext &ctx, const std::string &sql, std::int64_t id)
{
    Query q(ctx.db, sql);
    q.bindAll(id);
    if (!q.next())
        return Reply::refuse(status::kNotFound, kMissingRow);
    Reply reply = Reply::ok(QStringLiteral("获取成功."));
    reply.data = rowObject(q);
    return reply;
}

// The operation log of one user or code (owner column and the request's id key), by type.
Reply logList(ActionContext &ctx, const JsonDocument &body, const char *table, const char *owner,
              const QString &idKey)
{
    const qint64 id = body.getInt64(idKey);
    if (!ownsRow(ctx, table, id, body.getInt64(QStringLiteral("appid"))))
        return Reply::refuse(status::kNotFound, kMissingRow);
    Conditions where;
    where.sql = std::string(owner) + " = ?";
    where.args.append(std::int64_t(id));
    const int type = body.getInt(QStringLiteral("type"));
    if (type > 0)
        where.add("typeId = ?", std::int64_t(type));
    return pagedList(ctx, body,
                     {.columns = "id, createdTime, ip, type, remarks",
                      .from = "user_log_rows WHERE " + where.sql,
                      .orderBy = "id DESC"},
                     where.args);
}

// The checks of the edit forms shared by users and codes (points, open count, remark, expiry).
QString recordProblem(const JsonDocument &body)
{
    const auto expire = textField(body, QStringLiteral("data.expireTime"), {.blank = Blank::Fails});
    if (!expire || !isMoment(*expire))
        return QStringLiteral("请输入用户过期时间.");
    if (!pointsField(body))
        return QStringLiteral("请输入1-8位的用户点数.");
    if (!intField(body, QStringLiteral("data.open"), 0, 9999))
        return QStringLiteral("请输入1-4位的多开数量.");
    if (!textField(body, QStringLiteral("data.remarks"), {.maxBytes = 400}))
        return QStringLiteral("请输入长度小于400的用户备注.");
    return {};
}

} // namespace service::endusers
