#pragma once
// The paging bar as the user sees it, found by its element names inside the bar's host:
// "previous", "page1".."page7", "next", "goBox", "go", "count", "size".
#include <QString>

class QAbstractButton;
class QWidget;

namespace driver {
QWidget *pagingElement(QWidget *host, const QString &name);
// Captions of the shown page buttons, left to right, joined by spaces.
QString shownPages(QWidget *host);
// The caption of the checked page button; empty when none.
QString checkedPage(QWidget *host);
// The shown page button with that caption; nullptr when none.
QAbstractButton *pageButton(QWidget *host, const QString &caption);
} // namespace driver
