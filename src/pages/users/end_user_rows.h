#pragma once
// What the user list and the single-code list share: the checks of their edit forms and
// filter layers, their state group, the chooser lookups and the pieces of their toolbars.
#include "ui/form_fields.h"
#include "json/json_document.h"

#include <QString>

class FormLayer;
class ListPage;
class QWidget;

// An edit form's rows: "data.appid" and the holder's id (kept as idName, sent as idKey), state,
// points (at most 8 characters in the whole part), open count (at most 4 characters), the
// contacts of a user, the expiry (required) and the remarks, filled from the info reply.
QList<FormField> holderEditFields(const QString &idName, const QString &idKey,
                                  const QList<FormField> &contacts = {});

// The filter layers' rows from the expiry's type to the device data: the expiry's bounds (the
// second for "范围"), the points type and the points (required with a type, within
// -99999999.99..99999999.99), the device data.
QList<FormField> expiryAndPointsFilter();
// Their last rows: the open count (0 to 50) and the remarks.
QList<FormField> openAndRemarksFilter();
// The points rows alone (the card filter's).
QList<FormField> pointsFilter();

// A filter layer's time type chooser ("不限" 0 .. "范围" 3) that shows the second bound only
// for "范围" and lays the panel out again.
void wireRangeChooser(FormLayer &form, const QString &typeName, const QString &secondName);
// Fills "不限" 0, "小于" 1, "大于" 2 and, with range, "范围" 3.
void fillComparisonChooser(QWidget *combo, bool range);

// Parameter documents from a row: the id under idKey (column 0), "appId" (column 1) and
// "name" (the text of column nameColumn).
JsonDocument rowParameters(ListPage &page, int row, const QString &idKey,
                           const QString &nameColumn);

// Without the power to renew, points and expiry stay as loaded (and are sent so), without their
// adjust buttons.
void keepPointsAndExpiryWithoutRenew(FormLayer &form);

// An edit form opening on a row's holder: keeps "appId" and the holder's id (parameter "userId")
// under idKey, puts the title before the holder's name and asks infoAction (type 0) for the
// fields, which fill the form's table; then the adjusters of the expiry and the points.
void requestHolderInfo(FormLayer &form, const JsonDocument &parameters, const QString &idKey,
                       const QString &title, const QString &infoAction);
