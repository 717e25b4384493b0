#pragma once
// The main menu behind the main window's settings button "@main:mainSet": "检测版本",
// "关于我们" and, while an agent is logged in, "退出登录", shown in the more-actions popup.
#include <QString>
#include <QWidget>

// Opens the menu at "@main:mainSet" (its click handler).
void showMainMenu();

// Click handler of "@main:mainSet" and of the menu's items.
void mainMenuClick(QWidget *element);

// Asks the service for the current client version ("getClientInfo", no loading layer):
// another version opens the update notice, the same one says so.
void checkVersion();

// What the two version checks do with "data.ver" and "data.data": true when the
// notice was opened. The login page's check stays silent when nothing is newer.
bool offerUpdate(const QString &serviceVersion, const QString &releaseText, bool sayWhenCurrent);

// The menu's captions for the session as it is now.
QString mainMenuItems();
