#pragma once
// What the running service was started with; read-only while it serves.

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace service {

struct ServiceSettings
{
    QByteArray secret;                  // request-signing secret (never logged)
    std::int64_t timestampWindow = 300; // seconds either way
    std::int64_t sessionIdleSeconds = 1800;
    QString fixedCaptcha; // empty: random answers
    qsizetype maxBodyBytes = 1024 * 1024;
    QString nonceJournal; // the nonce files' common name (NonceRegistry); empty: memory only
};

} // namespace service
