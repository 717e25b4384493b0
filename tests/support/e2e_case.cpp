/*
 * Brings up service, relay and logged-in client in that order, leaving the reason in startError_
 * if the service or the login fails, and clears what a case left open.
 */
#include "support/e2e_case.h"

#include "shell/layers.h"
#include "shell/settings.h"
#include "support/client_driver.h"
#include "toolkit/element.h"

#include <QTest>

namespace driver {

bool E2eCase::startRelayedClient(const QString &screenshotPrefix, QSize size)
{
    if (!service.start()) {
        startError_ = QStringLiteral("service: ") + service.error();
        return false;
    }
    setScreenshotPrefix(screenshotPrefix);
    configureClient(service, dir);
    relay = std::make_unique<ServiceRelay>(service);
    relay->routeClient();
    if (!startLoggedInClient(service, dir, size)) {
        startError_ = QStringLiteral("the client did not log in");
        return false;
    }
    token = session().token;
    return true;
}

void E2eCase::endCase()
{
    // Comes before the wait below, since a request still held could keep the loading layer up
    // until that wait times out.
    if (relay)
        relay->release();
    if (QWidget *sure = confirmLayer())
        destroyElement(sure);
    QTRY_VERIFY(!isLoading());
}

} // namespace driver
