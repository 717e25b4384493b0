#include "support/widget_driver.h"

#include "toolkit/names.h"

#include <QApplication>
#include <QInputMethodEvent>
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
    QLineEdit *e = edit(editName);
    QVERIFY2(e, qPrintable(editName));
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(e, char(c.unicode()));
        } else {
            QInputMethodEvent commit;
            commit.setCommitString(QString(c));
            QApplication::sendEvent(e, &commit);
        }
    }
}

} // namespace driver
