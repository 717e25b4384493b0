#pragma once
// A list page's rows as the tests reach them: the list element, the row showing a text, and a
// row's button.
#include <QString>

class ListBoxElement;
class ListPage;
class QAbstractButton;

namespace driver {

ListBoxElement *listOf(ListPage &page);
// The row whose column shows the text; -1 when none.
int rowWith(ListPage &page, const QString &column, const QString &text);
// The button with the template id in the row, scrolled into view; null when there is none.
QAbstractButton *rowButton(ListPage &page, int row, int id);

} // namespace driver
