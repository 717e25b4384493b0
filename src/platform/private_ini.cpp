/*
 * Each call opens the ini file through a QSettings of its own; a list read back becomes text
 * again.
 */
#include "platform/private_ini.h"

#include <QFile>
#include <QSettings>

QString iniText(const QString &path, const QString &key)
{
    const QVariant value = QSettings(path, QSettings::IniFormat).value(key);
    // QSettings reads an unquoted 1,2 as the list "1" and "2"; joining gives "1,2" again.
    if (value.userType() == QMetaType::QStringList)
        return value.toStringList().join(u',');
    return value.toString();
}

void writePrivateIni(const QString &path, const QList<std::pair<QString, QVariant>> &values)
{
    QSettings ini(path, QSettings::IniFormat);
    for (const auto &[key, value] : values) {
        if (value.isValid())
            ini.setValue(key, value);
        else
            ini.remove(key);
    }
    ini.sync();
    // After sync, since permissions set earlier would go with the file it replaces.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}
