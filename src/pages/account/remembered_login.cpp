#include "pages/account/remembered_login.h"

#include "platform/private_ini.h"

using namespace Qt::StringLiterals;

namespace {

const QString checkKey = u"root/devCheck"_s;
const QString userKey = u"root/devUser"_s;
const QString passwordKey = u"root/devPwd"_s;

} // namespace

int leadingInteger(const QString &text)
{
    const QString trimmed = text.trimmed();
    qsizetype end = 0;
    if (end < trimmed.size() && (trimmed[end] == u'-' || trimmed[end] == u'+'))
        ++end;
    const qsizetype digitsStart = end;
    while (end < trimmed.size() && trimmed[end].isDigit() && trimmed[end].unicode() < 0x80)
        ++end;
    if (end == digitsStart)
        return 0;
    bool ok = false;
    const int value = trimmed.left(end).toInt(&ok);
    return ok ? value : 1; // out of range still reads as non-zero
}

LoginMemory::LoginMemory(QString iniPath, TextProtector protector)
    : iniPath_(std::move(iniPath)), protector_(std::move(protector))
{
}

RememberedLogin LoginMemory::read() const
{
    RememberedLogin login;
    login.remember = leadingInteger(iniText(iniPath_, checkKey)) != 0;
    login.user = iniText(iniPath_, userKey);
    if (login.remember)
        login.password = protector_.unprotect(iniText(iniPath_, passwordKey)).value_or(QString());
    return login;
}

void LoginMemory::setRemember(bool remember) const
{
    if (remember)
        writePrivateIni(iniPath_, {{checkKey, u"1"_s}});
    else
        writePrivateIni(iniPath_, {{checkKey, u"0"_s}, {passwordKey, QVariant()}});
}

void LoginMemory::saveLogin(const QString &user, const QString &password) const
{
    const bool remember = leadingInteger(iniText(iniPath_, checkKey)) != 0;
    const std::optional<QString> sealed =
        remember ? protector_.protect(password) : std::optional<QString>();
    // Never the plain text, not even an older one.
    writePrivateIni(iniPath_,
                    {{userKey, user}, {passwordKey, sealed ? QVariant(*sealed) : QVariant()}});
}
