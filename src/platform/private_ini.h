#pragma once
// Values of an ini file that is the user's alone ("config.ini": the remembered login, the
// window's placement, the last folder chosen): every write leaves the file readable and
// writable by its owner only, whatever the umask (QSettings writes a new file each time).
#include <QList>
#include <QString>
#include <QVariant>
#include <utility>

// A value as written: an unquoted value with commas is that text, not a list.
QString iniText(const QString &path, const QString &key);
// Writes the values in order (an invalid QVariant removes its key) and syncs the file.
void writePrivateIni(const QString &path, const QList<std::pair<QString, QVariant>> &values);
