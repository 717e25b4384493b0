#pragma once
// A notification on the desktop, under the program's title, where the desktop has a
// notification area that shows messages; nothing elsewhere.
#include <QString>

void notifyDesktop(const QString &text);
