#pragma once
// The last login, remembered in "config.ini" (section "root"): "devCheck" (the state of
// "记住密码"), "devUser" and "devPwd". The password is only ever kept while "记住密码" is
// checked, and then in protected form; an older file's plain password is still read
// and is replaced by the protected form (or erased) at the next login.
#include "platform/protection.h"

#include <QString>

struct RememberedLogin
{
    bool remember = false;
    QString user;
    QString password; // empty unless remember is set
};

class LoginMemory
{
  public:
    explicit LoginMemory(QString iniPath, TextProtector protector = TextProtector());

    RememberedLogin read() const;
    // "记住密码" toggled: writes "devCheck"; turning it off also erases the password.
    void setRemember(bool remember) const;
    // A login request that passed the checks: the user always, the password (protected)
    // only while "记住密码" is checked; otherwise any stored password is erased.
    void saveLogin(const QString &user, const QString &password) const;

    const QString &path() const { return iniPath_; }

  private:
    QString iniPath_;
    TextProtector protector_;
};

// "devCheck" as the program reads it: the leading integer of the text, 0 when there is none.
int leadingInteger(const QString &text);
