#pragma once
// Work that must not hold up what an element shows: it runs once the element has been painted
// next (queued after that paint), so that its texts reach the screen before the work's own
// layout and drawing. Nothing runs when the element goes before it is painted.
#include <functional>

class QWidget;

void afterNextPaint(QWidget *element, std::function<void()> work);
