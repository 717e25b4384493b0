#include "pages/account/remembered_login.h"

#include <QFile>
#include <QSettings>

using namespace Qt::StringLiterals;

namespace {

const QString checkKey = u"root/devCheck"_s;
const QString userKey = u"root/devUser"_s;
const QString passwordKey = u"root/devPwd"_s;

// An unquoted value with commas reads as a list; the value as written is wanted.
QString valueText(const QSettings &ini, const QString &key)
{
    const QVariant value = ini.value(key);
    if (value.userType() == QMetaType::QStringList)
        return value.toStringList().join(u',');
    return value.toString();
}

// The user name (and the sealed password) are the user's alone; QSettings writes a new file with
// the umask's permissions each time.
void keepPrivate(const QString &path)
{
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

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
    const QSettings ini(iniPath_, QSettings::IniFormat);
    RememberedLogin login;
    login.remember = leadingInteger(valueText(ini, checkKey)) != 0;
    login.user = valueText(ini, userKey);
    if (login.remember)
        login.password = protector_.unprotect(valueText(ini, passwordKey)).value_or(QString());
    return login;
}

void LoginMemory::setRemember(bool remember) const
{
    QSettings ini(iniPath_, QSettings::IniFormat);
    ini.setValue(checkKey, remember ? u"1"_s : u"0"_s);
    if (!remember)
        ini.remove(passwordKey);
    ini.sync();
    keepPrivate(iniPath_);
}

void LoginMemory::saveLogin(const QString &user, const QString &password) const
{
    QSettings ini(iniPath_, QSettings::IniFormat);
    ini.setValue(userKey, user);
    const bool remember = leadingInteger(valueText(ini, checkKey)) != 0;
    const std::optional<QString> sealed =
        remember ? protector_.protect(password) : std::optional<QString>();
    if (sealed)
        ini.setValue(passwordKey, *sealed);
    else
        ini.remove(passwordKey); // never the plain text, not even an older one
    ini.sync();
    keepPrivate(iniPath_);
}
