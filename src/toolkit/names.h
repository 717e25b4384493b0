#pragma once
// Name tables: "@" + table + ":" + name -> the newest live element registered under it.
#include <QString>
#include <QWidget>

QString fullElementName(const QString &table, const QString &name); // "@table:name"

// Registers the element under a full name ("@login:user"); an element has at most one name.
void registerElementName(QWidget *element, const QString &fullName);
// The element's full name, or an empty text.
QString elementName(const QWidget *element);
// Removes the element and its descendants from the name tables.
void unregisterElementNames(QWidget *element);

// Withdraws the names of the element and its descendants from the name tables while keeping
// them with the elements (no lookup finds them, elementName() is empty); restoreElementNames
// registers them again, as the newest under their names.
void withdrawElementNames(QWidget *element);
void restoreElementNames(QWidget *element);

// The newest live element registered under the full name; nullptr when there is none.
QWidget *elementByName(const QString &fullName);
template <class T> T *elementByName(const QString &fullName)
{
    return qobject_cast<T *>(elementByName(fullName));
}
