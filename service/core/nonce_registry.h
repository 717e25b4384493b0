#pragma once
// Remembers every nonce for as long as a request carrying it could still pass
// the timestamp check; a nonce seen again in that time is a replay.

#include <QString>

#include <cstdint>

namespace service {

class Database;

class NonceRegistry
{
  public:
    NonceRegistry(Database &db, std::int64_t windowSeconds) : db_(db), window_(windowSeconds) {}

    // Records the nonce; false when it was already seen within the window.
    bool claim(const QString &nonce, std::int64_t now);

  private:
    Database &db_;
    std::int64_t window_;
    std::int64_t nextPrune_ = 0;
};

} // namespace service
