/*
 * Turns element names into widgets and drives them with synthesized mouse, key and input-method
 * events, so their own event handlers run as for real input. Overloads that take a name look the
 * element up and hand over to the widget versions, and both ways of choosing come down to a target
 * index that chooseAt steps to. A failed QVERIFY records the failure and returns from the helper
 * alone, so the calling test runs on.
 */
#include "support/widget_driver.h"

#include "shell/layers.h"
#include "toolkit/combo_box.h"
#include "toolkit/names.h"
#include "ui/list_context_menu.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QPlainTextEdit>
#include <QTest>

namespace driver {

QWidget *element(const QString &name)
{
    return elementByName(name);
}

QLineEdit *edit(const QString &name)
{
    return elementByName<QLineEdit>(name);
}

QAbstractButton *button(const QString &name)
{
    return elementByName<QAbstractButton>(name);
}

void click(QWidget *widget)
{
    QVERIFY(widget);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

QMenu *rightClick(QWidget *widget)
{
    if (!widget)
        return nullptr;
    const QPoint at = widget->rect().center();
    QTest::mousePress(widget, Qt::RightButton, {}, at);
    // As the window does after a right press: the event goes up the parents until one takes it.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &menu);
    QTest::mouseRelease(widget, Qt::RightButton, {}, at);
    return listContextMenu();
}

void click(const QString &name)
{
    QWidget *widget = element(name);
    QVERIFY2(widget && widget->isVisible(), qPrintable(name));
    click(widget);
}

void type(const QString &editName, const QString &text)
{
    QWidget *e = element(editName);
    auto *line = qobject_cast<QLineEdit *>(e);
    auto *plain = qobject_cast<QPlainTextEdit *>(e);
    QVERIFY2(line || plain, qPrintable(editName));
    e->setFocus();
    if (line)
        line->selectAll();
    else
        plain->selectAll();
    // Backspace deletes the selection, so the old text goes even when the new text is empty.
    QTest::keyClick(e, Qt::Key_Backspace);
    for (const QChar c : text) {
        // Decided per character: in "a天" the a (0x61) is a key click and 天 (0x5929) a commit, as é
        // (0xE9) would be.
        if (c.unicode() < 0x80) {
            QTest::keyClick(e, char(c.unicode()));
        } else {
            QInputMethodEvent commit;
            commit.setCommitString(QString(c));
            QApplication::sendEvent(e, &commit);
        }
    }
}

namespace {

void chooseAt(ComboBoxElement *combo, int target)
{
    combo->setFocus();
    // From index 1 to 3 this presses Down twice, from 3 to 1 Up twice; already at the target, it
    // sends no key.
    while (combo->currentIndex() != target) {
        QTest::keyClick(combo, combo->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
        QTRY_VERIFY(!isLoading());
    }
}

} // namespace

void choose(QWidget *widget, qint64 id)
{
    auto *combo = qobject_cast<ComboBoxElement *>(widget);
    QVERIFY(combo);
    int target = -1;
    // The loop runs on after a match, so if two items share the id the last one is chosen.
    for (int i = 0; i < combo->count(); ++i)
        if (combo->idAt(i) == id)
            target = i;
    QVERIFY2(target >= 0, qPrintable(QString::number(id) + " in " + comboItems(combo)));
    chooseAt(combo, target);
}

void choose(QWidget *widget, const QString &caption)
{
    auto *combo = qobject_cast<ComboBoxElement *>(widget);
    QVERIFY(combo);
    const int target = combo->findText(caption);
    QVERIFY2(target >= 0, qPrintable(caption + " in " + comboItems(combo)));
    chooseAt(combo, target);
}

void choose(const QString &comboName, const QString &caption)
{
    choose(element(comboName), caption);
}

QString comboItems(QWidget *combo)
{
    QStringList items;
    // A null widget or one of another type fails the cast and gives an empty string.
    if (auto *box = qobject_cast<ComboBoxElement *>(combo))
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
    return items.join(u'|');
}

QString comboItems(const QString &comboName)
{
    return comboItems(element(comboName));
}

} // namespace driver
