#include "core/nonce_registry.h"

#include "core/database.h"

namespace service {

bool NonceRegistry::claim(const QString &nonce, std::int64_t now)
{
    std::lock_guard lock(db_.mutex());
    // A request is accepted while its timestamp lies within the window on either
    // side of now, so a nonce must be remembered for twice the window.
    if (now >= nextPrune_) {
        db_.execute("DELETE FROM seen_nonces WHERE seenAt < ?", now - 2 * window_ - 1);
        nextPrune_ = now + 60;
    }
    return db_.execute("INSERT OR IGNORE INTO seen_nonces (nonce, seenAt) VALUES (?, ?)", nonce,
                       now) == 1;
}

} // namespace service
