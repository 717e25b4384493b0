#pragma once
// Failed logins per account and per address, with a back-off that grows with each failure once
// the free attempts are used up. Unknown and existing accounts are counted alike, so the refusal
// tells nothing about which names exist. An account's back-off holds every attempt on it; an
// address's only slows wrong ones (the login decides), since many agents may share an address
// and a stranger's failures must not lock them out. Kept in memory: a restart forgets it.

#include <QHash>
#include <QString>

#include <cstdint>
#include <mutex>

namespace service {

struct ThrottlePolicy
{
    int freeAccountFailures = 5;  // the next attempt waits
    int freeAddressFailures = 30; // many agents may share one office address
    std::int64_t firstWait = 30;  // seconds after the last failure; doubles with each further one
    std::int64_t longestWait = 900;
    std::int64_t forgetAfter = 3600; // a record untouched this long is dropped
    int maxRecords = 100000;         // older records are dropped beyond this many
};

class LoginThrottle
{
  public:
    explicit LoginThrottle(ThrottlePolicy policy = {}) : policy_(policy) {}

    // Seconds before the account (by name) may try again; 0: now.
    std::int64_t accountWait(const QString &user, std::int64_t now);
    // Seconds the address is backing off for; 0: none.
    std::int64_t addressWait(const QString &address, std::int64_t now);
    // A wrong password (or unknown account) for user from address.
    void failed(const QString &user, const QString &address, std::int64_t now);
    // A wrong captcha answer: counts for the address only.
    void failedCaptcha(const QString &address, std::int64_t now);
    // A good login clears the account's failures.
    void succeeded(const QString &user);

  private:
    struct Record
    {
        int failures = 0;
        std::int64_t lastFailure = 0;
    };
    std::int64_t waitOf(const Record &record, int freeFailures, std::int64_t now) const;
    void count(QHash<QString, Record> &records, const QString &key, std::int64_t now);

    ThrottlePolicy policy_;
    std::mutex mutex_;
    QHash<QString, Record> accounts_;
    QHash<QString, Record> addresses_;
};

} // namespace service
