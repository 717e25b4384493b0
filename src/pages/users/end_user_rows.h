#pragma once
// What the user list and the single-code list share: the checks of their edit forms and
// filter layers, their state group, the chooser lookups and the pieces of their toolbars.
#include "pages/users/holder_dialogs.h"
#include "ui/form_layer.h"
#include "json/json_document.h"

#include <QString>

class FormLayer;
class ListPage;
class QWidget;

// What differs between the user's and the code's edit form.
struct HolderEdit
{
    QString table;               // the layout's name table, "<table>.xml" its file
    QString action;              // the save
    QString title;               // put before the holder's name
    Holder holder;               // its id and fill request
    QList<FormField> contacts{}; // a user's contact rows
    QStringList checkOrder{};
    ListPage &(*page)() = nullptr; // reloaded after a save
};

// An edit form over the window opening on a row's holder: its rows "data.appid" and the
// holder's id, state, points (at most 8 characters in the whole part), open count (at most 4
// characters), the contacts, the expiry (required) and the remarks, filled from the info reply;
// points and expiry fixed without the power to renew.
FormSpec holderEditSpec(const HolderEdit &edit);

// The filter layers' rows from the expiry's type to the device data: the expiry's bounds (the
// second for "范围"), the points type and the points (required with a type, within
// -99999999.99..99999999.99), the device data.
QList<FormField> expiryAndPointsFilter();
// Their last rows: the open count (0 to 50) and the remarks.
QList<FormField> openAndRemarksFilter();
// The remarks row alone (the card filters' last).
FormField remarksFilterRow();
// The points rows alone (the card filter's).
QList<FormField> pointsFilter();

// A filter layer's time type chooser ("不限" 0 .. "范围" 3) that shows the second bound only
// for "范围" and lays the panel out again.
void wireRangeChooser(FormLayer &form, const QString &typeName, const QString &secondName);
// Fills "不限" 0, "小于" 1, "大于" 2 and, with range, "范围" 3.
void fillComparisonChooser(QWidget *combo, bool range);
