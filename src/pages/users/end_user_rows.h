#pragma once
// What the user list and the single-code list share: the checks of their edit forms and
// filter layers, their state group, the chooser lookups and the pieces of their toolbars.
#include "json/json_document.h"

#include <QString>

class FormLayer;
class ListPage;
class QWidget;

// Edit forms: the whole-number part of the points, written in decimal with its sign, has at
// most 8 characters (a text that is no number reads as 0).
bool pointsFitEight(double points);
// Edit forms: the open count as a whole number written in decimal has at most 4 characters.
bool openFitsFour(qint64 open);

// The id of the first checked child of a check-button group; 0 when none is checked.
int checkedStateId(QWidget *group);
// Checks the child whose id is state (the group keeps one checked at a time).
void checkStateId(QWidget *group, int state);

// Filter layers: points outside -99999999.99..99999999.99.
bool pointsOutOfRange(double points);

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
// fields, which fill receives.
void requestHolderInfo(FormLayer &form, const JsonDocument &parameters, const QString &idKey,
                       const QString &title, const QString &infoAction,
                       void (*fill)(FormLayer &form, const JsonDocument &reply));
