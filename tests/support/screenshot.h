#pragma once
// Screenshots of the main window for a person to look at, saved into the folder named by
// ORVANDEL_SCREENSHOTS (nothing is saved when it is not set).
#include <QImage>
#include <QString>

class QWidget;

namespace driver {

// Put before every later screenshot's name ("shell_" makes "main" into "shell_main.png").
void setScreenshotPrefix(const QString &prefix);
// Saves the main window as <prefix><name>.png once pending layouts have settled.
void screenshot(const QString &name);
// The same for one widget, such as a popup menu that is a window of its own.
void screenshotOf(QWidget *widget, const QString &name);

// What the main window shows: its pixels as last painted (RGB32).
QImage shownPixels();
// What it would show if it were painted whole now (RGB32): equal to shownPixels() once the
// window's own paints have kept it up to date.
QImage currentPixels();

} // namespace driver
