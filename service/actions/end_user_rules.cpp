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

int bytes(const QString &text)
{
    return gbkByteLength(text);
}

// A text longer than high bytes, or one that is not blank and shorter than low. A blank text
// within the bound is stored empty (storedText).
bool badLength(const QString &text, int low, int high)
{
    return bytes(text) > high ||
           !textFits(text, {.minBytes = low, .maxBytes = high, .blank = Blank::Passes});
}

QString storedText(const QString &text)
{
    return isBlank(text) ? QString() : text;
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
    const QString expire = body.getText(QStringLiteral("data.expireTime"));
    if (isBlank(expire) || !isMoment(expire))
        return QStringLiteral("请输入用户过期时间.");
    if (!pointsField(body))
        return QStringLiteral("请输入1-8位的用户点数.");
    if (!intField(body, QStringLiteral("data.open"), 0, 9999))
        return QStringLiteral("请输入1-4位的多开数量.");
    if (bytes(body.getText(QStringLiteral("data.remarks"))) > 400)
        return QStringLiteral("请输入长度小于400的用户备注.");
    return {};
}

} // namespace service::endusers
