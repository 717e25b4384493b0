#pragma once
// Random values, password hashes and digests, all from libsodium.

#include <QByteArray>
#include <QString>

namespace service {

// Must run once before any other call here; false when libsodium cannot start.
bool initSecrets();

// 2 * bytes lower-case hex digits from the system's secure random source.
QString randomHex(int bytes);
// A random text of count characters drawn uniformly from alphabet.
QString randomText(int count, const QString &alphabet);

// crypto_pwhash_str: salted, memory-hard; empty on failure (out of memory). Hashing and
// checking wait for one of a few slots: only that many run at once, whatever the load.
QString hashPassword(const QString &password);
bool verifyPassword(const QString &storedHash, const QString &password);

// Hex BLAKE2b digest of a session token, so the database never holds live tokens.
QString tokenDigest(const QString &token);

bool equalConstantTime(const QByteArray &a, const QByteArray &b);

} // namespace service
