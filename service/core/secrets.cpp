#include "core/secrets.h"

#include <sodium.h>

#include <algorithm>
#include <semaphore>
#include <thread>

namespace service {

bool initSecrets()
{
    return sodium_init() >= 0;
}

QString randomHex(int bytes)
{
    QByteArray raw(bytes, Qt::Uninitialized);
    randombytes_buf(raw.data(), size_t(raw.size()));
    return QString::fromLatin1(raw.toHex());
}

QString randomText(int count, const QString &alphabet)
{
    QString out;
    out.reserve(count);
    for (int i = 0; i < count; ++i)
        out += alphabet.at(int(randombytes_uniform(uint32_t(alphabet.size()))));
    return out;
}

namespace {

// A password hash takes tens of megabytes and most of a core for a fifth of a second; this many
// run at once and the rest wait their turn, so a flood of logins can neither exhaust memory nor
// take every core from the other requests.
std::counting_semaphore<> &hashingSlots()
{
    static std::counting_semaphore<> queue(
        std::clamp<std::ptrdiff_t>(std::thread::hardware_concurrency() / 2, 1, 4));
    return queue;
}

struct HashingSlot
{
    HashingSlot() { hashingSlots().acquire(); }
    ~HashingSlot() { hashingSlots().release(); }
};

} // namespace

QString hashPassword(const QString &password)
{
    HashingSlot slot;
    QByteArray utf8 = password.toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, utf8.constData(), size_t(utf8.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return {};
    return QString::fromLatin1(hash);
}

bool verifyPassword(const QString &storedHash, const QString &password)
{
    QByteArray hash = storedHash.toLatin1();
    QByteArray utf8 = password.toUtf8();
    if (hash.isEmpty() || hash.size() >= crypto_pwhash_STRBYTES)
        return false;
    HashingSlot slot;
    return crypto_pwhash_str_verify(hash.constData(), utf8.constData(), size_t(utf8.size())) == 0;
}

QString tokenDigest(const QString &token)
{
    QByteArray utf8 = token.toUtf8();
    unsigned char digest[crypto_generichash_BYTES];
    crypto_generichash(digest, sizeof digest,
                       reinterpret_cast<const unsigned char *>(utf8.constData()),
                       size_t(utf8.size()), nullptr, 0);
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char *>(digest), sizeof digest).toHex());
}

bool equalConstantTime(const QByteArray &a, const QByteArray &b)
{
    return a.size() == b.size() &&
           sodium_memcmp(a.constData(), b.constData(), size_t(a.size())) == 0;
}

} // namespace service
