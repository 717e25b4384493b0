#pragma once
// The amount and time adjust layers: a small button beside an expiry or points box opens a
// layer under the box that takes a relative change ("layerOperTime.xml": so many minutes ...
// years; "layerOperTally.xml": a signed amount) and writes the new value back into the box.
class QWidget;

// Nothing happens when either element is missing.
void bindTimeAdjuster(QWidget *button, QWidget *edit);
void bindTallyAdjuster(QWidget *button, QWidget *edit);
