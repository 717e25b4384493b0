#pragma once
// What the card filter and the card usage filter have alike: the state chooser and a time type
// whose second bound shows only for "范围".
#include <QString>

class FormLayer;
class QWidget;

// The time types: "不限" 0, "小于" 1, "大于" 2, "指定" 3, "范围" 4 (the one with an end).
inline constexpr int kTimeRange = 4;

// "不限" -1, "正常" 0, "锁定" 2.
void fillCardStates(QWidget *combo);
// Fills the time type chooser; choosing "范围" shows the end box, any other hides it.
void wireTimeType(FormLayer &form, const QString &typeName, const QString &endName);
// The end box as a restored type leaves it.
void showTimeEnd(FormLayer &form, const QString &endName, qint64 type);
