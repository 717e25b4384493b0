#include "core/service_core.h"

#include "core/action.h"
#include "core/captcha_image.h"
#include "core/database.h"
#include "core/envelope.h"
#include "core/reply_status.h"
#include "core/scope.h"
#include "core/secrets.h"

#include <QRegularExpression>

#include <chrono>
#include <cstdio>

namespace service {

// The fine real-time clock, as clients read it: time() may come from a coarse
// clock a tick behind, which puts the edges of the timestamp window a second off.
std::int64_t unixNow()
{
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

ServiceCore::ServiceCore(Database &db, ServiceSettings settings)
    : db_(db), settings_(std::move(settings)), nonces_(db, settings_.timestampWindow),
      sessions_(db, settings_.sessionIdleSeconds)
{
}

QByteArray ServiceCore::tooLargeReply()
{
    return Reply::refuse(status::kTooLarge, QStringLiteral("请求数据过大.")).toJson();
}

namespace {

void logLine(const QString &action, const QString &ip, int status)
{
    std::fprintf(stderr, "%s %s -> %d\n", qPrintable(ip), qPrintable(action.left(64)), status);
}

Reply sessionExpired()
{
    return Reply::refuse(status::kSessionExpired, QStringLiteral("登录状态已失效,请重新登录."));
}

} // namespace

QByteArray ServiceCore::handleAction(const QString &action, const QByteArray &raw,
                                     const QString &captchaCookie, const QString &clientIp)
{
    Reply reply = [&]() -> Reply {
        if (raw.size() > settings_.maxBodyBytes)
            return Reply::refuse(status::kTooLarge, QStringLiteral("请求数据过大."));
        const std::int64_t now = unixNow();
        try {
            OpenedEnvelope opened =
                openEnvelope(raw, settings_.secret, now, settings_.timestampWindow, nonces_);
            if (opened.status != status::kOk)
                return Reply::refuse(opened.status, opened.msg);

            const ActionRegistry::Entry *entry = ActionRegistry::instance().find(action);
            if (!entry)
                return Reply::refuse(status::kUnknownAction, QStringLiteral("不支持的请求."));

            std::unique_lock lock(db_.mutex(), std::defer_lock);
            if (entry->rules.access == Access::Session)
                lock.lock();
            ActionContext ctx{db_,      sessions_,     settings_,   now,
                              clientIp, captchaCookie, std::nullopt};
            if (entry->rules.access == Access::Session) {
                auto agentId = sessions_.resume(opened.body.getText(QStringLiteral("token")), now);
                if (!agentId)
                    return sessionExpired();
                Query q(db_, "SELECT userName, parentId, state FROM agents WHERE id = ?");
                q.bindAll(*agentId);
                if (!q.next())
                    return sessionExpired();
                if (q.int64(2) != 0) {
                    sessions_.closeAllOf(*agentId);
                    return Reply::refuse(status::kSessionExpired,
                                         QStringLiteral("账号已被锁定,请联系上级代理."));
                }
                Agent agent{*agentId, q.text(0), std::nullopt};
                if (!q.isNull(1))
                    agent.parentId = q.int64(1);
                // A body naming another account than the token's is not this session's.
                if (opened.body.exists(QStringLiteral("user")) &&
                    opened.body.getText(QStringLiteral("user")) != agent.userName)
                    return sessionExpired();
                ctx.agent = agent;
                if (entry->rules.power && !hasPower(ctx, *entry->rules.power))
                    return missingPower();
            }
            return entry->handler(ctx, opened.body);
        } catch (const std::exception &e) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(action.left(64)), e.what());
            return Reply::refuse(status::kInternal, QStringLiteral("服务器内部错误,请稍后再试."));
        }
    }();
    logLine(action, clientIp, reply.status);
    return reply.toJson();
}

ServiceCore::Captcha ServiceCore::newCaptcha(const QString &captchaCookie)
{
    static const QRegularExpression ours(QStringLiteral("^[0-9a-f]{32}$"));
    Captcha captcha;
    captcha.cookie = ours.match(captchaCookie).hasMatch() ? captchaCookie : randomHex(16);
    const QString answer =
        settings_.fixedCaptcha.isEmpty() ? randomText(4, kCaptchaAlphabet) : settings_.fixedCaptcha;
    sessions_.putCaptcha(captcha.cookie, answer, unixNow());
    captcha.png = renderCaptchaPng(answer);
    return captcha;
}

} // namespace service
