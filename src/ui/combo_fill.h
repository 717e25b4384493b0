#pragma once
// Id/name choosers: every combo box of the program holds (id, name) items; the name is shown,
// the id is what requests carry. A combo box is prepared on its first item.
#include "json/json_document.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>

class QWidget;

// Height of the drop-down per item.
inline constexpr int kComboItemDrop = 30;

void addComboItem(QWidget *combo, const QString &name, qint64 id = 0);
void clearCombo(QWidget *combo);
// Selects the first item with that id; nothing changes when there is none.
void selectComboValue(QWidget *combo, qint64 id);
// The id of the selected item; 0 for none.
qint64 comboValue(QWidget *combo);

using ComboItems = QList<std::pair<QString, qint64>>;

// A chooser's fixed items, appended in order: {{"不限", -1}, {"正常", 0}, {"锁定", 1}}.
void addComboItems(QWidget *combo, const ComboItems &items);
// The same with the ids 0, 1, 2 ... in order.
void addComboCaptions(QWidget *combo, const QStringList &captions);
// Only these items: the chooser cleared, then the items.
void setComboItems(QWidget *combo, const ComboItems &items);

// The fill of a chooser from a successful list reply: the placeholders first, then
// "data[i].name" with "data[i].id" for each element of "data".
void fillComboFromReply(QWidget *combo, const JsonDocument &reply,
                        const ComboItems &placeholders = {});

// Filling a chooser from a service list (software, card types, groups ...), the way every page
// does it: the request (without the loading guard unless asked), then on success the
// placeholders, the reply's items and the remembered choice. A chooser gone meanwhile, or
// asked again before the reply came, drops the reply.
struct ComboFill
{
    QString action;
    JsonDocument body; // "user" and the token first (newSessionBody()), then the keys
    ComboItems placeholders;
    ComboItems nonePlaceholders{};  // instead of placeholders when the reply lists nothing
    std::optional<qint64> reselect; // a filter's last choice
    bool guarded = false;           // true: the request takes the loading layer
    bool showMessage = true;        // false: a refusal is the page's own business (failure)
    // A refusal (after its message, unless showMessage is false).
    std::function<void(QWidget *combo, const JsonDocument &reply)> failure;
    // true: no toast of any kind; a refusal or a reply that is not JSON (or not sent) runs
    // failure (with an empty reply for the latter).
    bool silent = false;
    // When set and false at the reply, the reply is stale (a later choice asked again) and is
    // dropped.
    std::function<bool()> current;
    // After a successful fill (a form that restores a stored choice and asks for what hangs on it).
    std::function<void(QWidget *combo, const JsonDocument &reply)> filled;
};
void requestComboFill(QWidget *combo, ComboFill fill);
