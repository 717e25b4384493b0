#include "core/session_store.h"

#include "core/database.h"
#include "core/secrets.h"

namespace service {

QString SessionStore::open(std::int64_t agentId, std::int64_t now)
{
    std::lock_guard lock(db_.mutex());
    db_.execute("DELETE FROM agent_sessions WHERE lastUsed < ?", now - idle_);
    QString token = randomHex(32);
    db_.execute(
        "INSERT INTO agent_sessions (token_hash, agentId, createdAt, lastUsed) VALUES (?, ?, ?, ?)",
        tokenDigest(token), agentId, now, now);
    return token;
}

std::optional<std::int64_t> SessionStore::resume(const QString &token, std::int64_t now,
                                                 Database *reader)
{
    if (token.isEmpty() || token.size() > 128)
        return std::nullopt;
    const QString digest = tokenDigest(token);
    if (reader) {
        Query q(*reader, "SELECT agentId, lastUsed FROM agent_sessions WHERE token_hash = ?");
        q.bindAll(digest);
        if (!q.next())
            return std::nullopt;
        if (q.int64(1) == now)
            return q.int64(0);
    }
    std::lock_guard lock(db_.mutex());
    std::int64_t agentId = 0;
    std::int64_t lastUsed = 0;
    {
        Query q(db_, "SELECT agentId, lastUsed FROM agent_sessions WHERE token_hash = ?");
        q.bindAll(digest);
        if (!q.next())
            return std::nullopt;
        agentId = q.int64(0);
        lastUsed = q.int64(1);
    }
    if (lastUsed < now - idle_) {
        db_.execute("DELETE FROM agent_sessions WHERE token_hash = ?", digest);
        return std::nullopt;
    }
    if (lastUsed != now)
        db_.execute("UPDATE agent_sessions SET lastUsed = ? WHERE token_hash = ?", now, digest);
    return agentId;
}

void SessionStore::closeAllOf(std::int64_t agentId)
{
    std::lock_guard lock(db_.mutex());
    db_.execute("DELETE FROM agent_sessions WHERE agentId = ?", agentId);
}

void SessionStore::closeOthersOf(std::int64_t agentId, const QString &keepToken)
{
    std::lock_guard lock(db_.mutex());
    db_.execute("DELETE FROM agent_sessions WHERE agentId = ? AND token_hash <> ?", agentId,
                tokenDigest(keepToken));
}

bool SessionStore::isCaptchaSession(const QString &cookie, std::int64_t now)
{
    if (cookie.isEmpty())
        return false;
    std::lock_guard lock(db_.mutex());
    return db_
        .scalarInt("SELECT 1 FROM captchas WHERE cookie = ? AND createdAt >= ?", cookie,
                   now - kCaptchaLifetime)
        .has_value();
}

void SessionStore::putCaptcha(const QString &cookie, const QString &answer, std::int64_t now)
{
    std::lock_guard lock(db_.mutex());
    if (now >= nextCaptchaPrune_) {
        db_.execute("DELETE FROM captchas WHERE createdAt < ?", now - kCaptchaLifetime);
        nextCaptchaPrune_ = now + 10;
    }
    db_.execute("INSERT OR REPLACE INTO captchas (cookie, answer, createdAt) VALUES (?, ?, ?)",
                cookie, answer, now);
}

std::optional<QString> SessionStore::takeCaptcha(const QString &cookie, std::int64_t now)
{
    if (cookie.isEmpty())
        return std::nullopt;
    std::lock_guard lock(db_.mutex());
    QString answer;
    std::int64_t createdAt = 0;
    {
        Query q(db_, "SELECT answer, createdAt FROM captchas WHERE cookie = ?");
        q.bindAll(cookie);
        if (!q.next())
            return std::nullopt;
        answer = q.text(0);
        createdAt = q.int64(1);
    }
    // Spent, but the browser session stays known until it ages out, so the next image keeps it.
    db_.execute("UPDATE captchas SET answer = '' WHERE cookie = ?", cookie);
    if (createdAt < now - kCaptchaLifetime || answer.isEmpty())
        return std::nullopt;
    return answer;
}

} // namespace service
