#pragma once
// The client against a running orvandel-service for end-to-end tests: starting it (at the login
// page or already logged in), the menus as the user sees them, and the signed requests the
// service took.
#include "support/screenshot.h"
#include "support/toast.h"
#include "support/widget_driver.h"

#include <QAbstractButton>
#include <QSize>
#include <QString>
#include <QStringList>

class QTemporaryDir;
namespace servicetest {
class ServiceUnderTest;
}

namespace driver {

// Points the client at the service (environment of the deployment settings) and keeps its
// per-user files (key, config.ini) in dir. Call before opening the main window.
void configureClient(const servicetest::ServiceUnderTest &service, const QTemporaryDir &dir);
// Opens the main window at size and the login page with config.ini in dir ("restart").
bool startClient(const QTemporaryDir &dir, QSize size = {1024, 768});
// Opens the main window at size with the demo agent's session (user, token, powers) in place, on
// the back-office frame once its home page has its figures.
bool startLoggedInClient(const servicetest::ServiceUnderTest &service, const QTemporaryDir &dir,
                         QSize size = {1024, 768});
void stopClient();
// Resizes the main window and waits until its pages are laid out at the new size, scroll bars
// shown or hidden; false when the window did not take the size.
bool resizeWindow(QSize size);
// How often the back-office frame opened next looks for new shop orders (0, the tests' default:
// never).
void setOrderPoll(int seconds);

// Menu entries of the back-office frame, top to bottom, and one by caption.
QStringList menuCaptions();
QAbstractButton *menuEntry(const QString &caption);
// Buttons of the open more-actions popup that are shown.
QStringList popupCaptions();
QAbstractButton *popupItem(const QString &caption);

// Signed requests the service has accepted so far (its nonce register).
int signedRequests(const servicetest::ServiceUnderTest &service);

// Waits until none of the client's requests is in flight and each reply has been handled on the
// UI thread: a request a click sent has reached the service (or the relay) by then, and what its
// reply shows is shown. The way to see that a click sent nothing, or that a reply showed nothing.
bool settleRequests(int timeoutMs = 10000);

} // namespace driver
