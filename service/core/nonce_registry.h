#pragma once
// Remembers every nonce for as long as a request carrying it could still pass the timestamp
// check; a nonce seen again in that time is a replay.
//
// Nonces live in memory and in two journal files beside the database, one per generation of
// 2 x window + 1 seconds (the generation's number, then one nonce a line). Each new nonce is
// appended before its request runs, so a restart, even after a kill, still refuses it; a
// generation two behind the current one is dropped whole. Unlike a database row this costs one
// small append and holds no database lock.

#include <QSet>
#include <QString>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace service {

class NonceRegistry
{
  public:
    // journalBase: the files are journalBase + "-0" and "-1"; empty keeps nonces in memory only.
    NonceRegistry(const std::string &journalBase, std::int64_t windowSeconds);
    ~NonceRegistry();
    NonceRegistry(const NonceRegistry &) = delete;
    NonceRegistry &operator=(const NonceRegistry &) = delete;

    // Records the nonce; false when it was already seen within the window. Throws when the
    // journal cannot be written (the request then fails rather than run unrecorded).
    bool claim(const QString &nonce, std::int64_t now);

  private:
    // A journal's open file, closed when the last append to it is done: a new generation may
    // replace it while another request still writes its nonce there.
    struct Journal
    {
        explicit Journal(int fd) : fd(fd) {}
        ~Journal();
        Journal(const Journal &) = delete;
        Journal &operator=(const Journal &) = delete;
        const int fd;
    };
    struct Generation
    {
        std::int64_t number = -1; // -1: empty
        QSet<QString> seen;
        std::shared_ptr<const Journal> journal; // null: cannot be written (or in memory only)
    };

    void load(int slot);
    void begin(int slot, std::int64_t number);

    std::string journalBase_;
    std::int64_t length_;
    std::mutex mutex_; // the sets and the journals, never held while a nonce is written
    Generation generations_[2];
};

} // namespace service
