#pragma once
// The main menu behind the main window's settings button "@main:mainSet": "检测版本",
// "关于我们" and, while an agent is logged in, "退出登录", shown in the more-actions popup.
#include <QString>
#include <QWidget>

// Opens the menu at "@main:mainSet" (its click handler).
void showMainMenu();

// Click handler of "@main:mainSet" and of the menu's items.
void mainMenuClick(QWidget *element);

// The menu's captions for the session as it is now.
QString mainMenuItems();
