#include "support/client_driver.h"

#include "app/startup.h"
#include "net/request_dispatcher.h"
#include "service_harness.h"
#include "shell/external_links.h"
#include "shell/layers.h"
#include "shell/routes.h"
#include "shell/settings.h"
#include "toolkit/element.h"
#include "toolkit/element_layout.h"
#include "toolkit/names.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace driver {

void configureClient(const servicetest::ServiceUnderTest &service, const QTemporaryDir &dir)
{
    qputenv("ORVANDEL_BASE_URL",
            QStringLiteral("http://127.0.0.1:%1/").arg(service.port()).toUtf8());
    qputenv("ORVANDEL_SECRET", service.secret());
    // The protection key lives in the user's config folder: a fresh one per test run.
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
    setAddressOpener([](const QUrl &) {}); // never start a browser from a test
}

namespace {

bool openClient(const QTemporaryDir &dir, QSize size)
{
    if (!openMainWindow(QApplication::arguments()))
        return false;
    mainWindow()->resize(size);
    // The remembered login of this test, not the one beside the test program.
    GlobalSettings s = settings();
    s.configPath = dir.filePath(QStringLiteral("config.ini"));
    // No look for new shop orders in the background unless a test asks for it (setOrderPoll):
    // the requests a test counts are its own.
    s.orderPollSeconds = 0;
    overrideSettings(s);
    return true;
}

} // namespace

bool resizeWindow(QSize size)
{
    mainWindow()->resize(size);
    if (!QTest::qWaitFor([size] { return mainWindow()->size() == size; }))
        return false;
    flushLayouts();
    // A scroll view shows or hides its bars on a queued call after its range changed; the view
    // is laid out again once they are in place.
    QCoreApplication::processEvents();
    flushLayouts();
    return true;
}

void setOrderPoll(int seconds)
{
    GlobalSettings s = settings();
    s.orderPollSeconds = seconds;
    overrideSettings(s);
}

bool startClient(const QTemporaryDir &dir, QSize size)
{
    return openClient(dir, size) && navigate(QStringLiteral("main"), QStringLiteral("login"));
}

bool startLoggedInClient(const servicetest::ServiceUnderTest &service, const QTemporaryDir &dir,
                         QSize size)
{
    servicetest::ServiceClient agent(service);
    if (!agent.logIn(service.demoUser(), service.demoPassword()) || !openClient(dir, size) ||
        !QTest::qWaitForWindowExposed(mainWindow()) ||
        !QTest::qWaitFor([] { return !isLoading(); }))
        return false;
    // The frame's home page asks for its figures first.
    session().user = agent.user;
    session().token = agent.token;
    session().power = agent.power; // the menu shows what the powers allow
    // After the figures the home page reads its charts and counts in the background; a test
    // starts once they are in.
    return navigate(QStringLiteral("main"), QStringLiteral("back")) &&
           QTest::qWaitFor([] { return !isLoading(); }) && settleRequests() && settleRequests();
}

void stopClient()
{
    closeMainWindow();
}

QStringList menuCaptions()
{
    QStringList captions;
    for (QWidget *entry : childElements(elementByName(QStringLiteral("@back:menuPart"))))
        captions << elementText(entry);
    return captions;
}

QAbstractButton *menuEntry(const QString &caption)
{
    for (QWidget *entry : childElements(elementByName(QStringLiteral("@back:menuPart"))))
        if (elementText(entry) == caption)
            return qobject_cast<QAbstractButton *>(entry);
    return nullptr;
}

QStringList popupCaptions()
{
    QStringList captions;
    for (QWidget *item : childElements(elementByName(QStringLiteral("@layerMore:div"))))
        if (!item->isHidden())
            captions << elementText(item);
    return captions;
}

QAbstractButton *popupItem(const QString &caption)
{
    for (QWidget *item : childElements(elementByName(QStringLiteral("@layerMore:div"))))
        if (!item->isHidden() && elementText(item) == caption)
            return qobject_cast<QAbstractButton *>(item);
    return nullptr;
}

int signedRequests(const servicetest::ServiceUnderTest &service)
{
    // The service journals each nonce it accepts: one line each after a generation number.
    int count = 0;
    for (const char *slot : {"-nonces-0", "-nonces-1"}) {
        QFile journal(service.databasePath() + QLatin1String(slot));
        if (!journal.open(QIODevice::ReadOnly))
            continue;
        const qsizetype lines = journal.readAll().count('\n');
        count += int(std::max<qsizetype>(0, lines - 1));
    }
    return count;
}

bool settleRequests(int timeoutMs)
{
    // A finished transfer has queued its reply for the UI thread before it stops counting.
    const bool settled = QTest::qWaitFor(
        [] { return RequestDispatcher::instance()->transfersRunning() == 0; }, timeoutMs);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    return settled;
}

} // namespace driver
