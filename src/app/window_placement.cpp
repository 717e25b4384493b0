#include "app/window_placement.h"

#include "platform/private_ini.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QSettings>
#include <QWidget>
#include <algorithm>

namespace {

const QString kX = QStringLiteral("window/x");
const QString kY = QStringLiteral("window/y");
const QString kWidth = QStringLiteral("window/width");
const QString kHeight = QStringLiteral("window/height");
const QString kMaximized = QStringLiteral("window/maximized");

QList<QRect> availableScreens()
{
    QList<QRect> areas;
    // The primary screen goes first because placeOnScreens centres a lost window on the first
    // entry.
    if (QScreen *primary = QGuiApplication::primaryScreen())
        areas.append(primary->availableGeometry());
    for (QScreen *screen : QGuiApplication::screens())
        if (screen != QGuiApplication::primaryScreen())
            areas.append(screen->availableGeometry());
    return areas;
}

void save(const QWidget *window, const QString &iniPath)
{
    const QRect normal = window->isMaximized() || window->isFullScreen() ? window->normalGeometry()
                                                                         : window->geometry();
    QList<std::pair<QString, QVariant>> values;
    if (normal.isValid())
        values = {{kX, normal.x()},
                  {kY, normal.y()},
                  {kWidth, normal.width()},
                  {kHeight, normal.height()}};
    values.append({kMaximized, window->isMaximized() ? 1 : 0});
    writePrivateIni(iniPath, values); // it also holds the remembered login
}

// Saves the placement as the window closes (a close it refuses saves nothing harmful either).
class PlacementSaver : public QObject
{
  public:
    PlacementSaver(QWidget *window, QString iniPath)
        : QObject(window), window_(window), iniPath_(std::move(iniPath))
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == window_ && event->type() == QEvent::Close && window_)
            save(window_, iniPath_);
        // False passes the event on, so the window still handles its own close.
        return false;
    }

  private:
    QPointer<QWidget> window_;
    QString iniPath_;
};

} // namespace

QRect placeOnScreens(const QRect &saved, const QList<QRect> &screens, const QSize &minimum)
{
    if (screens.isEmpty() || !saved.isValid())
        return {};
    const QRect sized(saved.topLeft(), saved.size().expandedTo(minimum));
    // The strip the user drags the window by must be on a screen: its top edge inside one and a
    // good part of it (100 px) shown there.
    const QRect strip(sized.x(), sized.y(), sized.width(), 40);
    for (const QRect &screen : screens)
        if (sized.y() >= screen.top() && sized.y() < screen.bottom() &&
            screen.intersected(strip).width() >= qMin(100, sized.width())) {
            // On the screen it opens on, no larger than that screen and inside it (a size saved
            // at another scale or on a larger screen comes back fitted); a screen smaller than
            // the window's minimum cannot hold it anyway and it stays as saved.
            if (screen.width() < minimum.width() || screen.height() < minimum.height())
                return sized;
            QRect fitted(sized.topLeft(), sized.size().boundedTo(screen.size()));
            if (fitted.right() > screen.right())
                fitted.moveRight(screen.right());
            if (fitted.bottom() > screen.bottom())
                fitted.moveBottom(screen.bottom());
            fitted.moveLeft(std::max(fitted.left(), screen.left()));
            fitted.moveTop(std::max(fitted.top(), screen.top()));
            return fitted;
        }
    const QRect &primary = screens.first();
    QRect placed(QPoint(0, 0), sized.size().boundedTo(primary.size()).expandedTo(minimum));
    placed.moveCenter(primary.center());
    return placed;
}

void rememberWindowPlacement(QWidget *window, const QString &iniPath)
{
    if (!window)
        return;
    const QSettings ini(iniPath, QSettings::IniFormat);
    // Without a saved size, as on a first run, the window keeps its geometry. A missing x or y
    // reads as 0.
    if (ini.contains(kWidth) && ini.contains(kHeight)) {
        const QRect saved(ini.value(kX).toInt(), ini.value(kY).toInt(), ini.value(kWidth).toInt(),
                          ini.value(kHeight).toInt());
        const QRect placed = placeOnScreens(saved, availableScreens(), window->minimumSize());
        if (placed.isValid())
            window->setGeometry(placed);
        // Set after the geometry, so that leaving the maximized state returns to the restored
        // rectangle.
        if (ini.value(kMaximized).toInt() == 1)
            window->setWindowState(window->windowState() | Qt::WindowMaximized);
    }
    // The window is the saver's parent and deletes it. Each call adds another saver, so call this
    // once per window.
    new PlacementSaver(window, iniPath);
}
