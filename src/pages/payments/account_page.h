#pragma once
// Payment accounts ("收款配置"): the list, its form, and the way into each account's
// fixed-amount codes.
#include <QList>

class ListPage;
class FormLayer;
struct RowCommand;

ListPage &accountPage();
FormLayer &accountAddForm();
FormLayer &accountEditForm();

// The account rows' "固码配置" and "编辑", reading the row by the positions of an account row's
// columns; the transfer records react to them the same way.
QList<RowCommand> accountOpenings();
