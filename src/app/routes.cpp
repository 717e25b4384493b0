/*
 * Keeps one process-wide list of routes and opens or closes pages by running their routines.
 * Navigation loads the target first and then unloads its siblings with their descendants, so a
 * failed match closes nothing. Load routines run directly in the caller's thread, while unload
 * routines go through runOnUi.
 */
#include "app/routes.h"

#include "toolkit/ui_thread.h"

namespace {
QList<Route> &table()
{
    static QList<Route> routes;
    return routes;
}
} // namespace

bool addRoute(const QString &parent, const QString &caption, const QString &reserved,
              const QString &path, int menuFlag, RouteRoutine load, RouteRoutine unload)
{
    table().append(
        Route{parent, caption, reserved, path, menuFlag, std::move(load), std::move(unload), 0});
    return true;
}

const QList<Route> &routeTable()
{
    return table();
}

void clearRoutes()
{
    table().clear();
}

bool navigate(const QString &parent, const QString &path, bool unloadSiblings, QString *error)
{
    // Copies: a routine may navigate again; the table itself never changes after start-up.
    const QList<Route> routes = table();
    bool found = false;
    for (const Route &r : routes) {
        if (r.parent == parent && r.path == path) {
            if (r.load) {
                r.load();
                found = true;
            }
            // Only the first match counts: a later duplicate is not tried, even if this one has no
            // load routine.
            break;
        }
    }
    if (!found) {
        if (error)
            *error = QStringLiteral("未匹配到欲载入的视图");
        return false;
    }
    if (!unloadSiblings)
        return true;
    for (const Route &r : routes) {
        if (r.parent != parent || r.path == path)
            continue;
        if (r.unload)
            runOnUi(r.unload);
        // Opening main/login, for example, unloads "back" and then the pages whose parent is
        // "back".
        unloadChildren(r.path);
    }
    return true;
}

void unloadChildren(const QString &path)
{
    // Group captions have an empty path and no children, so the descent ends here.
    if (path.isEmpty())
        return;
    const QList<Route> routes = table();
    for (const Route &r : routes) {
        if (r.parent != path)
            continue;
        unloadChildren(r.path);
        if (r.unload)
            runOnUi(r.unload);
    }
}
