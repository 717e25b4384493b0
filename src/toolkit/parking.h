#pragma once
// Parked elements: instances built ahead of a later use (a page built, while the program idles,
// for its next visit), kept in their parent hidden and with their names withdrawn, so that
// nothing finds, shows, focuses or sends to them until they are taken. They are polished, laid
// out and given their accessibility interfaces when parked: taking one costs no styling. The most
// recently parked kMostParked are kept; parking one more retires the one parked longest ago (memory
// stays bounded).
#include <QWidget>

inline constexpr int kMostParked = 4;

// Parks an element that was built hidden in the parent it will be shown in (never moved: a
// widget moved to another parent is styled again as a whole).
void parkElement(QWidget *element);
// Takes a parked element back: its names registered again and, in a stacking parent, on top of
// its siblings; still hidden (the taker shows it once wired). False when it is not parked (never
// was, or retired for room).
bool takeParkedElement(QWidget *element);
bool isParked(const QWidget *element);
int parkedCount();
