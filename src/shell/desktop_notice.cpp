/*
 * Shows messages through one tray icon, made at the first notice and kept for later ones.
 */
#include "shell/desktop_notice.h"

#include "shell/settings.h"

#include <QApplication>
#include <QPointer>
#include <QSystemTrayIcon>

void notifyDesktop(const QString &text)
{
    if (!QSystemTrayIcon::isSystemTrayAvailable() || !QSystemTrayIcon::supportsMessages())
        return;
    static QPointer<QSystemTrayIcon> tray;
    if (!tray) {
        tray = new QSystemTrayIcon(QApplication::windowIcon(), qApp);
        tray->setToolTip(settings().title);
    }
    // showMessage does nothing while the icon is hidden, so it is shown first.
    tray->show();
    tray->showMessage(settings().title, text);
}
