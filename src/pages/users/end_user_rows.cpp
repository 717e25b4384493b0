/*
 * Carries a row's ids into an edit form and checks the numbers typed there or in a filter.
 * rowParameters packs ids and name into a document; requestHolderInfo unpacks it, keeps the ids in
 * the form and sends the info request, whose reply goes to the page's own fill function. The
 * checks differ in sense: pointsFitEight and openFitsFour return true for accepted input,
 * pointsOutOfRange for refused input.
 */
#include "pages/users/end_user_rows.h"

#include "shell/powers.h"
#include "shell/session_body.h"
#include "toolkit/element.h"
#include "toolkit/events.h"
#include "ui/combo_fill.h"
#include "ui/form_layer.h"
#include "ui/list_page.h"

#include <QAbstractButton>

#include <cmath>

bool pointsFitEight(double points)
{
    // A number too large for 64 bits has more than 8 digits anyway.
    if (!std::isfinite(points) || std::fabs(points) >= 1e15)
        return false;
    // The sign takes one of the 8 places: -1234567.5 becomes "-1234567" and fits, -12345678 has 9
    // characters and does not. The bound above keeps the cast within 64 bits.
    return QString::number(qint64(std::trunc(points))).size() <= 8;
}

bool openFitsFour(qint64 open)
{
    return QString::number(open).size() <= 4;
}

int checkedStateId(QWidget *group)
{
    for (QWidget *child : childElements(group))
        if (auto *button = qobject_cast<QAbstractButton *>(child); button && button->isChecked())
            return elementId(child);
    return 0;
}

void checkStateId(QWidget *group, int state)
{
    // By each child's own id: state 0 is an id here, not "none".
    for (QWidget *child : childElements(group))
        if (auto *button = qobject_cast<QAbstractButton *>(child);
            button && elementId(child) == state)
            button->setChecked(true);
}

bool pointsOutOfRange(double points)
{
    // The tolerance lets the bound itself pass despite binary rounding, while 100000000 lies 0.01
    // beyond it and is out.
    constexpr double kBound = 99999999.99;
    constexpr double kTolerance = 0.0000001;
    return !std::isfinite(points) || points < -kBound - kTolerance || points > kBound + kTolerance;
}

void fillComparisonChooser(QWidget *combo, bool range)
{
    addComboItem(combo, QStringLiteral("不限"), 0);
    addComboItem(combo, QStringLiteral("小于"), 1);
    addComboItem(combo, QStringLiteral("大于"), 2);
    if (range)
        addComboItem(combo, QStringLiteral("范围"), 3);
}

// The handler finds both elements by name at each change and keeps no widget pointers. It does
// hold form by reference, so form must outlive the registration.
void wireRangeChooser(FormLayer &form, const QString &typeName, const QString &secondName)
{
    QWidget *type = form.element(typeName);
    fillComparisonChooser(type, true);
    registerEvent(type, Event::ComboSelectChanged, [&form, typeName, secondName] {
        showElement(form.element(secondName), comboValue(form.element(typeName)) == 3);
    });
}

JsonDocument rowParameters(ListPage &page, int row, const QString &idKey, const QString &nameColumn)
{
    JsonDocument parameters = JsonDocument::newObject();
    parameters.setInt64(idKey, page.cell(row, QStringLiteral("id")).toLongLong());
    parameters.setInt64(QStringLiteral("appId"),
                        page.cell(row, QStringLiteral("appId")).toLongLong());
    parameters.setText(QStringLiteral("name"), page.cell(row, nameColumn));
    return parameters;
}

void keepPointsAndExpiryWithoutRenew(FormLayer &form)
{
    if (hasPower(QStringLiteral("renew")))
        return;
    showElement(form.element(QStringLiteral("operTally")), false);
    showElement(form.element(QStringLiteral("operTime")), false);
    form.element(QStringLiteral("tally"))->setEnabled(false);
    form.element(QStringLiteral("expireTime"))->setEnabled(false);
}

// The id arrives as "userId" for either list and leaves under idKey: with idKey "cdkeyId", a
// "userId" of 57 is kept and sent as "cdkeyId" 57. fill is a function pointer copied into the
// callback, so it is still usable when the reply comes later.
void requestHolderInfo(FormLayer &form, const JsonDocument &parameters, const QString &idKey,
                       const QString &title, const QString &infoAction,
                       void (*fill)(FormLayer &form, const JsonDocument &reply))
{
    const qint64 app = parameters.getInt64(QStringLiteral("appId"));
    const qint64 holder = parameters.getInt64(QStringLiteral("userId"));
    form.setValue(QStringLiteral("appId"), app);
    form.setValue(idKey, holder);
    form.setText(QStringLiteral("title"), title + parameters.getText(QStringLiteral("name")));
    JsonDocument body = newSessionBody();
    body.setInt64(QStringLiteral("appId"), app);
    body.setInt64(idKey, holder);
    body.setInt(QStringLiteral("type"), 0);
    form.requestInfo(infoAction, body,
                     [&form, fill](const JsonDocument &reply) { fill(form, reply); });
}
