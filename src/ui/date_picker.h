#pragma once
// The date-time picker ("layerDate.xml"): date-time fields are read-only edit boxes; a click on
// one opens six wheel columns under it, and confirming writes the chosen moment into the box as
// "2023-03-05 07:08:09". The box is the picker's only link to its caller.
#include <QString>

class QWidget;

// Makes the box read-only and opens the picker on a click; sets the text when asked.
void attachDatePicker(QWidget *edit, const QString &initialText = {}, bool setText = false);
// Opens the picker for the box (the box must have the focus).
void openDatePicker(QWidget *edit);
