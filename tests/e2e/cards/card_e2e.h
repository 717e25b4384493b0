#pragma once
// What the card tests share: the service's store read directly (to check what an action did),
// a list's rows by their cells, choosers, and text committed into a box as an input method would.
#include <QString>
#include <QStringList>

class ComboBoxElement;
class ListBoxElement;
class QWidget;

namespace servicetest {
class ServiceUnderTest;
}

namespace cards {

// One value of a query on the service's database ("" when there is no row).
QString storeValue(const servicetest::ServiceUnderTest &service, const QString &sql);

// The first row whose cell of column equals value; -1 when none.
int rowWhere(ListBoxElement *list, const QString &column, const QString &value);
// The cells of one column, top to bottom.
QStringList columnCells(ListBoxElement *list, const QString &column);

ComboBoxElement *combo(const QString &name);

// Replaces the text of a line or multi-line box as an input method commits it.
void commitText(QWidget *box, const QString &text);

} // namespace cards
