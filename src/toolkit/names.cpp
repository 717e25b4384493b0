/*
 * Maps full names to widgets and back, with state shared by all callers. Each name has a list with
 * its newest registration last, and a per-widget record tells which list to clean when the widget
 * is renamed or dropped. Withdrawing moves that record aside, and restoring registers it afresh.
 */
#include "toolkit/names.h"

#include "toolkit/element.h"
#include "toolkit/widget_table.h"

#include <QHash>
#include <QList>
#include <QPointer>

namespace {

// The name table, and each element's registered or withdrawn name.
struct Names
{
    QHash<QString, QList<QPointer<QWidget>>> table;
    WidgetTable<QString> registered;
    WidgetTable<QString> withdrawn;
};

Names &names()
{
    // Never destroyed: an element may be destroyed after the program's statics.
    static auto *n = new Names;
    return *n;
}

void dropFromTable(QWidget *element)
{
    const QString name = names().registered.take(element);
    if (name.isEmpty())
        return;
    auto it = names().table.find(name);
    if (it != names().table.end()) {
        // Entries of destroyed widgets go too, and an emptied list loses its key.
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
    // Must precede the insert, which replaces the record needed to find the old entry. Registering
    // the same name again thus moves the element to the end, as the newest.
    dropFromTable(element);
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
        // Keeps a second withdrawal from overwriting the kept name with an empty one.
        if (!names().registered.contains(w))
            return;
        names().withdrawn.insert(w, names().registered.value(w));
        dropFromTable(w);
    });
}

void restoreElementNames(QWidget *element)
{
    // Parents come before their descendants, so where both share a name, the descendant ends up
    // newest.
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
    // With A, B, C registered in that order and C no longer live, this finds B.
    for (auto p = it->crbegin(); p != it->crend(); ++p) {
        if (isLive(*p))
            return p->data();
    }
    return nullptr;
}
