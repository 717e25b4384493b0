/*
 * Finds a row by its cell text through the page, then reaches that row's button through the list
 * element, with null passed along when the page's list is another kind of widget.
 */
#include "support/list_rows.h"

#include "toolkit/list_box.h"
#include "ui/list_page.h"

#include <QAbstractButton>

namespace driver {

ListBoxElement *listOf(ListPage &page)
{
    return qobject_cast<ListBoxElement *>(page.list());
}

int rowWith(ListPage &page, const QString &column, const QString &text)
{
    ListBoxElement *list = listOf(page);
    for (int row = 0; list && row < list->rowCount(); ++row)
        if (page.cell(row, column) == text)
            return row;
    return -1;
}

QAbstractButton *rowButton(ListPage &page, int row, int id)
{
    ListBoxElement *list = listOf(page);
    // Takes the -1 of rowWith() as no row, so the two calls can be chained without a check
    // between.
    if (!list || row < 0)
        return nullptr;
    list->scrollToRow(row);
    return qobject_cast<QAbstractButton *>(list->templateObject(row, id));
}

} // namespace driver
