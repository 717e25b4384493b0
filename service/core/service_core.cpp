#include "core/service_core.h"

#include "core/action.h"
#include "core/captcha_image.h"
#include "core/database.h"
#include "core/envelope.h"
#include "core/reader_pool.h"
#include "core/reply_status.h"
#include "core/scope.h"
#include "core/secrets.h"

#include <chrono>
#include <cstdio>

#include <unistd.h>

namespace service {

// The fine real-time clock, as clients read it: time() may come from a coarse
// clock a tick behind, which puts the edges of the timestamp window a second off.
std::int64_t unixNow()
{
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

ServiceCore::ServiceCore(Database &db, ReaderPool &readers, ServiceSettings settings)
    : db_(db), readers_(readers), settings_(std::move(settings)),
      nonces_(settings_.nonceJournal.toStdString(), settings_.timestampWindow),
      sessions_(db, settings_.sessionIdleSeconds)
{
}

QByteArray ServiceCore::tooLargeReply()
{
    return Reply::refuse(status::kTooLarge, QStringLiteral("请求数据过大.")).toJson();
}

void logRequest(const QString &clientIp, const QString &action, int status)
{
    // One write of the whole line, without stdio: stderr's lock would line every worker up
    // behind each other's write, and a line written whole never mixes with another.
    const QByteArray line = clientIp.toUtf8() + ' ' + action.left(64).toUtf8() + " -> " +
                            QByteArray::number(status) + '\n';
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, line.constData(), line.size());
}

QByteArray ServiceCore::refuseAtDoor(const QString &action, const QString &clientIp, bool tooLarge)
{
    const Reply reply =
        tooLarge ? Reply::refuse(status::kTooLarge, QStringLiteral("请求数据过大."))
                 : Reply::refuse(status::kBadEnvelope, QStringLiteral("请求发送过慢,请重试."));
    logRequest(clientIp, action, reply.status);
    return reply.toJson();
}

namespace {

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
            const ActionRegistry::Entry *entry = ActionRegistry::instance().find(action);
            const bool session = entry && entry->rules.access == Access::Session;
            const bool reads = session && entry->rules.readOnly && !readers_.empty();
            // The nonce is journaled first (NonceRegistry, no database lock); then a session
            // request is one transaction: the session's last use and whatever the action
            // changes commit together or not at all. A read-only one reads one snapshot on a
            // reader instead; its session's last use, when due, is written on its own. The
            // envelope's shape and signature are checked before either.
            std::unique_lock lock(db_.mutex(), std::defer_lock);
            std::optional<Transaction> request;
            auto claimNonce = [&](const QString &nonce) {
                if (!nonces_.claim(nonce, now))
                    return false;
                if (session && !reads) {
                    lock.lock();
                    request.emplace(db_);
                }
                return true;
            };
            auto finish = [&](Reply r) {
                if (request)
                    request->commit();
                return r;
            };

            OpenedEnvelope opened =
                openEnvelope(raw, settings_.secret, now, settings_.timestampWindow, claimNonce);
            if (opened.status != status::kOk)
                return finish(Reply::refuse(opened.status, opened.msg));
            if (!entry)
                return Reply::refuse(status::kUnknownAction, QStringLiteral("不支持的请求."));

            // Ends when the request does.
            Database *reader = reads ? &readers_.forThisThread() : nullptr;
            std::optional<Snapshot> snapshot;
            if (reader)
                snapshot.emplace(*reader);
            Database &store = reader ? *reader : db_;

            ActionContext ctx{store,    sessions_,     settings_,    now,
                              clientIp, captchaCookie, std::nullopt, &logins_};
            if (!session)
                return entry->handler(ctx, opened.body);

            auto agentId = sessions_.resume(opened.body.getText(QStringLiteral("token")), now,
                                            reader ? &store : nullptr);
            if (!agentId)
                return finish(sessionExpired());
            Agent agent{*agentId, QString(), std::nullopt};
            bool locked = false;
            {
                Query q(store, "SELECT userName, parentId, state FROM agents WHERE id = ?");
                q.bindAll(*agentId);
                if (!q.next())
                    return finish(sessionExpired());
                locked = q.int64(2) != 0;
                agent.userName = q.text(0);
                if (!q.isNull(1))
                    agent.parentId = q.int64(1);
            }
            if (locked) {
                sessions_.closeAllOf(*agentId);
                return finish(Reply::refuse(status::kSessionExpired,
                                            QStringLiteral("账号已被锁定,请联系上级代理.")));
            }
            // A body naming another account than the token's is not this session's.
            if (opened.body.exists(QStringLiteral("user")) &&
                opened.body.getText(QStringLiteral("user")) != agent.userName)
                return finish(sessionExpired());
            ctx.agent = agent;
            if (entry->rules.power && !hasPower(ctx, *entry->rules.power))
                return finish(missingPower());
            if (reads)
                return entry->handler(ctx, opened.body);

            // The action's own changes are undone when it fails; the nonce stays spent.
            Reply result;
            try {
                Transaction actionChanges(db_);
                result = entry->handler(ctx, opened.body);
                actionChanges.commit();
            } catch (...) {
                request->commit();
                throw;
            }
            return finish(std::move(result));
        } catch (const std::exception &e) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(action.left(64)), e.what());
            return Reply::refuse(status::kInternal, QStringLiteral("服务器内部错误,请稍后再试."));
        }
    }();
    logRequest(clientIp, action, reply.status);
    return reply.toJson();
}

ServiceCore::Captcha ServiceCore::newCaptcha(const QString &captchaCookie, const QString &clientIp)
{
    const std::int64_t now = unixNow();
    Captcha captcha;
    // Only a cookie the service issued (and still remembers) names a browser session.
    captcha.cookie = sessions_.isCaptchaSession(captchaCookie, now) ? captchaCookie : randomHex(16);
    const QString answer =
        settings_.fixedCaptcha.isEmpty() ? randomText(4, kCaptchaAlphabet) : settings_.fixedCaptcha;
    sessions_.putCaptcha(captcha.cookie, answer, clientIp, now);
    captcha.png = renderCaptchaPng(answer);
    return captcha;
}

} // namespace service
