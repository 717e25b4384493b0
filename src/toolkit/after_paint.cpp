#include "toolkit/after_paint.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

class PaintWatch : public QObject
{
  public:
    PaintWatch(QWidget *element, std::function<void()> work)
        : QObject(element), work_(std::move(work))
    {
        element->installEventFilter(this);
        element->update(); // a paint comes also when nothing in it changed
    }

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !done_) {
            done_ = true;
            watched->removeEventFilter(this);
            // In a later turn of the event loop than the paint, whose picture goes to the screen
            // at the end of this turn (a queued call would still come in this one).
            QTimer::singleShot(1, this, [this] {
                const std::function<void()> work = std::move(work_);
                deleteLater();
                work();
            });
        }
        return false;
    }

  private:
    std::function<void()> work_;
    bool done_ = false;
};

} // namespace

void afterNextPaint(QWidget *element, std::function<void()> work)
{
    if (element && work)
        new PaintWatch(element, std::move(work));
}
