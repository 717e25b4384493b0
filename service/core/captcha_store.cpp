#include "core/captcha_store.h"

namespace service {

bool CaptchaStore::isLive(const Ticket &ticket) const
{
    const auto it = pending_.constFind(ticket.first);
    return it != pending_.constEnd() && it->serial == ticket.second;
}

void CaptchaStore::erase(const QString &cookie)
{
    const auto it = pending_.find(cookie);
    if (it == pending_.end())
        return;
    const QString address = it->address;
    pending_.erase(it);
    const auto queue = byAddress_.find(address);
    if (queue != byAddress_.end() && --queue->live <= 0)
        byAddress_.erase(queue); // what it still holds is stale
}

bool CaptchaStore::dropOldest()
{
    while (!order_.empty()) {
        const Ticket ticket = order_.front();
        order_.pop_front();
        if (isLive(ticket)) {
            erase(ticket.first);
            return true;
        }
    }
    return false;
}

void CaptchaStore::compact(std::deque<Ticket> &tickets, std::size_t live,
                           const QHash<QString, Pending> &pending)
{
    // Replaced and dropped answers leave stale tickets behind; once they outnumber the live ones
    // they are swept out, which keeps each queue within about twice its live answers.
    if (tickets.size() <= 2 * live + 64)
        return;
    std::deque<Ticket> kept;
    for (const Ticket &ticket : tickets) {
        const auto it = pending.constFind(ticket.first);
        if (it != pending.constEnd() && it->serial == ticket.second)
            kept.push_back(ticket);
    }
    tickets.swap(kept);
}

void CaptchaStore::dropExpired(std::int64_t now)
{
    while (!order_.empty()) {
        const Ticket &ticket = order_.front();
        const auto it = pending_.constFind(ticket.first);
        const bool live = it != pending_.constEnd() && it->serial == ticket.second;
        if (live && it->createdAt >= now - limits_.lifetime)
            return; // the oldest live answer is fresh: so are all after it
        const QString cookie = ticket.first;
        order_.pop_front();
        if (live)
            erase(cookie);
    }
}

bool CaptchaStore::isSession(const QString &cookie, std::int64_t now)
{
    if (cookie.isEmpty())
        return false;
    std::lock_guard lock(mutex_);
    const auto it = pending_.constFind(cookie);
    return it != pending_.constEnd() && it->createdAt >= now - limits_.lifetime;
}

void CaptchaStore::put(const QString &cookie, const QString &answer, const QString &address,
                       std::int64_t now)
{
    std::lock_guard lock(mutex_);
    dropExpired(now);
    erase(cookie);
    const std::uint64_t serial = nextSerial_++;
    pending_.insert(cookie, Pending{answer, address, now, serial});
    order_.emplace_back(cookie, serial);
    AddressQueue &queue = byAddress_[address];
    queue.tickets.emplace_back(cookie, serial);
    ++queue.live;
    // Found again each round: erasing an entry may move the others in the hash.
    for (auto it = byAddress_.find(address);
         it != byAddress_.end() && it->live > limits_.perAddress; it = byAddress_.find(address)) {
        const Ticket oldest = it->tickets.front();
        it->tickets.pop_front();
        if (isLive(oldest))
            erase(oldest.first);
    }
    while (pending_.size() > limits_.total && dropOldest()) {
    }
    if (const auto it = byAddress_.find(address); it != byAddress_.end())
        compact(it->tickets, std::size_t(it->live), pending_);
    compact(order_, std::size_t(pending_.size()), pending_);
}

std::optional<QString> CaptchaStore::take(const QString &cookie, std::int64_t now)
{
    if (cookie.isEmpty())
        return std::nullopt;
    std::lock_guard lock(mutex_);
    const auto it = pending_.find(cookie);
    if (it == pending_.end())
        return std::nullopt;
    const QString answer = it->answer;
    it->answer.clear();
    if (it->createdAt < now - limits_.lifetime || answer.isEmpty())
        return std::nullopt;
    return answer;
}

int CaptchaStore::size()
{
    std::lock_guard lock(mutex_);
    return int(pending_.size());
}

} // namespace service
