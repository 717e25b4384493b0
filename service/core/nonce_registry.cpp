#include "core/nonce_registry.h"

#include <QByteArray>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>

namespace service {

NonceRegistry::NonceRegistry(const std::string &journalBase, std::int64_t windowSeconds)
    : journalBase_(journalBase), length_(2 * windowSeconds + 1)
{
    if (!journalBase_.empty())
        for (int slot = 0; slot < 2; ++slot)
            load(slot);
}

NonceRegistry::~NonceRegistry() = default;

NonceRegistry::Journal::~Journal()
{
    ::close(fd);
}

void NonceRegistry::load(int slot)
{
    const std::string path = journalBase_ + "-" + std::to_string(slot);
    Generation &generation = generations_[slot];
    QFile file(QString::fromStdString(path));
    if (file.open(QIODevice::ReadOnly)) {
        bool ok = false;
        generation.number = file.readLine().trimmed().toLongLong(&ok);
        if (!ok)
            generation.number = -1;
        while (ok && !file.atEnd()) {
            const QByteArray nonce = file.readLine().trimmed();
            if (!nonce.isEmpty())
                generation.seen.insert(QString::fromLatin1(nonce));
        }
    }
    if (generation.number < 0)
        return;
    // Kept even when the file cannot be written to any more: claim() then refuses to go on.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd >= 0)
        ::fchmod(fd, 0600);
    if (fd >= 0)
        generation.journal = std::make_shared<const Journal>(fd);
}

void NonceRegistry::begin(int slot, std::int64_t number)
{
    Generation &generation = generations_[slot];
    generation.number = number;
    generation.seen.clear();
    if (journalBase_.empty())
        return;
    generation.journal.reset();
    // The new file is written aside and renamed over the old one: an append still under way to
    // the old one (of a nonce as old as the generation dropped) goes to the old file, never in
    // front of the new one's header.
    const std::string path = journalBase_ + "-" + std::to_string(slot);
    const std::string fresh = path + ".new";
    const int fd = ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        throw std::runtime_error("cannot create the nonce journal " + path);
    auto journal = std::make_shared<const Journal>(fd);
    ::fchmod(fd, 0600);
    const std::string header = std::to_string(number) + "\n";
    if (::write(fd, header.data(), header.size()) != ssize_t(header.size()) ||
        ::rename(fresh.c_str(), path.c_str()) != 0)
        throw std::runtime_error("cannot write the nonce journal " + path);
    generation.journal = std::move(journal);
}

bool NonceRegistry::claim(const QString &nonce, std::int64_t now)
{
    const std::int64_t number = now / length_;
    const int slot = int(number % 2);
    std::shared_ptr<const Journal> journal;
    {
        std::lock_guard lock(mutex_);
        // A generation starts over its slot's older one (a clock set back keeps the newer).
        // The other slot counts only while it is the one just before: a nonce of an older one
        // was seen more than a whole generation, so more than twice the window, ago.
        if (generations_[slot].number < number)
            begin(slot, number);
        Generation &other = generations_[1 - slot];
        if (other.number >= 0 && other.number < number - 1)
            other.seen.clear();
        if (generations_[0].seen.contains(nonce) || generations_[1].seen.contains(nonce))
            return false;
        Generation &current = generations_[slot];
        if (!journalBase_.empty() && !current.journal)
            throw std::runtime_error("cannot write the nonce journal " + journalBase_);
        // Taken from here on: a replay arriving while the line is written is refused.
        current.seen.insert(nonce);
        journal = current.journal;
    }
    // The append runs beside other requests' (an O_APPEND write of one line lands whole), and
    // the request runs only once its nonce is in the file.
    if (journal) {
        const QByteArray line = nonce.toLatin1() + '\n';
        if (::write(journal->fd, line.constData(), size_t(line.size())) != line.size())
            throw std::runtime_error("cannot write the nonce journal " + journalBase_);
    }
    return true;
}

} // namespace service
