#pragma once
// Holding a window's painting for a moment: what changes meanwhile is kept (Qt's record of what
// needs painting grows as ever) and painted at once when the hold ends. For a change that is about
// to be followed by another within a frame or two, such as a request whose reply is near, so that
// one paint shows both and the state in between is never drawn.
//
// Only the window's own paint requests are held; a window uncovered meanwhile is painted as it
// would be (the system asks for that paint).
#include <QWidget>

void holdPaints(QWidget *window);
// Paints what changed during the hold, after the events already waiting (a reply's handler that
// is still filling the page included).
void releasePaints(QWidget *window);
