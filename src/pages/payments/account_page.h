#pragma once
// Payment accounts ("收款配置"): the list, its form, and the way into each account's
// fixed-amount codes.
class ListPage;
class FormLayer;
class QWidget;
class QString;

ListPage &accountPage();
FormLayer &accountAddForm();
FormLayer &accountEditForm();

// The account row actions ("固码配置", "编辑", "删除"), reading the row by the positions of an
// account row's columns; the transfer records react to the first two the same way.
void accountRowAction(ListPage &page, QWidget *button, int row, const QString &caption);
