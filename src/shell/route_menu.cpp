/*
 * Turns the route rows under one parent into menu widgets and opens the first page among them.
 * Each entry carries its route's path as an element property, which is how routeMenuEntry finds it
 * again. A click only hands that path to the menu's chosen callback, while the opening at the end
 * goes straight through navigate.
 */
#include "shell/route_menu.h"

#include "shell/layers.h"
#include "shell/routes.h"
#include "shell/views.h"
#include "toolkit/element.h"
#include "toolkit/events.h"

#include <QAbstractButton>

namespace {
const QString kPath = QStringLiteral("jump");
} // namespace

void buildRouteMenu(QWidget *container, const RouteMenu &menu)
{
    QString firstPath;
    for (const Route &route : routeTable()) {
        if (route.parent != menu.parent || !routeOffered(route))
            continue;
        Element entry;
        if (route.path.isEmpty()) {
            if (!loadView(container, entry, menu.groupView) || !entry)
                return;
            entry->setEnabled(false);
            setElementText(entry, route.caption);
            continue;
        }
        if (!loadView(container, entry, menu.entryView) || !entry)
            return;
        setElementText(entry, route.caption);
        setElementProperty(entry, kPath, route.path);
        // A path with "http" anywhere in it is passed over, so it stays clickable but is not
        // opened unasked.
        if (firstPath.isEmpty() && !route.path.contains(QLatin1String("http"))) {
            firstPath = route.path;
            if (auto *button = qobject_cast<QAbstractButton *>(entry.data()))
                button->setChecked(true);
        }
        // Callback and path are captured by value, since the handler outlives the menu reference.
        registerEvent(entry, Event::Click,
                      [chosen = menu.chosen, path = route.path] { chosen(path); });
    }
    if (firstPath.isEmpty())
        return;
    QString error;
    if (!navigate(menu.parent, firstPath, true, &error))
        showTips(error, TipError, true);
}

QWidget *routeMenuEntry(QWidget *container, const QString &path)
{
    for (QWidget *entry : childElements(container))
        if (elementPropertyText(entry, kPath) == path)
            return entry;
    return nullptr;
}
