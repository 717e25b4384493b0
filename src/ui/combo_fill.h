#pragma once
// Id/name choosers: every combo box of the program holds (id, name) items; the name is shown,
// the id is what requests carry. A combo box is prepared on its first item.
#include <QList>
#include <QString>
#include <utility>

class JsonDocument;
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

// The fill of a chooser from a successful list reply: the placeholders first, then
// "data[i].name" with "data[i].id" for each element of "data".
void fillComboFromReply(QWidget *combo, const JsonDocument &reply, const ComboItems &placeholders = {});
