/*
 * Encrypts short texts for storage with libsodium's secretbox and opens them again, using a key
 * kept in a file. A stored text is the prefix followed by URL-safe base64 of nonce and box.
 * Protecting creates the key file when needed; opening only reads it. Both first make sure the
 * library is there, because the Key class and the random bytes call it without checking.
 */
#include "platform/protection.h"
#include "platform/shared_library.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUuid>
#include <sodium.h>

namespace {

// Tells protected texts from plain ones. If it changed, texts stored earlier would count as plain
// and be returned still encoded.
const QString prefix = QStringLiteral("sbx1:");
constexpr QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// libsodium, opened when the first secret is protected or opened rather than at start-up (only
// its headers are used at build time).
struct Sodium
{
    decltype(&::sodium_init) init = nullptr;
    decltype(&::sodium_memzero) memzero = nullptr;
    decltype(&::randombytes_buf) randomBytes = nullptr;
    decltype(&::crypto_secretbox_easy) secretboxEasy = nullptr;
    decltype(&::crypto_secretbox_open_easy) secretboxOpenEasy = nullptr;
};

// Null when the library cannot be opened or set up: then nothing is protected or opened.
const Sodium *sodium()
{
    // Runs once per process, and a failure is remembered too: after a null result nothing is
    // retried until the program restarts.
    static const Sodium *const library = []() -> const Sodium * {
        SharedLibrary found(QStringLiteral("sodium"), 23);
        Sodium s;
        found.resolve(s.init, "sodium_init");
        found.resolve(s.memzero, "sodium_memzero");
        found.resolve(s.randomBytes, "randombytes_buf");
        found.resolve(s.secretboxEasy, "crypto_secretbox_easy");
        found.resolve(s.secretboxOpenEasy, "crypto_secretbox_open_easy");
        // sodium_init returns 1 when the library was already set up, so only a negative result is
        // a failure.
        if (!found.usable("no password can be remembered") || s.init() < 0)
            return nullptr;
        return new Sodium(s);
    }();
    return library;
}

// The key bytes, wiped when they go out of scope (made only once sodium() is there).
class Key
{
  public:
    Key() { sodium()->memzero(bytes, sizeof bytes); }
    ~Key() { sodium()->memzero(bytes, sizeof bytes); }
    // Not copyable, so the bytes exist in one place and the destructor wipes them all.
    Key(const Key &) = delete;
    Key &operator=(const Key &) = delete;
    unsigned char bytes[crypto_secretbox_KEYBYTES];
};

bool readKey(const QString &path, Key &key)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The file holds the raw key and nothing else, so it must be exactly 32 bytes long; an empty
    // or cut-off file is refused here.
    if (file.size() != qint64(sizeof key.bytes))
        return false;
    const qint64 got = file.read(reinterpret_cast<char *>(key.bytes), sizeof key.bytes);
    // A key readable by others has leaked nothing yet; make sure it stays that way.
    if ((file.permissions() & ~(ownerOnly | QFileDevice::ReadUser | QFileDevice::WriteUser)) != 0)
        file.setPermissions(ownerOnly);
    return got == qint64(sizeof key.bytes);
}

// Writes a fresh key under a temporary name and moves it into place; when another
// process got there first its key wins and is read instead.
bool createKey(const QString &path, Key &key)
{
    const QFileInfo info(path);
    QDir dir = info.dir();
    if (!dir.exists() && !QDir().mkpath(dir.absolutePath()))
        return false;
    QFile::setPermissions(dir.absolutePath(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    sodium()->randomBytes(key.bytes, sizeof key.bytes);
    // The temporary file lies beside the final one, so the rename stays within one directory, and
    // the random id keeps two processes from sharing a name.
    const QString temp = path + QStringLiteral(".") + QUuid::createUuid().toString(QUuid::Id128) +
                         QStringLiteral(".tmp");
    {
        QFile file(temp);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, ownerOnly))
            return false;
        const bool written = file.write(reinterpret_cast<const char *>(key.bytes),
                                        sizeof key.bytes) == qint64(sizeof key.bytes) &&
                             file.flush();
        file.close();
        if (!written) {
            QFile::remove(temp);
            return false;
        }
    }
    // QFile::rename does not replace an existing file. It fails when another process has already
    // put its key there, and that key is then read, so both end up using the same one.
    if (QFile::rename(temp, path))
        return true;
    QFile::remove(temp);
    return readKey(path, key);
}

