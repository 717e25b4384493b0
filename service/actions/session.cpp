// Actions without a session: the agent's login and the client version check.

#include "core/action.h"
#include "core/login_throttle.h"
#include "core/reply_status.h"
#include "core/scope.h"
#include "core/secrets.h"
#include "core/session_store.h"

namespace service {
namespace {

const QString &unknownAccountHash()
{
    static const QString hash = hashPassword(randomHex(16));
    return hash;
}

Reply tooManyFailures(std::int64_t wait)
{
    return Reply::refuse(status::kTooManyLogins,
                         QStringLiteral("登录失败次数过多,请%1秒后再试.").arg(wait));
}

Reply login(ActionContext &ctx, const JsonDocument &body)
{
    const QString user = body.getText(QStringLiteral("user"));
    const QString pwd = body.getText(QStringLiteral("pwd"));
    const QString code = body.getText(QStringLiteral("code")).trimmed();

    // The answer is spent by this attempt whatever its outcome.
    auto answer = ctx.sessions.takeCaptcha(ctx.captchaCookie, ctx.now);
    // Too many failures of this account: refused before any check, the same for every name, so
    // the refusal tells nothing.
    if (const std::int64_t wait = ctx.logins->accountWait(user, ctx.now); wait > 0)
        return tooManyFailures(wait);
    if (!answer)
        return Reply::refuse(status::kCaptcha, QStringLiteral("验证码已失效,请刷新验证码."));
    if (code.compare(*answer, Qt::CaseInsensitive) != 0) {
        ctx.logins->failedCaptcha(ctx.clientIp, ctx.now);
        return Reply::refuse(status::kCaptcha, QStringLiteral("验证码错误."));
    }

    std::int64_t agentId = 0;
    QString hash;
    int state = 0;
    QString userName;
    {
        std::lock_guard lock(ctx.db.mutex());
        Query q(ctx.db, "SELECT id, pwd_hash, state, userName FROM agents WHERE userName = ?");
        q.bindAll(user);
        if (q.next()) {
            agentId = q.int64(0);
            hash = q.text(1);
            state = int(q.int64(2));
            userName = q.text(3);
        }
    }
    // An unknown account costs the same time as a wrong password.
    const bool passwordOk = verifyPassword(agentId ? hash : unknownAccountHash(), pwd);
    if (!agentId || !passwordOk) {
        // An address backing off slows its wrong attempts; a right one still gets in.
        const std::int64_t addressWait = ctx.logins->addressWait(ctx.clientIp, ctx.now);
        ctx.logins->failed(user, ctx.clientIp, ctx.now);
        if (addressWait > 0)
            return tooManyFailures(addressWait);
        return Reply::refuse(status::kLoginFailed, QStringLiteral("用户名或密码错误."));
    }
    ctx.logins->succeeded(user);
    if (state != 0)
        return Reply::refuse(status::kAccountLocked,
                             QStringLiteral("账号已被锁定,请联系上级代理."));

    Reply reply = Reply::ok(QStringLiteral("登录成功."));
    std::lock_guard lock(ctx.db.mutex());
    reply.data.setText(QStringLiteral("user"), userName);
    reply.data.setText(QStringLiteral("token"), ctx.sessions.open(agentId, ctx.now));
    // The client reads the powers as text holding the power object's JSON.
    reply.data.setText(QStringLiteral("power"), powerJson(ctx.db, agentId));
    return reply;
}

Reply getClientInfo(ActionContext &ctx, const JsonDocument &)
{
    std::lock_guard lock(ctx.db.mutex());
    Reply reply = Reply::ok(QStringLiteral("获取成功."));
    reply.data.setText(QStringLiteral("ver"),
                       ctx.db.scalarText("SELECT value FROM settings WHERE key = 'clientVersion'")
                           .value_or(QString()));
    reply.data.setText(QStringLiteral("data"),
                       ctx.db.scalarText("SELECT value FROM settings WHERE key = 'clientNotes'")
                           .value_or(QString()));
    return reply;
}

const RegisterAction loginAction("login", {.access = Access::Public}, &login);
const RegisterAction clientInfoAction("getClientInfo", {.access = Access::Public}, &getClientInfo);

} // namespace
} // namespace service
