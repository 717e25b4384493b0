#pragma once
// What the shop's pages share: the shelf state both categories and goods carry, the checks
// their forms make alike, and the two questions every delete asks.
#include "ui/form_layer.h"

#include <QString>
#include <QStringList>

class QWidget;

// Shelf state: 0 "上架中", 1 "已下架"; a row's text other than "上架中" edits as 1.
void fillShelfStates(QWidget *combo);
int shelfStateOfText(const QString &text);

// Sort 0 to 100, remarks up to 400 bytes: the last two fields of both forms.
QList<FormField> sortAndRemarksFields();
// The kept id of a row being edited: the row's parameter under name, sent as key.
FormField editedId(const QString &name, const QString &key);
// The captions of a form opened on a row: its title and "编辑" on its button.
void showEditing(FormLayer &form, const QString &title);

// The two questions of every delete of the shop and payments pages.
QStringList deleteQuestions();
