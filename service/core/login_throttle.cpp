#include "core/login_throttle.h"

#include <algorithm>

namespace service {

std::int64_t LoginThrottle::waitOf(const Record &record, int freeFailures, std::int64_t now) const
{
    if (record.failures < freeFailures)
        return 0;
    // With the default policy the 5th account failure gives 30 s, the 6th 60 s and the 10th 960 s,
    // cut to 900; capping the shift keeps a long run of failures from overflowing it.
    const int doublings = std::min(record.failures - freeFailures, 20);
    const std::int64_t wait = std::min(policy_.firstWait << doublings, policy_.longestWait);
    return std::max<std::int64_t>(0, record.lastFailure + wait - now);
}

std::int64_t LoginThrottle::accountWait(const QString &user, std::int64_t now)
{
    std::lock_guard lock(mutex_);
    const auto it = accounts_.constFind(user.toLower());
    return it == accounts_.constEnd() ? 0 : waitOf(*it, policy_.freeAccountFailures, now);
}

std::int64_t LoginThrottle::addressWait(const QString &address, std::int64_t now)
{
    std::lock_guard lock(mutex_);
    const auto it = addresses_.constFind(address);
    return it == addresses_.constEnd() ? 0 : waitOf(*it, policy_.freeAddressFailures, now);
}

void LoginThrottle::count(QHash<QString, Record> &records, const QString &key, std::int64_t now)
{
    if (records.size() >= policy_.maxRecords) {
        records.removeIf([&](const auto &entry) {
            return entry.value().lastFailure < now - policy_.forgetAfter;
        });
        // A flood of names: keep the records there are (clearing them would free the
        // accounts under attack) and grow no further.
        if (records.size() >= policy_.maxRecords && !records.contains(key))
            return;
    }
    // A new key gets a zeroed record, so its first failure counts as 1.
    Record &record = records[key];
    if (record.lastFailure < now - policy_.forgetAfter)
        record.failures = 0;
    ++record.failures;
    record.lastFailure = now;
}

void LoginThrottle::failed(const QString &user, const QString &address, std::int64_t now)
{
    std::lock_guard lock(mutex_);
    count(accounts_, user.toLower(), now);
    count(addresses_, address, now);
}

void LoginThrottle::failedCaptcha(const QString &address, std::int64_t now)
{
    std::lock_guard lock(mutex_);
    count(addresses_, address, now);
}

void LoginThrottle::succeeded(const QString &user)
{
    std::lock_guard lock(mutex_);
    // The address keeps its count, so one good login does not excuse its failures on other names.
    accounts_.remove(user.toLower());
}

} // namespace service
