/*
 * Keeps agent sessions as rows keyed by the token's digest, and passes captcha calls on to an
 * in-memory store. Session writes go through db_ under its mutex. ServiceCore::handleAction may
 * already hold that mutex when it calls resume or closeAllOf, so the locking relies on a mutex its
 * owner can take again.
 */
#include "core/session_store.h"

#include "core/database.h"
#include "core/secrets.h"

namespace service {

QString SessionStore::open(std::int64_t agentId, std::int64_t now)
{
    std::lock_guard lock(db_.mutex());
    // Opening a session also clears expired rows of all agents: with idle_ 1800 and now 10000,
    // rows last used before 8200 go.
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
        // A row already stamped with this second needs no write. Any other is read again on the
        // writer, as it may have changed since the reader's snapshot.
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
    // Strict as in open: a session idle for exactly idle_ seconds still lives.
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
    // The table holds digests, so the kept token is hashed to compare; one matching no row spares
    // nothing.
    db_.execute("DELETE FROM agent_sessions WHERE agentId = ? AND token_hash <> ?", agentId,
                tokenDigest(keepToken));
}

// Captcha calls take no database mutex here, so they do not wait for a writer.
bool SessionStore::isCaptchaSession(const QString &cookie, std::int64_t now)
{
    return captchas_.isSession(cookie, now);
}

void SessionStore::putCaptcha(const QString &cookie, const QString &answer, const QString &address,
                              std::int64_t now)
{
    captchas_.put(cookie, answer, address, now);
}

std::optional<QString> SessionStore::takeCaptcha(const QString &cookie, std::int64_t now)
{
    return captchas_.take(cookie, now);
}

} // namespace service
