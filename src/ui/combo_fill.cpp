#include "ui/combo_fill.h"

#include "shell/layers.h"
#include "toolkit/combo_box.h"
#include "toolkit/element.h"
#include "ui/reply.h"
#include "json/json_document.h"

namespace {
const QString kPrepared = QStringLiteral("初始");
const QString kYes = QStringLiteral("真");
// Replies may come back in any order (the network thread runs requests side by side): only
// the newest fill of a chooser applies, so an earlier choice's late reply cannot replace a
// later choice's items.
const char *const kFillGeneration = "orvandelComboFill";

ComboBoxElement *chooser(QWidget *combo)
{
    return isLive(combo) ? qobject_cast<ComboBoxElement *>(combo) : nullptr;
}
} // namespace

void addComboItem(QWidget *combo, const QString &name, qint64 id)
{
    ComboBoxElement *box = chooser(combo);
    if (!box)
        return;
    // The mark on the box makes this run once: the first item drops whatever the box held and
    // turns off typing, while later items skip it, as clearing again would lose the items already
    // added.
    if (elementPropertyText(box, kPrepared) != kYes) {
        box->setEditable(false);
        box->clear();
        setElementProperty(box, kPrepared, kYes);
    }
    box->addIdItem(name, id);
    // The first item becomes the choice, so it stays selected when selectComboValue() later finds
    // no match.
    if (box->count() == 1)
        box->setCurrentIndex(0);
    // Grows with the list: three items make 3 * 30 = 90.
    box->setDropHeight(box->count() * kComboItemDrop);
}

void addComboItems(QWidget *combo, const ComboItems &items)
{
    for (const auto &[name, id] : items)
        addComboItem(combo, name, id);
}

void addComboCaptions(QWidget *combo, const QStringList &captions)
{
    qint64 id = 0;
    for (const QString &caption : captions)
        addComboItem(combo, caption, id++);
}

void clearCombo(QWidget *combo)
{
    if (ComboBoxElement *box = chooser(combo)) {
        box->clear();
        box->setDropHeight(0);
    }
}

void selectComboValue(QWidget *combo, qint64 id)
{
    ComboBoxElement *box = chooser(combo);
    if (!box)
        return;
    for (int i = 0; i < box->count(); ++i) {
        if (box->idAt(i) == id) {
            box->setCurrentIndex(i);
            return;
        }
    }
}

qint64 comboValue(QWidget *combo)
{
    ComboBoxElement *box = chooser(combo);
    return box ? box->idAt(box->currentIndex()) : 0;
}

void setComboItems(QWidget *combo, const ComboItems &items)
{
    clearCombo(combo);
    addComboItems(combo, items);
}

void fillComboFromReply(QWidget *combo, const JsonDocument &reply, const ComboItems &placeholders)
{
    clearCombo(combo);
    for (const auto &[name, id] : placeholders)
        addComboItem(combo, name, id);
    // Two elements are read as data[0] and data[1]; an empty list leaves just the placeholders.
    const int n = reply.countOf(QStringLiteral("data"));
    for (int i = 0; i < n; ++i) {
        const QString prefix = QStringLiteral("data[%1].").arg(i);
        addComboItem(combo, reply.getText(prefix + QStringLiteral("name")),
                     reply.getInt64(prefix + QStringLiteral("id")));
    }
}

void requestComboFill(QWidget *combo, ComboFill fill)
{
    if (!isLive(combo))
        return;
    const Element target(combo);
    const JsonDocument body = fill.body;
    const QString action = fill.action;
    const Guard guard = fill.guarded ? Guard::Loading : Guard::None;
    const bool showMessage = fill.showMessage;
    const qulonglong generation = combo->property(kFillGeneration).toULongLong() + 1;
    combo->setProperty(kFillGeneration, generation);
    sendFor(combo, action, body,
            {
                .pageAlive =
                    [target, generation, current = fill.current] {
                        return isLive(target) &&
                               target->property(kFillGeneration).toULongLong() == generation &&
                               (!current || current());
                    },
                .success =
                    [target, fill](const JsonDocument &reply) {
                        const bool none = reply.countOf(QStringLiteral("data")) == 0;
                        fillComboFromReply(target, reply,
                                           none && !fill.nonePlaceholders.isEmpty()
                                               ? fill.nonePlaceholders
                                               : fill.placeholders);
                        if (fill.reselect)
                            selectComboValue(target, *fill.reselect);
                        if (fill.filled && isLive(target))
                            fill.filled(target, reply);
                    },
                .failure =
                    [target, fill](const JsonDocument &reply) {
                        if (fill.failure)
                            fill.failure(target, reply);
                    },
                .unreachable =
                    [target, fill] {
                        if (fill.silent && fill.failure)
                            fill.failure(target, JsonDocument());
                    },
                .showMessage = showMessage && !fill.silent,
                .showUnreachable = !fill.silent,
            },
            guard);
}
