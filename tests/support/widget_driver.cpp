/*
 * Looks widgets up by name and drives them with synthetic events, so their own handlers react as
 * they would to a user. The name-based forms resolve the element first and then work on the
 * widget. A failed QVERIFY leaves only the function it stands in, so the calling test runs on
 * afterwards.
 */
#include "support/widget_driver.h"

#include "toolkit/combo_box.h"
#include "toolkit/names.h"

#include <QApplication>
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
    // With the whole text selected, one Backspace empties the edit, which also covers a new text
    // of "".
    QTest::keyClick(e, Qt::Key_Backspace);
    for (const QChar c : text) {
        // 'a' (0x61) goes out as a key press, while '你' (0x4F60) becomes a commit event of its
        // own.
        if (c.unicode() < 0x80) {
            QTest::keyClick(e, char(c.unicode()));
        } else {
            QInputMethodEvent commit;
            commit.setCommitString(QString(c));
            QApplication::sendEvent(e, &commit);
        }
    }
}

QString comboItems(QWidget *combo)
{
    QStringList items;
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
