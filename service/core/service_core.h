#pragma once
// The service without its HTTP front: turns a posted envelope into a reply and
// hands out captcha images. Safe to call from several threads at once.

#include "core/login_throttle.h"
#include "core/nonce_registry.h"
#include "core/service_settings.h"
#include "core/session_store.h"

#include <QByteArray>
#include <QString>

namespace service {

class Database;
class ReaderPool;

class ServiceCore
{
  public:
    // Read-only session actions run on the readers (on db when there are none).
    ServiceCore(Database &db, ReaderPool &readers, ServiceSettings settings);

    // The reply JSON for POST proxy/<action>.
    QByteArray handleAction(const QString &action, const QByteArray &envelope,
                            const QString &captchaCookie, const QString &clientIp);

    struct Captcha
    {
        QByteArray png;
        QString cookie; // to (re)set on the browser
    };
    // A new captcha for the browser session of the cookie (a new session when the service did
    // not issue that cookie), asked for from clientIp. Painted on the calling thread.
    Captcha newCaptcha(const QString &captchaCookie, const QString &clientIp);

    // The reply for a body the front door did not take (over the size limit, or too slow),
    // logged like any other request.
    QByteArray refuseAtDoor(const QString &action, const QString &clientIp, bool tooLarge);
    static QByteArray tooLargeReply();

    static constexpr const char *kCookieName = "orvandel_sid";

  private:
    Database &db_;
    ReaderPool &readers_;
    ServiceSettings settings_;
    NonceRegistry nonces_;
    SessionStore sessions_;
    LoginThrottle logins_;
};

std::int64_t unixNow();

// One line on stderr per request: "IP action -> status" (never bodies, tokens or the secret).
void logRequest(const QString &clientIp, const QString &action, int status);

} // namespace service
