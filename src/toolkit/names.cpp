#include "toolkit/names.h"

#include "toolkit/element.h"

#include <QHash>
#include <QList>
#include <QPointer>

namespace {

const char *const kNameProperty = "_orvName";
const char *const kWithdrawnProperty = "_orvWithdrawnName";

QHash<QString, QList<QPointer<QWidget>>> &nameTable()
{
    static QHash<QString, QList<QPointer<QWidget>>> table;
    return table;
}

void dropFromTable(QWidget *element)
{
    const QString name = element->property(kNameProperty).toString();
    if (name.isEmpty())
        return;
    auto it = nameTable().find(name);
    if (it != nameTable().end()) {
        it->removeIf([element](const QPointer<QWidget> &p) { return p.isNull() || p == element; });
        if (it->isEmpty())
            nameTable().erase(it);
    }
    element->setProperty(kNameProperty, QVariant());
}

} // namespace

QString fullElementName(const QString &table, const QString &name)
{
    return QLatin1Char('@') + table + QLatin1Char(':') + name;
}

void registerElementName(QWidget *element, const QString &fullName)
{
    if (!element || fullName.isEmpty())
        return;
    dropFromTable(element);
    element->setProperty(kNameProperty, fullName);
    auto &list = nameTable()[fullName];
    list.removeIf([](const QPointer<QWidget> &p) { return p.isNull(); });
    list.append(element);
}

QString elementName(const QWidget *element)
{
    return element ? element->property(kNameProperty).toString() : QString();
}

void unregisterElementNames(QWidget *element)
{
    if (!element)
        return;
    dropFromTable(element);
    const auto children = element->findChildren<QWidget *>();
    for (QWidget *child : children)
        dropFromTable(child);
}

void withdrawElementNames(QWidget *element)
{
    if (!element)
        return;
    auto withdraw = [](QWidget *w) {
        const QVariant name = w->property(kNameProperty);
        if (!name.isValid())
            return;
        dropFromTable(w);
        w->setProperty(kWithdrawnProperty, name);
    };
    withdraw(element);
    const auto children = element->findChildren<QWidget *>();
    for (QWidget *child : children)
        withdraw(child);
}

void restoreElementNames(QWidget *element)
{
    if (!element)
        return;
    auto restore = [](QWidget *w) {
        const QString name = w->property(kWithdrawnProperty).toString();
        if (name.isEmpty())
            return;
        w->setProperty(kWithdrawnProperty, QVariant());
        registerElementName(w, name);
    };
    restore(element);
    const auto children = element->findChildren<QWidget *>();
    for (QWidget *child : children)
        restore(child);
}

QWidget *elementByName(const QString &fullName)
{
    auto it = nameTable().find(fullName);
    if (it == nameTable().end())
        return nullptr;
    for (auto p = it->crbegin(); p != it->crend(); ++p) {
        if (isLive(*p))
            return p->data();
    }
    return nullptr;
}