bool loadOrCreateKey(const QString &path, Key &key)
{
    if (readKey(path, key))
        return true;
    // A key of the wrong size opens nothing; a new one at least protects what comes next.
    if (QFileInfo::exists(path) && QFileInfo(path).size() != qint64(sizeof key.bytes))
        QFile::remove(path);
    // A file of the right size that could not be read is left alone and the call fails; replacing
    // it would make every text protected with it impossible to open.
    return !QFileInfo::exists(path) && createKey(path, key);
}

} // namespace

TextProtector::TextProtector(QString keyFile) : keyFile_(std::move(keyFile)) {}

QString TextProtector::defaultKeyFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/orvandel/protection.key");
}

QString TextProtector::protectedPrefix()
{
    return prefix;
}

bool TextProtector::isProtected(const QString &stored)
{
    return stored.startsWith(prefix);
}

std::optional<QString> TextProtector::protect(const QString &plain) const
{
    if (!sodium())
        return std::nullopt;
    Key key;
    if (!loadOrCreateKey(keyFile_, key))
        return std::nullopt;

    const QByteArray message = plain.toUtf8();
    // Layout: 24 bytes of nonce, 16 of authentication tag, then the message. "abc" gives 43 bytes,
    // which is 58 base64 characters and 63 with the prefix.
    QByteArray sealed(qsizetype(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) +
                          message.size(),
                      Qt::Uninitialized);
    auto *nonce = reinterpret_cast<unsigned char *>(sealed.data());
    // A nonce must not repeat under one key, so each call draws a new one; the same text therefore
    // looks different every time it is protected.
    sodium()->randomBytes(nonce, crypto_secretbox_NONCEBYTES);
    sodium()->secretboxEasy(nonce + crypto_secretbox_NONCEBYTES,
                            reinterpret_cast<const unsigned char *>(message.constData()),
                            quint64(message.size()), nonce, key.bytes);
    return prefix + QString::fromLatin1(sealed.toBase64(QByteArray::Base64UrlEncoding |
                                                        QByteArray::OmitTrailingEquals));
}

std::optional<QString> TextProtector::unprotect(const QString &stored) const
{
    // Text without the prefix was stored plain and comes back unchanged, even when the library or
    // the key is missing.
    if (!isProtected(stored))
        return stored;
    if (!sodium())
        return std::nullopt;

    const auto decoded = QByteArray::fromBase64Encoding(
        stored.mid(prefix.size()).toLatin1(),
        QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    const QByteArray &sealed = *decoded;
    // At least 40 bytes are needed, or the message size below would go negative. Exactly 40 is
    // valid and stands for an empty text.
    if (sealed.size() < qsizetype(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES))
        return std::nullopt;

    Key key;
    // Reads the key without creating one, since a new key could not open an existing text.
    if (!readKey(keyFile_, key))
        return std::nullopt;
    const auto *nonce = reinterpret_cast<const unsigned char *>(sealed.constData());
    const qsizetype boxSize = sealed.size() - qsizetype(crypto_secretbox_NONCEBYTES);
    QByteArray message(boxSize - qsizetype(crypto_secretbox_MACBYTES), Qt::Uninitialized);
    // The tag is checked as part of opening, so a wrong key or an altered text ends here with no
    // value instead of garbled characters.
    if (sodium()->secretboxOpenEasy(reinterpret_cast<unsigned char *>(message.data()),
                                    nonce + crypto_secretbox_NONCEBYTES, quint64(boxSize), nonce,
                                    key.bytes) != 0)
        return std::nullopt;
    const QString plain = QString::fromUtf8(message);
    sodium()->memzero(message.data(), size_t(message.size()));
    return plain;
}
