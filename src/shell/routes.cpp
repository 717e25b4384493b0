/*
 * Keeps the route table in one function-local list and opens and closes pages by walking it. The
 * tree exists only as parent and path strings, so each level is found by scanning the whole list.
 * navigate loads its target first and then closes the siblings with all that lies below them.
 */
#include "shell/routes.h"

#include "shell/powers.h"

namespace {
QList<Route> &table()
{
    static QList<Route> routes;
    return routes;
}
} // namespace

bool routeOffered(const Route &route)
{
    return route.power.isEmpty() || hasPower(route.power);
}

void setRoutes(QList<Route> routes)
{
    table() = std::move(routes);
}

const QList<Route> &routeTable()
{
    return table();
}

bool navigate(const QString &parent, const QString &path, bool unloadSiblings, QString *error)
{
    // A copy: a page may navigate again while it loads.
    const QList<Route> routes = table();
    bool found = false;
    for (const Route &r : routes) {
        if (r.parent == parent && r.path == path) {
            if (r.page) {
                r.page->load();
                found = true;
            }
            // The first matching row decides, even one without a page; a later duplicate is not
            // tried.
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
        if (r.page)
            r.page->unload();
        unloadChildren(r.path);
    }
    return true;
}

void unloadChildren(const QString &path)
{
    // Group captions have an empty path; rows with an empty parent must not count as their
    // children.
    if (path.isEmpty())
        return;
    const QList<Route> routes = table();
    for (const Route &r : routes) {
        if (r.parent != path)
            continue;
        unloadChildren(r.path);
        if (r.page)
            r.page->unload();
    }
}
