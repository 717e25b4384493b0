#pragma once
// A list page's own keys as a table, read afresh at every request: the id of a chooser, the
// text of a text box, a number of the parameter document a layer was opened with, a number of
// the clicked row, or a fixed number. The list request carries the table's keys before "curr"
// and "limit"; a rows action carries them after "data" (rowKeys, ui/row_actions.h).
//
//     .keyFields = {chooserKey("appid", "software"), textKey("cdkey", "cdkey"),
//                   fixedKey("state", -1)},
#include <QList>
#include <QString>

class JsonDocument;
class ListPage;

struct PageKey
{
    enum class From { Chooser, Text, Parameter, Row, Fixed };
    QString key; // body path
    From from = From::Fixed;
    // Element (its short name, or a whole "@<table>:<name>" of another page), parameter or
    // row key.
    QString name{};
    qint64 value = 0; // From::Fixed
};

PageKey chooserKey(const QString &key, const QString &element);
PageKey textKey(const QString &key, const QString &element);
PageKey parameterKey(const QString &key, const QString &parameter);
PageKey rowKey(const QString &key, const QString &column = QStringLiteral("id"));
PageKey fixedKey(const QString &key, qint64 value);

// Writes the keys into the body in table order (row: the clicked row, for row keys). False when
// a row key read 0 (no such row, or a row without that number).
bool writePageKeys(const ListPage &page, const QList<PageKey> &keys, JsonDocument &body,
                   int row = -1);
