#pragma once
// The login page (route "main"/"login", "login.xml"): user name, password and captcha,
// the remembered login of "config.ini", and the version check at opening.
#include <QString>
#include <QWidget>

class ViewPage;

ViewPage &loginView();
QWidget *loginPage(); // the open page, else nullptr

// Downloads a new captcha on a worker through the shared cookie store (the service ties
// the answer to its cookie); the image replaces the old one when it arrives.
void fetchCaptcha();

// The checks of a login, in their order: the first failing message, or empty.
QString loginCheckMessage(const QString &user, const QString &password, const QString &code);
