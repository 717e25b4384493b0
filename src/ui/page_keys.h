#pragma once
// A list page's own keys as a table, read afresh at every request: the id of a chooser (with
// the fixed choices the page gives it as it is wired, or the choices it asks for at every
// opening, when it has them), the text of a text box, a
// number of the parameter document a layer was opened with, a number of the clicked row, or a fixed
// number. The list request carries the table's keys before "curr" and "limit"; a rows action
// carries them after "data" (rowKeys, ui/row_actions.h).
//
//     .keyFields = {chooserKey("appid", "software"), textKey("cdkey", "cdkey"),
//                   chooserKey("type", "type", {"全部", "支付宝", "微信"}), fixedKey("state", -1)},
#include "ui/combo_fill.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class JsonDocument;
class ListPage;
class QWidget;

struct PageKey
{
    enum class From { Chooser, Text, Parameter, Row, Fixed };
    QString key; // body path
    From from = From::Fixed;
    // Element (its short name, or a whole "@<table>:<name>" of another page), parameter or
    // row key.
    QString name{};
    qint64 value = 0;     // From::Fixed
    ComboItems choices{}; // From::Chooser: its fixed items
    // From::Chooser: asks for its items at every opening (a service list), before the page's
    // own set-up.
    std::function<void(QWidget *chooser)> ask{};
};

PageKey chooserKey(const QString &key, const QString &element, const ComboItems &choices = {});
// A chooser of fixed captions, their ids 0, 1, 2 ... in order.
PageKey chooserKey(const QString &key, const QString &element, const QStringList &captions);
PageKey textKey(const QString &key, const QString &element);
PageKey parameterKey(const QString &key, const QString &parameter);
PageKey rowKey(const QString &key, const QString &column = QStringLiteral("id"));
PageKey fixedKey(const QString &key, qint64 value);

// Gives the page's choosers of the table their fixed choices.
void fillKeyChoosers(const ListPage &page, const QList<PageKey> &keys);
// Has the page's choosers of the table ask for their choices.
void askKeyChoosers(const ListPage &page, const QList<PageKey> &keys);
// Writes the keys into the body in table order (row: the clicked row, for row keys). False when
// a row key read 0 (no such row, or a row without that number).
bool writePageKeys(const ListPage &page, const QList<PageKey> &keys, JsonDocument &body,
                   int row = -1);
// Writes the keys as a page just opened sends them, without the page: a chooser at its first fixed
// choice (0 without one), a text empty, a fixed number as it is (parameter and row keys: 0).
void writeOpeningKeys(const QList<PageKey> &keys, JsonDocument &body);
