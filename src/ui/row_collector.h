#pragma once
// Builds the "data" array of bulk requests from a bound list: the row of a clicked row button,
// or every checked row. The field spec ("id userName-") says which columns go into each row
// object: keys without "-" as 64-bit integers, keys with "-" (removed) as texts.
#include <QString>

class JsonDocument;
class QWidget;

// Both return the number of elements of the request's "data" after the append; 0 and the
// request unchanged for a missing list.
int collectRow(QWidget *list, QWidget *element, const QString &fieldSpec, JsonDocument &request);
int collectChecked(QWidget *list, const QString &fieldSpec, JsonDocument &request);
