#pragma once
// The main window's size, place and maximised state, remembered across runs in "config.ini"
// (section "window": "x", "y", "width", "height" of the normal geometry, "maximized"). A saved
// place is used only while it still lies on a screen (the size no larger than that screen);
// otherwise the saved size (no larger than the screen) is centred on the primary screen.
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

class QWidget;

// Where a saved normal geometry goes on the screens there are now (their available areas, the
// primary first): where saved when its top strip (the title) lies on one of them, shrunk to that
// screen and moved inside it; else centred on the primary screen, shrunk to fit it. Never below
// minimum.
QRect placeOnScreens(const QRect &saved, const QList<QRect> &screens, const QSize &minimum);

// Restores the placement saved in the file (nothing when none is saved) and saves it again
// whenever the window closes.
void rememberWindowPlacement(QWidget *window, const QString &iniPath);
