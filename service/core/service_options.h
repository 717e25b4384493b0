#pragma once
// Command line of orvandel-service.

#include "core/client_address.h"

#include <QString>

#include <chrono>
#include <cstdint>
#include <optional>

namespace service {

struct ServiceOptions
{
    QString host = QStringLiteral("127.0.0.1");
    int port = 8790; // 0: any free port (the chosen one is printed)
    QString databasePath;
    QString secretFile;
    bool seedDemo = false;
    QString fixedCaptcha;                           // tests only: every captcha shows this answer
    std::optional<std::int64_t> sessionIdleSeconds; // default: the "sessionIdleSeconds" setting
    // The time a request's line and headers may take in all (default 5 s); short in tests.
    std::optional<std::chrono::milliseconds> headerDeadline;
    // Peers whose X-Forwarded-For names the client ("ADDRESS" or "ADDRESS/PREFIX").
    TrustedProxies trustedProxies;
    bool listActions = false; // print the registered actions and exit; needs no other option
};

// Parses argv; on failure returns nothing and puts a message (or the usage text) in error.
std::optional<ServiceOptions> parseOptions(int argc, char **argv, QString *error);

QString usageText();

} // namespace service
