// orvandel-service: the stand-in back-office service. See usageText() for the
// command line; it prints where it listens and, when seeding, the demo login.

#include "core/action.h"
#include "core/database.h"
#include "core/http_front.h"
#include "core/reader_pool.h"
#include "core/secrets.h"
#include "core/service_core.h"
#include "core/service_options.h"
#include "core/store_setup.h"

#include <QFile>
#include <QFileDevice>
#include <QGuiApplication>

#include <csignal>
#include <cstdio>
#include <pthread.h>
#include <thread>

using namespace service;

namespace {

// Reports a fatal start-up problem on stderr and hands back exit status 1, so main can end with
// "return fail(...)".
int fail(const QString &message)
{
    std::fprintf(stderr, "orvandel-service: %s\n", qPrintable(message));
    return 1;
}

// The bytes are trimmed, so a newline an editor leaves at the end is not part of the secret, and a
// file holding only white space counts as empty. On failure the reason goes to *error and nothing
// is returned.
std::optional<QByteArray> readSecret(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read the secret file %1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    QByteArray secret = file.readAll().trimmed();
    if (secret.isEmpty()) {
        *error = QStringLiteral("the secret file %1 is empty").arg(path);
        return std::nullopt;
    }
    // Loose permissions only earn a warning; the secret is still used.
    if (file.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther))
        std::fprintf(stderr, "orvandel-service: warning: %s is readable by other users\n",
                     qPrintable(path));
    return secret;
}

// One line per action, by name: "name access [power]", e.g. "getAppOnlineList session online".
void printActions()
{
    const ActionRegistry &registry = ActionRegistry::instance();
    for (const QString &name : registry.names()) {
        // find() is dereferenced unchecked because the name has just come from the same registry.
        const ActionRules &rules = registry.find(name)->rules;
        std::printf("%s %s%s%s\n", qPrintable(name),
                    rules.access == Access::Session ? "session" : "public", rules.power ? " " : "",
                    rules.power ? powerKey(*rules.power) : "");
    }
}

} // namespace

int main(int argc, char **argv)
{
    QString error;
    auto options = parseOptions(argc, argv, &error);
    if (!options) {
        // parseOptions also returns nothing for a help request, with the text to print in error.
        // Help goes to stdout with status 0, a bad command line to stderr with status 2.
        const bool help =
            argc > 1 && (qstrcmp(argv[1], "--help") == 0 || qstrcmp(argv[1], "-h") == 0);
        std::fprintf(help ? stdout : stderr, "%s", qPrintable(error));
        return help ? 0 : 2;
    }
    // Answered before the secret and the database are touched, so listing needs neither.
    if (options->listActions) {
        printActions();
        return 0;
    }

    // Signals are taken by one waiting thread; every other thread keeps them blocked.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    for (int s : {SIGINT, SIGTERM, SIGHUP, SIGUSR1})
        sigaddset(&stopSignals, s);
    // Must come before the first thread starts: a new thread inherits the mask of its creator, and
    // a thread left unblocked could take SIGTERM's default action and kill the process instead of
    // leaving it to sigwait.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    // Captcha text is drawn with Qt's fonts, which want a GUI application; the
    // service shows no window, so it never needs a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    if (!initSecrets())
        return fail(QStringLiteral("libsodium failed to start"));
    auto secret = readSecret(options->secretFile, &error);
    if (!secret)
        return fail(error);

    std::unique_ptr<Database> db;
    try {
        db = std::make_unique<Database>(options->databasePath.toStdString());
        // Schema problems are printed and start-up goes on; only an exception ends it.
        for (const QString &problem : applySchema(*db))
            std::fprintf(stderr, "orvandel-service: %s\n", qPrintable(problem));
    } catch (const std::exception &e) {
        return fail(QString::fromUtf8(e.what()));
    }

    std::optional<DemoLogin> demo;
    if (options->seedDemo) {
        try {
            demo = seedDemo(*db, &error);
        } catch (const std::exception &e) {
            error =
                QStringLiteral("loading the demo data failed: %1").arg(QString::fromUtf8(e.what()));
        }
        // Failed seeding is not fatal: the service runs on, and no demo login is printed below.
        if (!demo)
            std::fprintf(stderr, "orvandel-service: %s\n", qPrintable(error));
    }

    ServiceSettings settings;
    settings.secret = *secret;
    settings.fixedCaptcha = options->fixedCaptcha;
    // The command line wins over the settings table. A missing row becomes an empty string,
    // toLongLong gives 0, and the check below turns 0 or less, whatever its source, into 7200
    // seconds.
    settings.sessionIdleSeconds = options->sessionIdleSeconds.value_or(
        db->scalarText("SELECT value FROM settings WHERE key = 'sessionIdleSeconds'")
            .value_or(QString())
            .toLongLong());
    if (settings.sessionIdleSeconds <= 0)
        settings.sessionIdleSeconds = 7200;
    // An in-memory database has no file to put a journal beside. Otherwise "data.db" gets
    // "data.db-nonces".
    if (options->databasePath != QLatin1String(":memory:"))
        settings.nonceJournal = options->databasePath + QStringLiteral("-nonces");
    // Each worker opens its query-only connection at its first read.
    ReaderPool readers(options->databasePath.toStdString());
    // Locals are destroyed in reverse order, so the front goes before the core, and the core
    // before the readers and the database it was given.
    ServiceCore core(*db, readers, settings);
    FrontLimits limits;
    if (options->headerDeadline)
        limits.headerDeadline = *options->headerDeadline;
    limits.trustedProxies = options->trustedProxies;
    HttpFront front(core, limits);
    const int port = front.bind(options->host, options->port);
    if (port < 0)
        return fail(QStringLiteral("cannot listen on %1:%2: the address is in use (is another "
                                   "orvandel-service running there?) or not this machine's")
                        .arg(options->host)
                        .arg(options->port));

    const QString host = options->host;
    if (host != QLatin1String("127.0.0.1") && host != QLatin1String("localhost") &&
        host != QLatin1String("::1"))
        std::fprintf(stderr,
                     "orvandel-service: warning: serving plain HTTP beyond this machine (%s)\n",
                     qPrintable(host));
    std::printf("orvandel-service listening on http://%s:%d/\n", qPrintable(options->host), port);
    if (demo) {
        std::printf("Demo login: user=%s password=%s\n", qPrintable(demo->user),
                    qPrintable(demo->password));
        if (!demo->subAgents.isEmpty())
            std::printf("Other demo accounts (same password): %s\n",
                        qPrintable(demo->subAgents.join(QStringLiteral(", "))));
    }
    // Output to a pipe or file is block-buffered, so without the flush a program waiting for the
    // address might not see it while the service runs.
    std::fflush(stdout);

    std::thread server([&] {
        if (!front.run())
            std::fprintf(stderr, "orvandel-service: serving stopped with an error\n");
        // Queued, because this runs outside the application's thread; a quit posted before exec()
        // starts is still handled once the loop runs.
        QMetaObject::invokeMethod(&app, &QCoreApplication::quit, Qt::QueuedConnection);
    });
    std::thread signalWaiter([&] {
        int received = 0;
        sigwait(&stopSignals, &received);
        front.stop();
    });

    app.exec();
    // Covers an event loop that ended without a signal: run() has to return before the join can.
    front.stop();
    server.join();
    // If serving ended by itself, the waiter is still in sigwait; SIGUSR1 is in its set and wakes
    // it. Both threads must be joined, as destroying a joinable std::thread terminates the
    // process.
    pthread_kill(signalWaiter.native_handle(), SIGUSR1);
    signalWaiter.join();
    return 0;
}
