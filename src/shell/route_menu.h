#pragma once
// A menu made from the route table: the rows under a parent that the agent's powers offer, in
// table order, each a group caption (a row without a path, disabled) or an entry that opens its
// path when clicked. The first entry that is a page rather than a web address is checked and
// opened at once.
#include <QString>
#include <functional>

class QWidget;

struct RouteMenu
{
    QString parent;                                  // the routes' parent ("back")
    QString groupView;                               // the layout of a group caption
    QString entryView;                               // the layout of an entry (a button)
    std::function<void(const QString &path)> chosen; // an entry was clicked
};

// Builds the menu into container; stops at the first layout that does not load (a missing
// container says so at the first entry).
void buildRouteMenu(QWidget *container, const RouteMenu &menu);
// The entry of path in a menu built into container, else nullptr.
QWidget *routeMenuEntry(QWidget *container, const QString &path);
