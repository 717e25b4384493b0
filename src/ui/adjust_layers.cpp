#include "ui/adjust_layers.h"

#include "toolkit/element.h"
#include "toolkit/events.h"
#include "toolkit/names.h"
#include "ui/adjust_rules.h"
#include "ui/anchored_layer.h"
#include "ui/date_time_text.h"
#include "ui/number_text.h"

#include <QAbstractButton>
#include <QDateTime>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {
const QString kTimeTable = QStringLiteral("layerOperTime");
const QString kTallyTable = QStringLiteral("layerOperTally");
const QString kEditProperty = QStringLiteral("编辑框");

// The moment the time layer adjusts: set when the layer opens and read when its change is applied.
// There is one for the program, so each opening overwrites it.
QDateTime &baseTime()
{
    static QDateTime base;
    return base;
}

// Looks the element up at each call, so a handler gets the one that bears the name now.
QWidget *named(const QString &table, const char *name)
{
    return elementByName(fullElementName(table, QString::fromLatin1(name)));
}

QList<QAbstractButton *> unitButtons()
{
    QList<QAbstractButton *> units;
    for (QWidget *child : childElements(named(kTimeTable, "time")))
        if (auto *b = qobject_cast<QAbstractButton *>(child))
            units.append(b);
    return units;
}

TimeUnit checkedUnit()
{
    // A button's element id is its TimeUnit value, 0 for Minutes up to 5 for Years. The clamp
    // keeps the cast within the enum; with no button checked the unit is Minutes.
    for (QAbstractButton *b : unitButtons())
        if (b->isChecked())
            return TimeUnit(std::clamp(elementId(b), 0, 5));
    return TimeUnit::Minutes;
}

// Rejects a typed character the rule does not allow.
void filterKeys(QWidget *edit, bool (*allowed)(const QString &, QChar))
{
    registerEvent(edit, Event::Char, EventHandler([allowed](EventArgs &a) {
                      const QString text = elementText(a.element);
                      // Each character is tested against the text as it stood before the event,
                      // and one refused character rejects the whole event.
                      for (QChar c : a.text)
                          if (!allowed(text, c))
                              return true;
                      return false;
                  }));
}

// Enter in the amount confirms, as "oper" does (the form below submits on Enter in its own
// fields only).
void confirmOnEnter(QWidget *amount, const QString &table)
{
    auto *edit = qobject_cast<QLineEdit *>(amount);
    if (!edit)
        return;
    QObject::connect(edit, &QLineEdit::returnPressed, edit, [table] {
        if (auto *oper = qobject_cast<QAbstractButton *>(named(table, "oper")))
            oper->click();
    });
}

void openTimeLayer(QWidget *target)
{
    if (!isLive(target))
        return;
    if (!openAnchoredLayer(QStringLiteral("layerOperTime.xml"), kTimeTable, target,
                           LayerLoad::WithMessages))
        return;
    const QString text = elementText(target);
    const QDateTime read = readMoment(text);
    baseTime() = text.isEmpty() || !read.isValid() ? nowToSecond() : read;

    QWidget *amount = named(kTimeTable, "data");
    const QList<QAbstractButton *> units = unitButtons();
    for (QAbstractButton *unit : units) {
        unit->setCheckable(true);
        unit->setChecked(elementId(unit) == 0);
        registerEvent(unit, Event::Click, [unit = QPointer<QAbstractButton>(unit)] {
            if (!unit)
                return;
            for (QAbstractButton *other : unitButtons())
                other->setChecked(other == unit);
            // Written without the typing clamp, which would take the switch limit down again.
            QWidget *amount = named(kTimeTable, "data");
            if (auto clamped = clampTimeAmountOnSwitch(elementText(amount), checkedUnit())) {
                const QSignalBlocker quiet(amount);
                setElementText(amount, *clamped);
            }
        });
    }
    filterKeys(amount, timeAmountKeyAllowed);
    registerEvent(amount, Event::EditChanged, [] {
        QWidget *amount = named(kTimeTable, "data");
        if (auto clamped = clampTimeAmount(elementText(amount), checkedUnit()))
            setElementText(amount, *clamped);
    });
    registerEvent(named(kTimeTable, "cancel"), Event::Click, [] { closeAnchoredLayer(); });
    registerEvent(named(kTimeTable, "oper"), Event::Click, [] {
        const qint64 n = leadingInt64(elementText(named(kTimeTable, "data")));
        const QDateTime result = adjustedTime(baseTime(), nowToSecond(), checkedUnit(), n);
        if (QWidget *target = anchoredTarget())
            setElementText(target, momentText(result));
        closeAnchoredLayer();
    });
    confirmOnEnter(amount, kTimeTable);
    if (amount)
        amount->setFocus();
}

void openTallyLayer(QWidget *target)
{
    if (!isLive(target))
        return;
    if (!openAnchoredLayer(QStringLiteral("layerOperTally.xml"), kTallyTable, target,
                           LayerLoad::WithMessages))
        return;
    QWidget *amount = named(kTallyTable, "data");
    filterKeys(amount, tallyAmountKeyAllowed);
    registerEvent(amount, Event::EditChanged, [] {
        QWidget *amount = named(kTallyTable, "data");
        if (auto clamped = clampTallyAmount(elementText(amount)))
            setElementText(amount, *clamped);
    });
    registerEvent(amount, Event::FocusLost, [] {
        QWidget *amount = named(kTallyTable, "data");
        const QString text = elementText(amount);
        const QString normal = normalisedTallyAmount(text);
        if (normal != text)
            setElementText(amount, normal);
    });
    registerEvent(named(kTallyTable, "cancel"), Event::Click, [] { closeAnchoredLayer(); });
    registerEvent(named(kTallyTable, "oper"), Event::Click, [] {
        if (QWidget *target = anchoredTarget())
            setElementText(target,
                           tallySum(elementText(target), elementText(named(kTallyTable, "data"))));
        closeAnchoredLayer();
    });
    confirmOnEnter(amount, kTallyTable);
    if (amount)
        amount->setFocus();
}

// Shared by both kinds of adjuster; open decides which layer the click brings up. Both elements
// must be live at the time of binding.
void bindAdjuster(QWidget *button, QWidget *edit, void (*open)(QWidget *))
{
    if (!isLive(button) || !isLive(edit))
        return;
    // The box travels with the button, as the property "编辑框" says; the handler keeps a
    // guarded handle so that a box destroyed meanwhile is never written.
    setElementProperty(button, kEditProperty, QVariant::fromValue<QObject *>(edit));
    registerEvent(button, Event::Click, [edit = Element(edit), open] {
        if (isLive(edit))
            open(edit);
    });
}
} // namespace

void bindTimeAdjuster(QWidget *button, QWidget *edit)
{
    bindAdjuster(button, edit, openTimeLayer);
}
void bindTallyAdjuster(QWidget *button, QWidget *edit)
{
    bindAdjuster(button, edit, openTallyLayer);
}
