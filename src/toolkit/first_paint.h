#pragma once
// Work that must not hold up the first picture of the program's window (requests, files for
// later pages): it waits until that window has been painted once.
#include <QWidget>

#include <functional>

// From now on whenFirstPainted holds work back until the window's first paint has ended (work
// already waiting for an earlier window waits for this one). Work still waiting when the window
// goes unpainted is dropped.
void awaitFirstPaint(QWidget *window);

// Runs work once the awaited window has been painted (queued after that paint, or before the
// first mouse or key input that comes sooner; in the order given), or at once when no window is
// awaiting its first paint.
void whenFirstPainted(std::function<void()> work);
