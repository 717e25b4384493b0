#pragma once
// The route table: every page with the routines that open and close it, in menu order.
// navigate(parent, path) opens a page in its parent's host and closes its siblings.
#include <QList>
#include <QString>
#include <functional>

using RouteRoutine = std::function<void()>;

struct Route
{
    QString parent;  // "main" or "back"
    QString caption; // menu caption; empty for the children of "main"
    QString reserved;
    QString path; // unique within the parent; empty for a menu group caption
    int menuFlag = 0;
    RouteRoutine load; // none for a menu group caption (or a page not built yet)
    RouteRoutine unload;
    int reservedInt = 0;
};

// Appends one entry; returns true.
bool addRoute(const QString &parent, const QString &caption, const QString &reserved,
              const QString &path, int menuFlag, RouteRoutine load = {}, RouteRoutine unload = {});
const QList<Route> &routeTable();
// Empties the table (tests).
void clearRoutes();

// The 27 routes of the program, in menu order (src/app/route_table.cpp).
void registerRoutes();

// Opens parent/path: runs the first matching entry's load routine, then (with unloadSiblings)
// the unload routines of the parent's other children, each followed by its descendants'.
// No match, or a match without a load routine: false and "未匹配到欲载入的视图" in *error.
bool navigate(const QString &parent, const QString &path, bool unloadSiblings = true,
              QString *error = nullptr);

// Runs the unload routines of every descendant of path: children's descendants first.
void unloadChildren(const QString &path);
