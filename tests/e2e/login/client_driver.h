#pragma once
// Drives the client's real widgets for end-to-end tests: typing, clicking, reading what the
// user sees (toasts, texts), screenshots, and counting the signed requests the service took.
#include <QAbstractButton>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QWidget>

class QTemporaryDir;
namespace servicetest {
class ServiceUnderTest;
}

namespace driver {

// Points the client at the service (environment of the deployment settings) and keeps its
// per-user files (key, config.ini) in dir. Call before opening the main window.
void configureClient(const servicetest::ServiceUnderTest &service, const QTemporaryDir &dir);
// Opens the main window at 1024x768 and the login page with config.ini in dir ("restart").
bool startClient(const QTemporaryDir &dir);
void stopClient();

QWidget *element(const QString &name);
QLineEdit *edit(const QString &name);
QAbstractButton *button(const QString &name);
void type(const QString &editName, const QString &text); // replaces the edit's text by typing
void click(QWidget *widget);
void click(const QString &name);

// The text of the toast being shown, "" when none.
QString toastText();
// Text and icon form of the toast, for checks of the form.
bool toastHasIcon();

// Menu entries of the back-office frame, top to bottom, and one by caption.
QStringList menuCaptions();
QAbstractButton *menuEntry(const QString &caption);
// Buttons of the open more-actions popup that are shown.
QStringList popupCaptions();
QAbstractButton *popupItem(const QString &caption);

// Signed requests the service has accepted so far (its nonce register).
int signedRequests(const servicetest::ServiceUnderTest &service);

void screenshot(const QString &name);

} // namespace driver
