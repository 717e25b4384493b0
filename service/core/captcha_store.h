#pragma once
// Pending captcha answers, in memory and bounded: each browser session (cookie) has at most one
// answer, each address at most perAddress sessions and the store at most total; beyond either
// bound the oldest go first, so a flood of images costs a fixed amount of memory and no
// database write, and only the flooding address loses its own pending answers. An answer is
// good for one attempt within its lifetime; the session stays known until it ages out, so the
// next image keeps the cookie.

#include <QHash>
#include <QString>

#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <utility>

namespace service {

struct CaptchaLimits
{
    std::int64_t lifetime = 300; // seconds
    int perAddress = 64;
    int total = 50000;
};

class CaptchaStore
{
  public:
    explicit CaptchaStore(CaptchaLimits limits = {}) : limits_(limits) {}

    // The cookie names a session whose image the store still remembers.
    bool isSession(const QString &cookie, std::int64_t now);
    // A new answer for the session (replacing its last one), drawn for address.
    void put(const QString &cookie, const QString &answer, const QString &address,
             std::int64_t now);
    // The session's answer if it is fresh and unused; spent by this call either way.
    std::optional<QString> take(const QString &cookie, std::int64_t now);
    int size();

  private:
    struct Pending
    {
        QString answer;
        QString address;
        std::int64_t createdAt = 0;
        std::uint64_t serial = 0; // tells the live queue entry from those of replaced answers
    };
    using Ticket = std::pair<QString, std::uint64_t>; // cookie, serial
    struct AddressQueue
    {
        std::deque<Ticket> tickets; // oldest first; some may be stale
        int live = 0;
    };

    bool isLive(const Ticket &ticket) const;
    void erase(const QString &cookie);
    // Drops the oldest live answer of the store; false when it holds none.
    bool dropOldest();
    // Sweeps the stale tickets out of a queue of live answers once they outnumber them.
    static void compact(std::deque<Ticket> &tickets, std::size_t live,
                        const QHash<QString, Pending> &pending);
    void dropExpired(std::int64_t now);

    CaptchaLimits limits_;
    std::mutex mutex_;
    std::uint64_t nextSerial_ = 1;
    QHash<QString, Pending> pending_;
    std::deque<Ticket> order_; // every answer, oldest first; some may be stale
    QHash<QString, AddressQueue> byAddress_;
};

} // namespace service
