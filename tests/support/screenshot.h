#pragma once
// Screenshots of the main window for a person to look at, saved into the folder named by
// ORVANDEL_SCREENSHOTS (nothing is saved when it is not set).
#include <QString>

class QWidget;

namespace driver {

// Put before every later screenshot's name ("shell_" makes "main" into "shell_main.png").
void setScreenshotPrefix(const QString &prefix);
// Saves the main window as <prefix><name>.png once pending layouts have settled.
void screenshot(const QString &name);
// The same for one widget, such as a popup menu that is a window of its own.
void screenshotOf(QWidget *widget, const QString &name);

} // namespace driver
