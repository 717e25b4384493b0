#pragma once
// Agent sessions (opaque random tokens, idle expiry) and captcha answers tied
// to a browser cookie.

#include "core/captcha_store.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace service {

class Database;

class SessionStore
{
  public:
    SessionStore(Database &db, std::int64_t idleSeconds) : db_(db), idle_(idleSeconds) {}

    // A new token for the agent; the store keeps only its digest.
    QString open(std::int64_t agentId, std::int64_t now);
    // The agent of a live token, touching its idle clock; nothing when unknown or idle too long.
    // Given a reader (a query-only connection), a session already used this second is found
    // there, without the write lock; one to touch or drop is read again on the writer.
    std::optional<std::int64_t> resume(const QString &token, std::int64_t now,
                                       Database *reader = nullptr);
    void closeAllOf(std::int64_t agentId);
    // Every session of the agent but the one of keepToken.
    void closeOthersOf(std::int64_t agentId, const QString &keepToken);

    // Captchas: one answer per cookie, replaced by each new image, used at most once. A cookie
    // names a browser session only when the service issued it (an image was drawn for it). Kept
    // in memory, bounded per address and in all (core/captcha_store).
    bool isCaptchaSession(const QString &cookie, std::int64_t now);
    void putCaptcha(const QString &cookie, const QString &answer, const QString &address,
                    std::int64_t now);
    // Removes and returns the answer if it is still fresh.
    std::optional<QString> takeCaptcha(const QString &cookie, std::int64_t now);

    static constexpr std::int64_t kCaptchaLifetime = 300;

  private:
    Database &db_;
    std::int64_t idle_;
    CaptchaStore captchas_{CaptchaLimits{.lifetime = kCaptchaLifetime}};
};

} // namespace service
