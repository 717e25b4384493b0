#pragma once
// A count badge on an element (a menu entry): a small label of style class "menuBadge" at its
// right end, vertically centred, following its size; above 99 it shows "99+". What it counts is
// said to assistive tools by the badge and by the element's description.
#include <QString>

class QWidget;

// Shows count on the element in a badge of that object name, or removes the badge for a count
// of 0 or less; said is what the count means ("3个新订单").
void showCountBadge(QWidget *element, const QString &name, int count, const QString &said);
