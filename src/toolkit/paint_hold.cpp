#include "toolkit/paint_hold.h"

#include <QCoreApplication>
#include <QEvent>

namespace {

// Lives on the window while it is held; Qt asks for a window's paint with one posted
// UpdateRequest at a time, so the one kept back is sent again at the release.
class PaintHold : public QObject
{
  public:
    explicit PaintHold(QWidget *window) : QObject(window), window_(window)
    {
        setObjectName(QStringLiteral("paintHold"));
        window->installEventFilter(this);
    }

    void release()
    {
        window_->removeEventFilter(this);
        if (keptBack_)
            QCoreApplication::postEvent(window_, new QEvent(QEvent::UpdateRequest),
                                        Qt::LowEventPriority);
        deleteLater();
        setObjectName(QString());
    }

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == window_ && event->type() == QEvent::UpdateRequest) {
            keptBack_ = true;
            return true;
        }
        return false;
    }

  private:
    QWidget *window_;
    bool keptBack_ = false;
};

PaintHold *holdOf(const QWidget *window)
{
    return window ? window->findChild<PaintHold *>(QStringLiteral("paintHold"),
                                                   Qt::FindDirectChildrenOnly)
                  : nullptr;
}

} // namespace

void holdPaints(QWidget *window)
{
    if (window && !holdOf(window))
        new PaintHold(window);
}

void releasePaints(QWidget *window)
{
    if (PaintHold *hold = holdOf(window))
        hold->release();
}
