/*
 * Takes pictures of widgets in two ways: grab() renders the widget afresh, while grabbing from the
 * screen reads what has already been painted. Saved files also depend on an environment variable
 * and a shared name prefix.
 */
#include "support/screenshot.h"

#include "app/startup.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QScreen>
#include <QWidget>

namespace driver {

namespace {

// One string kept for the whole process, so a prefix stays in force until it is set again.
QString &prefix()
{
    static QString text;
    return text;
}

} // namespace

void setScreenshotPrefix(const QString &text)
{
    prefix() = text;
}

void screenshot(const QString &name)
{
    screenshotOf(mainWindow(), name);
}

void screenshotOf(QWidget *widget, const QString &name)
{
    const QString dir = qEnvironmentVariable("ORVANDEL_SCREENSHOTS");
    if (dir.isEmpty() || !widget)
        return;
    QDir().mkpath(dir);
    // A layout asked for just now would otherwise show in the picture only on the next turn.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    widget->grab().save(QDir(dir).filePath(prefix() + name + QStringLiteral(".png")));
}

QImage shownPixels()
{
    QWidget *window = mainWindow();
    // Both pixel functions convert to the same format so that their images can be compared
    // directly.
    return window->screen()
        ->grabWindow(window->winId())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

QImage currentPixels()
{
    return mainWindow()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace driver
