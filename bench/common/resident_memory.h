#pragma once
// This process's resident memory (Qt Core only, so that a bare reference program can use it).
#include <QByteArray>
#include <QFile>
#include <QString>

namespace bench {

// The resident size of this process in KiB (0 where it cannot be read).
inline long residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

} // namespace bench
