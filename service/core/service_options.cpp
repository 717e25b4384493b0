/*
 * Turns argv into a ServiceOptions, or into nothing plus a text for the user. The arguments are
 * decoded first, then walked once from left to right: flags that stand alone are handled at the
 * top of the loop, and the other options take the next argument as their value. Values are checked
 * as they are read, and the first mistake ends the parse. Required options are checked after the
 * loop, so the order on the command line does not matter for them.
 */
#include "core/service_options.h"

#include <QStringList>

namespace service {

QString usageText()
{
    return QStringLiteral(
        "usage: orvandel-service --db FILE --secret-file FILE [--listen HOST:PORT] [--seed demo]\n"
        "                        [--fixed-captcha CODE] [--session-idle SECONDS]\n"
        "                        [--header-deadline SECONDS] [--trusted-proxy "
        "ADDRESS[/PREFIX]]...\n"
        "       orvandel-service --list-actions\n"
        "  --listen HOST:PORT    address to serve on (default 127.0.0.1:8790; port 0 picks a free "
        "one)\n"
        "  --db FILE             SQLite database, created when missing\n"
        "  --secret-file FILE    file holding the request-signing secret shared with the client\n"
        "  --seed demo           fill a new database with demo data and print the demo login\n"
        "  --fixed-captcha CODE  every captcha shows CODE (for tests)\n"
        "  --session-idle SECONDS  idle time after which a session expires\n"
        "                        (default: the database setting, 7200)\n"
        "  --header-deadline SECONDS  time a request's line and headers may take in all\n"
        "                        (default 5; fractions allowed)\n"
        "  --trusted-proxy ADDRESS[/PREFIX]  a reverse proxy in front of the service: its\n"
        "                        X-Forwarded-For names the client (repeatable; default none,\n"
        "                        the header is ignored)\n"
        "  --list-actions        print each action with its access and the power it needs, "
        "then exit\n");
}

std::optional<ServiceOptions> parseOptions(int argc, char **argv, QString *error)
{
    ServiceOptions options;
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);

    // Writes through error unconditionally, so the caller must pass a valid pointer.
    auto fail = [&](const QString &message) -> std::optional<ServiceOptions> {
        *error = message + QStringLiteral("\n") + usageText();
        return std::nullopt;
    };

    for (int i = 0; i < args.size(); ++i) {
        const QString &arg = args[i];
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            *error = usageText();
            return std::nullopt;
        }
        // Parsing goes on after this flag, so a bad option behind it still fails.
        if (arg == QLatin1String("--list-actions")) {
            options.listActions = true;
            continue;
        }
        if (i + 1 >= args.size())
            return fail(QStringLiteral("missing value after %1").arg(arg));
        // The value is taken whatever it looks like: --db --help makes --help the database path.
        const QString value = args[++i];
        if (arg == QLatin1String("--listen")) {
            // Splitting at the last colon leaves colons inside the host alone: [::1]:8790 gives
            // [::1] and 8790. A missing host (:8790) or an empty port (localhost:) is refused.
            int colon = value.lastIndexOf(QLatin1Char(':'));
            bool ok = false;
            int port = colon > 0 ? value.mid(colon + 1).toInt(&ok) : 0;
            if (colon <= 0 || !ok || port < 0 || port > 65535)
                return fail(QStringLiteral("--listen wants HOST:PORT, got %1").arg(value));
            options.host = value.left(colon);
            options.port = port;
        } else if (arg == QLatin1String("--db")) {
            options.databasePath = value;
        } else if (arg == QLatin1String("--secret-file")) {
            options.secretFile = value;
        } else if (arg == QLatin1String("--seed")) {
            if (value != QLatin1String("demo"))
                return fail(QStringLiteral("--seed knows only \"demo\""));
            options.seedDemo = true;
        } else if (arg == QLatin1String("--fixed-captcha")) {
            if (value.size() != 4)
                return fail(QStringLiteral("--fixed-captcha wants 4 characters"));
            options.fixedCaptcha = value.toUpper();
        } else if (arg == QLatin1String("--session-idle")) {
            bool ok = false;
            qint64 seconds = value.toLongLong(&ok);
            if (!ok || seconds < 1)
                return fail(QStringLiteral("--session-idle wants a positive number of seconds"));
            options.sessionIdleSeconds = seconds;
        } else if (arg == QLatin1String("--header-deadline")) {
            bool ok = false;
            const double seconds = value.toDouble(&ok);
            if (!ok || seconds < 0.05 || seconds > 600)
                return fail(QStringLiteral("--header-deadline wants seconds, 0.05 to 600"));
            // 2.5 becomes 2500 ms; the cast drops any part below a millisecond, and the lower
            // bound of 0.05 keeps the result at 50 ms or more.
            options.headerDeadline = std::chrono::milliseconds(qint64(seconds * 1000));
        } else if (arg == QLatin1String("--trusted-proxy")) {
            // Repeated uses add up here, while a repeated --db or --listen replaces the earlier
            // value.
            if (!options.trustedProxies.add(value))
                return fail(
                    QStringLiteral("--trusted-proxy wants ADDRESS or ADDRESS/PREFIX, got %1")
                        .arg(value));
        } else {
            return fail(QStringLiteral("unknown option %1").arg(arg));
        }
    }
    // Listing needs neither database nor secret, so it returns before those are demanded.
    if (options.listActions)
        return options;
    // An empty value counts as missing too.
    if (options.databasePath.isEmpty())
        return fail(QStringLiteral("--db is required"));
    if (options.secretFile.isEmpty())
        return fail(QStringLiteral("--secret-file is required"));
    return options;
}

} // namespace service
