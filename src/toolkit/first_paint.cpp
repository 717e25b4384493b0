#include "toolkit/first_paint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

#include <utility>
#include <vector>

namespace {

// Watches one window for its first paint; a child of the window, so it goes with the window.
class FirstPaintWatch : public QObject
{
  public:
    explicit FirstPaintWatch(QWidget *window) : QObject(window) {}

    std::vector<std::function<void()>> waiting;

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void release();
    bool painted_ = false;
    bool released_ = false;
};

QPointer<FirstPaintWatch> &currentWatch()
{
    static QPointer<FirstPaintWatch> watch;
    return watch;
}

bool isInput(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
        return true;
    default:
        return false;
    }
}

bool FirstPaintWatch::eventFilter(QObject *watched, QEvent *event)
{
    if (!painted_ && event->type() == QEvent::Paint && watched == parent()) {
        painted_ = true;
        watched->removeEventFilter(this);
        // After the rest of this paint (the window's children are painted after the window), or
        // before the first input that comes sooner: what the user does next finds the work done.
        QCoreApplication::instance()->installEventFilter(this);
        QMetaObject::invokeMethod(
            this, [this] { release(); }, Qt::QueuedConnection);
    } else if (painted_ && isInput(event)) {
        release();
    }
    return false;
}

void FirstPaintWatch::release()
{
    if (released_)
        return;
    released_ = true;
    QCoreApplication::instance()->removeEventFilter(this);
    if (currentWatch() == this)
        currentWatch() = nullptr;
    const std::vector<std::function<void()>> work = std::exchange(waiting, {});
    deleteLater();
    for (const std::function<void()> &run : work)
        run();
}

} // namespace

void awaitFirstPaint(QWidget *window)
{
    auto *watch = new FirstPaintWatch(window);
    if (FirstPaintWatch *earlier = currentWatch()) { // its window was not painted yet
        watch->waiting = std::exchange(earlier->waiting, {});
        delete earlier;
    }
    window->installEventFilter(watch);
    currentWatch() = watch;
}

void whenFirstPainted(std::function<void()> work)
{
    if (!work)
        return;
    if (FirstPaintWatch *watch = currentWatch())
        watch->waiting.push_back(std::move(work));
    else
        work();
}
