// Single codes of the agent's software, scoped and checked as the registered users are.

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

// ---- single codes -------------------------------------------------------------------------------

Reply getAppCdkeyList(ActionContext &ctx, const JsonDocument &body)
{
    Conditions where = scoped(ctx, body);
    groupFilter(where, body);
    const qint64 cards =
        body.exists(QStringLiteral("cardsid")) ? body.getInt64(QStringLiteral("cardsid")) : -1;
    if (cards > 0)
        where.add("cardsId = ?", std::int64_t(cards));
    const qint64 state =
        body.exists(QStringLiteral("state")) ? body.getInt64(QStringLiteral("state")) : -1;
    if (state > 0)
        where.add("stateId = ?", std::int64_t(state));
    where.contains("cdkey", body.getText(QStringLiteral("cdkey")));
    momentFilter(where, body, QStringLiteral("lifeType"), QStringLiteral("lifeTime"), "lifeTime");
    momentFilter(where, body, QStringLiteral("timeType"), QStringLiteral("expireTime"),
                 "expireTime");
    pointsFilter(where, body);
    where.contains("mac", body.getText(QStringLiteral("mac")));
    openFilter(where, body);
    where.contains("remarks", body.getText(QStringLiteral("remarks")));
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
    const auto data = textField(body, QStringLiteral("data.data"), {.maxBytes = 400});
    if (!data)
        return Reply::refuse(status::kInvalid, QStringLiteral("请输入长度小于400的用户数据."));
    ctx.db.execute("UPDATE single_codes SET data = ? WHERE id = ?", *data, std::int64_t(id));
    return Reply::ok(QStringLiteral("修改成功."));
}

Reply setAppCdkeyMac(ActionContext &ctx, const JsonDocument &body)
{
    const qint64 id = body.getInt64(QStringLiteral("data.cdkeyid"));
    if (!ownsRow(ctx, "single_codes", id, body.getInt64(QStringLiteral("data.appid"))))
        return Reply::refuse(status::kNotFound, kMissingRow);
    const auto mac = textField(body, QStringLiteral("data.mac"), {.maxBytes = 32});
    if (!mac)
        return Reply::refuse(status::kInvalid, QStringLiteral("请输入长度小于32的设备数据."));
    ctx.db.execute("UPDATE single_codes SET mac = ? WHERE id = ?", *mac, std::int64_t(id));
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

} // namespace
} // namespace service
