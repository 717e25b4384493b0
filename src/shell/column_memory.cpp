/*
 * Turns a list's widths into "column=width" strings under one key per list, and back again.
 * Reading checks every item by itself, so a damaged one costs its own column and not the rest.
 */
#include "shell/column_memory.h"

#include "shell/settings.h"

#include <QSettings>
#include <QStringList>

namespace {
QString keyOf(const QString &list)
{
    return QStringLiteral("columns/") + list;
}
} // namespace

QHash<int, int> keptColumnWidths(const QString &list)
{
    QHash<int, int> widths;
    const QString path = settings().configPath;
    if (path.isEmpty() || list.isEmpty())
        return widths;
    const QStringList items =
        QSettings(path, QSettings::IniFormat).value(keyOf(list)).toStringList();
    for (const QString &item : items) {
        const QStringList parts = item.split(u'=');
        bool columnOk = false, widthOk = false;
        // value() gives an empty string for a missing part, so an item without "=" fails to parse
        // instead of reading past the end.
        const int column = parts.value(0).toInt(&columnOk);
        const int width = parts.value(1).toInt(&widthOk);
        // "3=120" gives column 3 a width of 120; "3=0", "-1=80" and "3=1=2" are skipped.
        if (parts.size() == 2 && columnOk && widthOk && column >= 0 && width > 0)
            widths.insert(column, width);
    }
    return widths;
}

void keepColumnWidths(const QString &list, const QHash<int, int> &widths)
{
    if (list.isEmpty())
        return;
    QStringList items;
    for (auto it = widths.cbegin(); it != widths.cend(); ++it)
        items << QStringLiteral("%1=%2").arg(it.key()).arg(it.value());
    // QHash has no fixed order; sorted, the same widths are written as the same text.
    items.sort();
    writeConfigValue(keyOf(list), items);
}
