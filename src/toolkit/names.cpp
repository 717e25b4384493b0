#include "toolkit/names.h"

#include "toolkit/element.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>

namespace {

// The name table, and each element's registered or withdrawn name. Kept beside the elements
// rather than as properties on them: a property is found only after a search through every
// class's properties, and leaving a page drops the names of all its elements.
struct Names
{
    QHash<QString, QList<QPointer<QWidget>>> table;
    QHash<const QWidget *, QString> registered;
    QHash<const QWidget *, QString> withdrawn;
    QSet<const QWidget *> watched; // forgotten when destroyed
};

Names &names()
{
    // Never destroyed: an element may be destroyed after the program's statics.
    static auto *n = new Names;
    return *n;
}

void forgetWhenDestroyed(QWidget *element)
{
    if (names().watched.contains(element))
        return;
    names().watched.insert(element);
    QObject::connect(element, &QObject::destroyed, [element] {
        names().registered.remove(element);
        names().withdrawn.remove(element);
        names().watched.remove(element);
    });
}

void dropFromTable(QWidget *element)
{
    const QString name = names().registered.take(element);
    if (name.isEmpty())
        return;
    auto it = names().table.find(name);
    if (it != names().table.end()) {
        it->removeIf([element](const QPointer<QWidget> &p) { return p.isNull() || p == element; });
        if (it->isEmpty())
            names().table.erase(it);
    }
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
    forgetWhenDestroyed(element);
    names().registered.insert(element, fullName);
    auto &list = names().table[fullName];
    list.removeIf([](const QPointer<QWidget> &p) { return p.isNull(); });
    list.append(element);
}

QString elementName(const QWidget *element)
{
    return element ? names().registered.value(element) : QString();
}

void unregisterElementNames(QWidget *element)
{
    forTree(element, dropFromTable);
}

void withdrawElementNames(QWidget *element)
{
    forTree(element, [](QWidget *w) {
        const auto it = names().registered.constFind(w);
        if (it == names().registered.constEnd())
            return;
        names().withdrawn.insert(w, *it);
        dropFromTable(w);
    });
}

void restoreElementNames(QWidget *element)
{
    forTree(element, [](QWidget *w) {
        const QString name = names().withdrawn.take(w);
        if (!name.isEmpty())
            registerElementName(w, name);
    });
}

QWidget *elementByName(const QString &fullName)
{
    auto it = names().table.find(fullName);
    if (it == names().table.end())
        return nullptr;
    for (auto p = it->crbegin(); p != it->crend(); ++p) {
        if (isLive(*p))
            return p->data();
    }
    return nullptr;
}
