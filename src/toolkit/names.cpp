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

// The element and every widget inside it.
template <typename Visit> void forTree(QWidget *element, Visit visit)
{
    if (!element)
        return;
    visit(element);
    const auto children = element->findChildren<QWidget *>();
    for (QWidget *child : children)
        visit(child);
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
    forTree(element, dropFromTable);
}

void withdrawElementNames(QWidget *element)
{
    forTree(element, [](QWidget *w) {
        const QVariant name = w->property(kNameProperty);
        if (!name.isValid())
            return;
        dropFromTable(w);
        w->setProperty(kWithdrawnProperty, name);
    });
}

void restoreElementNames(QWidget *element)
{
    forTree(element, [](QWidget *w) {
        const QString name = w->property(kWithdrawnProperty).toString();
        if (name.isEmpty())
            return;
        w->setProperty(kWithdrawnProperty, QVariant());
        registerElementName(w, name);
    });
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
