#pragma once
// The column widths the user gave a list by dragging its header, per list (its name table),
// kept in "config.ini" (section "columns", the list's name: "column=width" items).
#include <QHash>
#include <QString>

QHash<int, int> keptColumnWidths(const QString &list);
void keepColumnWidths(const QString &list, const QHash<int, int> &widths);
