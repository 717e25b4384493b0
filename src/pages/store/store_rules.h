#pragma once
// What the shop's pages share: the shelf state both categories and goods carry and the fields
// their forms have alike.
#include "pages/shared/form_rows.h"
#include "ui/form_layer.h"

#include <QString>
#include <QStringList>

class JsonDocument;
class QWidget;

// Shelf state: 0 "上架中", 1 "已下架". A row opened for editing has its "state" text as that id
// (a text other than "上架中" edits as 1).
void fillShelfStates(QWidget *combo);
void shelfStateAsId(JsonDocument &row);

// Sort 0 to 100, remarks up to 400 bytes: the last two fields of both forms.
QList<FormField> sortAndRemarksFields();
