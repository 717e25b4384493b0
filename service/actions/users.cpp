// Registered end users of the agent's software, and the lookups of the user and code filter
// layers. Every row is scoped to the agent and the agents below it (a row of anyone else is
// answered like a missing one); changes repeat the client's checks; bulk changes are all or
// nothing.

#include "actions/end_user_rules.h"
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

using namespace endusers;

// ---- lookups of the filter layers -------------------------------------------------------------

bool sellsApp(ActionContext &ctx, qint64 app)
{
    // Looks at the agent's own entries only; apps held just by agents below it do not count,
    // unlike the scope used for the lists.
    return ctx.db
        .scalarInt("SELECT 1 FROM agent_app_rows WHERE agentId = ? AND id = ?", ctx.self().id,
                   std::int64_t(app))
        .has_value();
}

// An app the agent does not hold is answered with success and no rows instead of a refusal. The
// statement must take the app id as its one parameter.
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

// Types with equal sort values fall back to id, which keeps their order the same from call to
// call.
Reply getAppCardss(ActionContext &ctx, const JsonDocument &body)
{
    return lookup(ctx, body, "SELECT id, name FROM card_types WHERE appId = ? ORDER BY sort, id");
}

// ---- registered users ---------------------------------------------------------------------------

Reply getAppUserList(ActionContext &ctx, const JsonDocument &body)
{
    Conditions where = scoped(ctx, body);
    groupFilter(where, body);
    const qint64 state =
        body.exists(QStringLiteral("state")) ? body.getInt64(QStringLiteral("state")) : -1;
    if (state >= 0)
        where.add("stateId = ?", std::int64_t(state));
    where.contains("user", body.getText(QStringLiteral("userName")));
    momentFilter(where, body, QStringLiteral("timeType"), QStringLiteral("expireTime"),
                 "expireTime");
    pointsFilter(where, body);
    where.contains("mac", body.getText(QStringLiteral("mac")));
    where.contains("email", body.getText(QStringLiteral("email")));
    where.contains("phone", body.getText(QStringLiteral("phone")));
    where.contains("qq", body.getText(QStringLiteral("qq")));
    openFilter(where, body);
    where.contains("remarks", body.getText(QStringLiteral("remarks")));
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
    // The reading requests spell the keys "userId" and "appId" at the top level, while the edits
    // read "data.userid" and "data.appid". The spelling is part of the protocol with the client.
    const qint64 id = body.getInt64(QStringLiteral("userId"));
    if (!ownsRow(ctx, "end_users", id, body.getInt64(QStringLiteral("appId"))))
        return Reply::refuse(status::kNotFound, kMissingRow);
    switch (body.getInt(QStringLiteral("type"))) {
    case 0:
        // The open count is sent as text. The alias matters because rowObject() names the fields
        // after the columns, and the client's key is "open".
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

Reply setAppUserInfo(ActionContext &ctx, const JsonDocument &body)
{
    const qint64 id = body.getInt64(QStringLiteral("data.userid"));
    if (!ownsRow(ctx, "end_users", id, body.getInt64(QStringLiteral("data.appid"))))
        return Reply::refuse(status::kNotFound, kMissingRow);
    const std::int64_t state = intField(body, QStringLiteral("data.state"), 0, 1).value_or(-1);
    if (state < 0)
        return Reply::refuse(status::kInvalid, QStringLiteral("错误的用户状态."));
    const auto email = optionalText(body, QStringLiteral("data.email"), 6, 20);
    const auto phone = optionalText(body, QStringLiteral("data.phone"), 6, 11);
    const auto qq = optionalText(body, QStringLiteral("data.qq"), 6, 12);
    if (!email)
        return Reply::refuse(status::kInvalid, QStringLiteral("请输入6-20位的用户邮箱."));
    if (!phone)
        return Reply::refuse(status::kInvalid, QStringLiteral("请输入6-11位的手机号码."));
    if (!qq)
        return Reply::refuse(status::kInvalid, QStringLiteral("请输入6-12位的QQ号码."));
    if (const QString problem = recordProblem(body); !problem.isEmpty())
        return Reply::refuse(status::kInvalid, problem);

    ctx.db.execute("UPDATE end_users SET state = ?, email = ?, phone = ?, qq = ?, open = ?, "
                   "remarks = ? WHERE id = ?",
                   state, *email, *phone, *qq,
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
    const auto data = textField(body, QStringLiteral("data.data"), {.maxBytes = 400});
    if (!data)
        return Reply::refuse(status::kInvalid, QStringLiteral("请输入长度小于400的用户数据."));
    ctx.db.execute("UPDATE end_users SET data = ? WHERE id = ?", *data, std::int64_t(id));
    return Reply::ok(QStringLiteral("修改成功."));
}

Reply setAppUserMac(ActionContext &ctx, const JsonDocument &body)
{
    const qint64 id = body.getInt64(QStringLiteral("data.userid"));
    if (!ownsRow(ctx, "end_users", id, body.getInt64(QStringLiteral("data.appid"))))
        return Reply::refuse(status::kNotFound, kMissingRow);
    const auto mac = textField(body, QStringLiteral("data.mac"), {.maxBytes = 50});
    if (!mac)
        return Reply::refuse(status::kInvalid, QStringLiteral("请输入长度小于50的设备数据."));
    ctx.db.execute("UPDATE end_users SET mac = ? WHERE id = ?", *mac, std::int64_t(id));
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
    const auto pwd = textField(body, QStringLiteral("data.pwd"), {.minBytes = 6, .maxBytes = 16});
    if (!pwd)
        return Reply::refuse(status::kInvalid, QStringLiteral("请输入6-16位的用户密码."));
    const QString hash = hashPassword(*pwd);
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

} // namespace
} // namespace service
