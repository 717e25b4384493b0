#pragma once
// What the card filter and the card usage filter have alike: the choosers, the state chooser and
// a time type whose second bound shows only for "范围".
#include "pages/shared/filter_choosers.h"

#include <QString>

class FormLayer;
class QWidget;

// The time types: "不限" 0, "小于" 1, "大于" 2, "指定" 3, "范围" 4 (the one with an end).
inline constexpr int kTimeRange = 4;

// "不限" -1, "正常" 0, "锁定" 2.
void fillCardStates(QWidget *combo);
// The card key row (at most 36 bytes).
FormField cardKeyFilterRow();
// Fills the time type chooser; choosing "范围" (or restoring it) shows the end box, any other
// hides it.
void wireTimeType(FormLayer &form, const QString &typeName, const QString &endName);

// A card filter layer's spec: its choosers, then at opening the card states in "state" and the
// time type wired before the layer's own preparation.
FilterLayerSpec cardFilterSpec(const FilterChoosers &choosers, const QString &typeName,
                               const QString &endName, FilterLayerSpec spec);
