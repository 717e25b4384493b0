#pragma once
// The card text dialog ("softAppCardData.xml" over the window): a read-only box with the text
// the service returned (new card keys, a purchase record, an order's keys) and a button that
// copies all of it. One at a time; it stays open until its own buttons close it.
#include <QString>

class QWidget;

void openCardText(const QString &text);
QWidget *cardTextDialog(); // the open dialog, else nullptr
