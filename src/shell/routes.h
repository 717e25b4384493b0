#pragma once
// The route table: every page of the program, in menu order, as one row each. A row states its
// parent, path, menu caption, the power that shows it in the menu and the page's flow object;
// navigate(parent, path) opens a page in its parent's host and closes its siblings.
//
//     {.parent = "back", .path = "personal/charge", .caption = "交易记录", .page =
//     &chargeLogPage()}
#include <QList>
#include <QString>

// What a route opens and closes: a list page, a view page, the login page ...
class PageFlow
{
  public:
    virtual ~PageFlow() = default;
    // Opens the page in its host (an open one is closed and opened again).
    virtual void load() = 0;
    // Closes the page; nothing when it is not open.
    virtual void unload() = 0;
};

struct Route
{
    QString parent;           // "main" or "back"
    QString path;             // unique within the parent; empty for a menu group caption
    QString caption;          // menu caption; empty for the children of "main"
    QString power;            // the menu shows the entry only while this power is granted
    PageFlow *page = nullptr; // none for a group caption or a page not built yet
};

// Whether the menu offers the row: it needs no power, or the agent has it.
bool routeOffered(const Route &route);

// Replaces the table (start-up, tests).
void setRoutes(QList<Route> routes);
const QList<Route> &routeTable();

// Opens parent/path: loads the matching row's page, then (with unloadSiblings) unloads the
// parent's other children, each followed by its descendants. No match, or a row without a page:
// false and "未匹配到欲载入的视图" in *error.
bool navigate(const QString &parent, const QString &path, bool unloadSiblings = true,
              QString *error = nullptr);

// Unloads every descendant of path: children's descendants first.
void unloadChildren(const QString &path);
