// End users of the agent's software: registered users, single codes and their online sessions.
// Every row is scoped to the agent and the agents below it (a row of anyone else is answered
// like a missing one); changes repeat the client's checks; bulk changes are all or nothing.

#include "core/action.h"
#include "core/fields.h"
#include "core/reply_status.h"
#include "core/rows.h"
#include "core/scope.h"
#include "core/secrets.h"
#include "platform/field_rules.h"

#include <QDateTime>

#include <cmath>

namespace service {
namespace {

// ---- shared checks ------------------------------------------------------------------------------

const QString kNothingChosen = QStringLiteral("请选择数据.");
const QString kMissingRow = QStringLiteral("数据不存在或无权操作.");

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

// ---- lookups of the filter layers -------------------------------------------------------------

bool sellsApp(ActionContext &ctx, qint64 app)
{
    return ctx.db
        .scalarInt("SELECT 1 FROM agent_app_rows WHERE agentId = ? AND id = ?", ctx.self().id,
                   std::int64_t(app))
        .has_value();
}

Reply lookup(ActionContext &ctx, const JsonDocument &body, const char *sql)
{
    const qint64 app = body.getInt64(QStringLiteral("appid"));
    Reply reply = Reply::ok(QStringLiteral("获取成功."));
    reply.data = JsonDocument::newArray();
    if (!sellsApp(ctx, app))
        return reply;
    Query rows(ctx.db, sql);
    rows.bindAll(std::int64_t(app));
    appendRows(rows, reply.data);
    return reply;
}

Reply getAppUserGroupInfo(ActionContext &ctx, const JsonDocument &body)
{
    return lookup(ctx, body, "SELECT id, name FROM user_groups WHERE appId = ? ORDER BY id");
}

Reply getAppCardss(ActionContext &ctx, const JsonDocument &body)
{
    return lookup(ctx, body, "SELECT id, name FROM card_types WHERE appId = ? ORDER BY sort, id");
}

// ---- registered users ---------------------------------------------------------------------------

Reply getAppUserList(ActionContext &ctx, const JsonDocument &body)
{
    Conditions where = scoped(ctx, body);
    where.group(body);
    const qint64 state =
        body.exists(QStringLiteral("state")) ? body.getInt64(QStringLiteral("state")) : -1;
    if (state >= 0)
        where.add("stateId = ?", std::int64_t(state));
    where.contains(body, QStringLiteral("userName"), "user");
    where.moments(body, QStringLiteral("timeType"), QStringLiteral("expireTime"), "expireTime");
    where.points(body);
    where.contains(body, QStringLiteral("mac"), "mac");
    where.contains(body, QStringLiteral("email"), "email");
    where.contains(body, QStringLiteral("phone"), "phone");
    where.contains(body, QStringLiteral("qq"), "qq");
    where.open(body);
    where.contains(body, QStringLiteral("remarks"), "remarks");
    return pagedList(
        ctx, body,
        {.columns = "id, appId, appName, bossName, user, groupName, state, "
                    "createdTime, expireTime, tally, remarks, edit, dele",
         .from = "end_user_rows WHERE " + where.sql,
         .orderBy = "id DESC",
         .count = unfiltered(where)
                      ? scopeRowCount("end_users")
                      : "SELECT count(*) FROM end_user_filter_rows WHERE " + where.sql},
        where.args);
}

Reply getAppUserInfo(ActionContext &ctx, const JsonDocument &body)
{
    const qint64 id = body.getInt64(QStringLiteral("userId"));
    if (!ownsRow(ctx, "end_users", id, body.getInt64(QStringLiteral("appId"))))
        return Reply::refuse(status::kNotFound, kMissingRow);
    switch (body.getInt(QStringLiteral("type"))) {
    case 0:
        return rowReply(ctx,
                        "SELECT state, email, phone, qq, tally, CAST(open AS TEXT) AS open, "
                        "expireTime, remarks FROM end_users WHERE id = ?",
                        id);
    case 1:
        return rowReply(ctx, "SELECT data FROM end_users WHERE id = ?", id);
    case 2:
        return rowReply(ctx,
                        "SELECT createdTime, createdSite, createdIp, loginTime, loginSite, "
                        "loginIp FROM end_users WHERE id = ?",
                        id);
    case 3:
        return rowReply(ctx, "SELECT mac FROM end_users WHERE id = ?", id);
    default:
        return Reply::refuse(status::kInvalid, QStringLiteral("错误的查询类型."));
    }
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

Reply setAppUserInfo(ActionContext &ctx, const JsonDocument &body)
{
    const qint64 id = body.getInt64(QStringLiteral("data.userid"));
    if (!ownsRow(ctx, "end_users", id, body.getInt64(QStringLiteral("data.appid"))))
        return Reply::refuse(status::kNotFound, kMissingRow);
    const std::int64_t state = intField(body, QStringLiteral("data.state"), 0, 1).value_or(-1);
    if (state < 0)
        return Reply::refuse(status::kInvalid, QStringLiteral("错误的用户状态."));
    const QString email = body.getText(QStringLiteral("data.email"));
    const QString phone = body.getText(QStringLiteral("data.phone"));
    const QString qq = body.getText(QStringLiteral("data.qq"));
    if (badLength(email, 6, 20))
        return Reply::refuse(status::kInvalid, QStringLiteral("请输入6-20位的用户邮箱."));
    if (badLength(phone, 6, 11))
        return Reply::refuse(status::kInvalid, QStringLiteral("请输入6-11位的手机号码."));
    if (badLength(qq, 6, 12))
        return Reply::refuse(status::kInvalid, QStringLiteral("请输入6-12位的QQ号码."));
    if (const QString problem = recordProblem(body); !problem.isEmpty())
        return Reply::refuse(status::kInvalid, problem);

    ctx.db.execute("UPDATE end_users SET state = ?, email = ?, phone = ?, qq = ?, open = ?, "
                   "remarks = ? WHERE id = ?",
                   state, storedText(email), storedText(phone), storedText(qq),
                   *intField(body, QStringLiteral("data.open"), 0, 9999),
                   body.getText(QStringLiteral("data.remarks")), std::int64_t(id));
    // Points and expiry change only with the power to renew; otherwise they keep their values.
    if (hasPower(ctx, Power::Renew))
        ctx.db.execute("UPDATE end_users SET tally = ?, expireTime = ? WHERE id = ?",
                       *pointsField(body), body.getText(QStringLiteral("data.expireTime")),
                       std::int64_t(id));
    return Reply::ok(QStringLiteral("修改成功."));
}

Reply setAppUserData(ActionContext &ctx, const JsonDocument &body)
{
    const qint64 id = body.getInt64(QStringLiteral("data.userid"));
    if (!ownsRow(ctx, "end_users", id, body.getInt64(QStringLiteral("data.appid"))))
        return Reply::refuse(status::kNotFound, kMissingRow);
    const QString data = body.getText(QStringLiteral("data.data"));
    if (bytes(data) > 400)
        return Reply::refuse(status::kInvalid, QStringLiteral("请输入长度小于400的用户数据."));
    ctx.db.execute("UPDATE end_users SET data = ? WHERE id = ?", data, std::int64_t(id));
    return Reply::ok(QStringLiteral("修改成功."));
}

Reply setAppUserMac(ActionContext &ctx, const JsonDocument &body)
{
    const qint64 id = body.getInt64(QStringLiteral("data.userid"));
    if (!ownsRow(ctx, "end_users", id, body.getInt64(QStringLiteral("data.appid"))))
        return Reply::refuse(status::kNotFound, kMissingRow);
    const QString mac = body.getText(QStringLiteral("data.mac"));
    if (bytes(mac) > 50)
        return Reply::refuse(status::kInvalid, QStringLiteral("请输入长度小于50的设备数据."));
    ctx.db.execute("UPDATE end_users SET mac = ? WHERE id = ?", mac, std::int64_t(id));
    return Reply::ok(QStringLiteral("修改成功."));
}

Reply setAppUserPwd(ActionContext &ctx, const JsonDocument &body)
{
    const std::int64_t type = intField(body, QStringLiteral("data.type"), 0, 1).value_or(-1);
    if (type < 0)
        return Reply::refuse(status::kInvalid, QStringLiteral("错误的密码类型."));
    if (!hasPower(ctx, type == 0 ? Power::Pwd : Power::Pwds))
        return missingPower();
    const qint64 id = body.getInt64(QStringLiteral("data.userid"));
    if (!ownsRow(ctx, "end_users", id, body.getInt64(QStringLiteral("data.appid"))))
        return Reply::refuse(status::kNotFound, kMissingRow);
    const QString pwd = body.getText(QStringLiteral("data.pwd"));
    if (bytes(pwd) < 6 || bytes(pwd) > 16)
        return Reply::refuse(status::kInvalid, QStringLiteral("请输入6-16位的用户密码."));
    const QString hash = hashPassword(pwd);
    if (hash.isEmpty())
        return Reply::refuse(status::kInternal, QStringLiteral("服务繁忙,请稍后再试."));
    ctx.db.execute(type == 0 ? "UPDATE end_users SET pwd_hash = ? WHERE id = ?"
                             : "UPDATE end_users SET spwd_hash = ? WHERE id = ?",
                   hash, std::int64_t(id));
    return Reply::ok(QStringLiteral("修改成功."));
}

Reply getAppUserLogs(ActionContext &ctx, const JsonDocument &body)
{
    return logList(ctx, body, "end_users", "userId", QStringLiteral("userid"));
}

Reply delAppUserList(ActionContext &ctx, const JsonDocument &body)
{
    return deleteRows(ctx, body, "end_users");
}

// ---- single codes -------------------------------------------------------------------------------

Reply getAppCdkeyList(ActionContext &ctx, const JsonDocument &body)
{
    Conditions where = scoped(ctx, body);
    where.group(body);
    const qint64 cards =
        body.exists(QStringLiteral("cardsid")) ? body.getInt64(QStringLiteral("cardsid")) : -1;
    if (cards > 0)
        where.add("cardsId = ?", std::int64_t(cards));
    const qint64 state =
        body.exists(QStringLiteral("state")) ? body.getInt64(QStringLiteral("state")) : -1;
    if (state > 0)
        where.add("stateId = ?", std::int64_t(state));
    where.contains(body, QStringLiteral("cdkey"), "cdkey");
    where.moments(body, QStringLiteral("lifeType"), QStringLiteral("lifeTime"), "lifeTime");
    where.moments(body, QStringLiteral("timeType"), QStringLiteral("expireTime"), "expireTime");
    where.points(body);
    where.contains(body, QStringLiteral("mac"), "mac");
    where.open(body);
    where.contains(body, QStringLiteral("remarks"), "remarks");
    return pagedList(
        ctx, body,
        {.columns = "id, appId, appName, bossName, cdkey, cardsName, groupName, "
                    "state, lifeTime, expireTime, tally, remarks, edit, dele",
         .from = "single_code_rows WHERE " + where.sql,
         .orderBy = "id DESC",
         .count = unfiltered(where)
                      ? scopeRowCount("single_codes")
                      : "SELECT count(*) FROM single_code_filter_rows WHERE " + where.sql},
        where.args);
}

Reply getAppCdkeyInfo(ActionContext &ctx, const JsonDocument &body)
{
    const qint64 id = body.getInt64(QStringLiteral("cdkeyId"));
    if (!ownsRow(ctx, "single_codes", id, body.getInt64(QStringLiteral("appId"))))
        return Reply::refuse(status::kNotFound, kMissingRow);
    switch (body.getInt(QStringLiteral("type"))) {
    case 0:
        return rowReply(ctx,
                        "SELECT state, tally, CAST(open AS TEXT) AS open, expireTime, remarks "
                        "FROM single_codes WHERE id = ?",
                        id);
    case 1:
        return rowReply(ctx, "SELECT data FROM single_codes WHERE id = ?", id);
    case 2:
        return rowReply(ctx,
                        "SELECT lifeTime, lifeSite, lifeIp, loginTime, loginSite, loginIp "
                        "FROM single_codes WHERE id = ?",
                        id);
    case 3:
        return rowReply(ctx, "SELECT mac FROM single_codes WHERE id = ?", id);
    default:
        return Reply::refuse(status::kInvalid, QStringLiteral("错误的查询类型."));
    }
}

Reply setAppCdkeyInfo(ActionContext &ctx, const JsonDocument &body)
{
    const qint64 id = body.getInt64(QStringLiteral("data.cdkeyid"));
    if (!ownsRow(ctx, "single_codes", id, body.getInt64(QStringLiteral("data.appid"))))
        return Reply::refuse(status::kNotFound, kMissingRow);
    const std::int64_t state = intField(body, QStringLiteral("data.state"), 1, 2).value_or(-1);
    if (state < 0)
        return Reply::refuse(status::kInvalid, QStringLiteral("错误的单码状态."));
    if (const QString problem = recordProblem(body); !problem.isEmpty())
        return Reply::refuse(status::kInvalid, problem);
    ctx.db.execute("UPDATE single_codes SET state = ?, open = ?, remarks = ? WHERE id = ?", state,
                   *intField(body, QStringLiteral("data.open"), 0, 9999),
                   body.getText(QStringLiteral("data.remarks")), std::int64_t(id));
    if (hasPower(ctx, Power::Renew))
        ctx.db.execute("UPDATE single_codes SET tally = ?, expireTime = ? WHERE id = ?",
                       *pointsField(body), body.getText(QStringLiteral("data.expireTime")),
                       std::int64_t(id));
    return Reply::ok(QStringLiteral("修改成功."));
}

Reply setAppCdkeyData(ActionContext &ctx, const JsonDocument &body)
{
    const qint64 id = body.getInt64(QStringLiteral("data.cdkeyid"));
    if (!ownsRow(ctx, "single_codes", id, body.getInt64(QStringLiteral("data.appid"))))
        return Reply::refuse(status::kNotFound, kMissingRow);
    const QString data = body.getText(QStringLiteral("data.data"));
    if (bytes(data) > 400)
        return Reply::refuse(status::kInvalid, QStringLiteral("请输入长度小于400的用户数据."));
    ctx.db.execute("UPDATE single_codes SET data = ? WHERE id = ?", data, std::int64_t(id));
    return Reply::ok(QStringLiteral("修改成功."));
}

Reply setAppCdkeyMac(ActionContext &ctx, const JsonDocument &body)
{
    const qint64 id = body.getInt64(QStringLiteral("data.cdkeyid"));
    if (!ownsRow(ctx, "single_codes", id, body.getInt64(QStringLiteral("data.appid"))))
        return Reply::refuse(status::kNotFound, kMissingRow);
    const QString mac = body.getText(QStringLiteral("data.mac"));
    if (bytes(mac) > 32)
        return Reply::refuse(status::kInvalid, QStringLiteral("请输入长度小于32的设备数据."));
    ctx.db.execute("UPDATE single_codes SET mac = ? WHERE id = ?", mac, std::int64_t(id));
    return Reply::ok(QStringLiteral("修改成功."));
}

Reply getAppCdkeyLogs(ActionContext &ctx, const JsonDocument &body)
{
    return logList(ctx, body, "single_codes", "codeId", QStringLiteral("cdkeyid"));
}

Reply delAppCdkeyList(ActionContext &ctx, const JsonDocument &body)
{
    return deleteRows(ctx, body, "single_codes");
}

// ---- online sessions ----------------------------------------------------------------------------

Reply getAppOnlineList(ActionContext &ctx, const JsonDocument &body)
{
    Conditions where = scoped(ctx, body);
    const int type = body.getInt(QStringLiteral("type"));
    if (type == 1 || type == 2)
        where.add("typeId = ?", std::int64_t(type));
    where.contains(body, QStringLiteral("userName"), "user");
    return pagedList(ctx, body,
                     {.columns = "id, appId, appName, bossName, user, type, version, loginTime, "
                                 "pulseTime, online, token, edit, dele",
                      .from = "online_rows WHERE " + where.sql,
                      .orderBy = "id DESC"},
                     where.args);
}

// Ends the chosen sessions; each must match on id, software, user and token, all in scope.
Reply delAppOnlineList(ActionContext &ctx, const JsonDocument &body)
{
    const int count = body.kindOf(QStringLiteral("data")) == JsonDocument::Array
                          ? body.countOf(QStringLiteral("data"))
                          : 0;
    if (count == 0)
        return Reply::refuse(status::kInvalid, kNothingChosen);
    Transaction tx(ctx.db);
    QList<std::int64_t> ids;
    for (int i = 0; i < count; ++i) {
        const QString at = QStringLiteral("data[%1].").arg(i);
        const std::int64_t id = body.getInt64(at + QStringLiteral("id"));
        const bool matches =
            ctx.db
                .scalarInt("SELECT 1 FROM online_rows WHERE id = ? AND appId = ? AND user = ? "
                           "AND token = ? AND " +
                               ownerInAgentScope("agentId"),
                           id, body.getInt64(at + QStringLiteral("appId")),
                           body.getText(at + QStringLiteral("user")),
                           body.getText(at + QStringLiteral("token")), ctx.self().id)
                .has_value();
        if (!matches)
            return Reply::refuse(status::kNotFound, QStringLiteral("会话不存在或已下线."));
        ids.append(id);
    }
    for (std::int64_t id : ids)
        ctx.db.execute("DELETE FROM online_sessions WHERE id = ?", id);
    tx.commit();
    return Reply::ok(QStringLiteral("下线成功."));
}

const ActionRules kSession{.access = Access::Session};
const ActionRules kReading{.access = Access::Session, .readOnly = true};

const RegisterAction userGroups("getAppUserGroupInfo", kReading, &getAppUserGroupInfo);
const RegisterAction cardTypes("getAppCardss", kReading, &getAppCardss);

const RegisterAction userList("getAppUserList", kReading, &getAppUserList);
const RegisterAction userInfo("getAppUserInfo", kReading, &getAppUserInfo);
const RegisterAction userEdit("setAppUserInfo", kSession, &setAppUserInfo);
const RegisterAction userData("setAppUserData",
                              {.access = Access::Session, .power = Power::UserData},
                              &setAppUserData);
const RegisterAction userMac("setAppUserMac", {.access = Access::Session, .power = Power::Mac},
                             &setAppUserMac);
const RegisterAction userPwd("setAppUserPwd", kSession, &setAppUserPwd);
const RegisterAction userLogs("getAppUserLogs", kReading, &getAppUserLogs);
const RegisterAction userDelete("delAppUserList",
                                {.access = Access::Session, .power = Power::UserDel},
                                &delAppUserList);

const RegisterAction codeList("getAppCdkeyList", kReading, &getAppCdkeyList);
const RegisterAction codeInfo("getAppCdkeyInfo", kReading, &getAppCdkeyInfo);
const RegisterAction codeEdit("setAppCdkeyInfo", kSession, &setAppCdkeyInfo);
const RegisterAction codeData("setAppCdkeyData",
                              {.access = Access::Session, .power = Power::UserData},
                              &setAppCdkeyData);
const RegisterAction codeMac("setAppCdkeyMac", {.access = Access::Session, .power = Power::Mac},
                             &setAppCdkeyMac);
const RegisterAction codeLogs("getAppCdkeyLogs", kReading, &getAppCdkeyLogs);
const RegisterAction codeDelete("delAppCdkeyList",
                                {.access = Access::Session, .power = Power::UserDel},
                                &delAppCdkeyList);

const RegisterAction
    onlineList("getAppOnlineList",
               {.access = Access::Session, .power = Power::Online, .readOnly = true},
               &getAppOnlineList);
const RegisterAction onlineEnd("delAppOnlineList",
                               {.access = Access::Session, .power = Power::Online},
                               &delAppOnlineList);

} // namespace
} // namespace service
