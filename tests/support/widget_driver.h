#pragma once
// Finds named elements ("@login:user") and clicks and types on them as a user would.
#include <QAbstractButton>
#include <QLineEdit>
#include <QMenu>
#include <QString>
#include <QWidget>

namespace driver {

QWidget *element(const QString &name);
QLineEdit *edit(const QString &name);
QAbstractButton *button(const QString &name);

// A left click in the middle of the widget; fails the test when there is none.
void click(QWidget *widget);
// The same on a named element, which must be shown.
void click(const QString &name);
// A right click in the middle of the widget as a window delivers it: the press, the
// context-menu event Qt makes of it, the release (QTest's clicks raise no context-menu event).
// The list's context menu it opened, if any.
QMenu *rightClick(QWidget *widget);
// Replaces the text of an edit (one line or several) by typing: ASCII as key presses, anything
// else (Chinese) as an input method commits it.
void type(const QString &editName, const QString &text);

// Chooses the item with the id, or the caption, by keyboard as the agent does: one step at a
// time, each letting what it asks for arrive (the loading layer gone) before the next.
void choose(QWidget *combo, qint64 id);
void choose(QWidget *combo, const QString &caption);
void choose(const QString &comboName, const QString &caption);

// The captions of a chooser's items joined by "|" ("不限|天卡"); empty for none.
QString comboItems(QWidget *combo);
QString comboItems(const QString &comboName);

} // namespace driver
