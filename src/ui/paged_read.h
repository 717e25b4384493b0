#pragma once
// Reads a list action page after page in the background, for a summary over many rows: no
// loading layer and no message (an expired session still returns to the login page). It stops
// when a page says the rows reach far enough, when the last page has come, or after maxPages;
// the reply is dropped once owner is gone.
//
//     readPages(page, {.action = "getChargeLog", .enough = reachesBack, .done = draw});
#include "json/json_document.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>

class QWidget;

struct PagedRead
{
    QString action;
    // The action's own keys, after "user" and the token and before "curr" and "limit".
    std::function<void(JsonDocument &body)> keys;
    int pageSize = 50;
    int maxPages = 20;
    // After each page: true when no further page is needed.
    std::function<bool(const JsonDocument &reply)> enough;
    // Every page read, in order. cut: maxPages were read and further rows remained.
    std::function<void(const QList<JsonDocument> &pages, bool cut)> done;
    // Refused, or the service could not be reached.
    std::function<void()> failed;
};

void readPages(QWidget *owner, PagedRead read);

// The enough of a log whose rows arrive newest first: a page reaches back far enough once its
// oldest row's moment (at timeKey) is before start, or when it is empty.
std::function<bool(const JsonDocument &reply)> reachesBefore(const QDateTime &start,
                                                             const QString &timeKey);

// Every row of the pages in order, each made by read(page, "data[i].").
template <typename Row, typename Read>
QList<Row> rowsOfPages(const QList<JsonDocument> &pages, Read read)
{
    QList<Row> rows;
    for (const JsonDocument &page : pages)
        for (int i = 0; i < page.countOf(QStringLiteral("data")); ++i)
            rows.append(read(page, QStringLiteral("data[%1].").arg(i)));
    return rows;
}
