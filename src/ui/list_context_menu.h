#pragma once
// The context menu of a list page's rows, opened by a right click on a row (or on the list) and
// by the keyboard's menu key (for the highlighted row, else the row holding the focus, else the
// first row in view):
// "复制单元格", "复制整行" (the cells tab-separated), "复制选中行" (the checked rows, one a line),
// the row's own buttons by their captions (a click on the button itself, so the very same
// handler runs), "导出当前页" and "导出全部".
#include <QPoint>

class ListPage;
class QMenu;

void attachListContextMenu(ListPage &page);

// Opens the menu for row (-1: none) and the template column under the pointer (-1: none) at
// the global position.
void openListContextMenu(ListPage &page, int row, int column, QPoint globalPos);

// Opens the menu for the row (-1: none), beside the row when it is in view.
void openListContextMenuAtRow(ListPage &page, int row);

// The menu while it is open (tests, screenshots), else nullptr.
QMenu *listContextMenu();

// Copies the row's cells as "复制整行" does (tab-separated, the export's columns); false when
// the row is not one of the list's.
bool copyListRow(ListPage &page, int row);
