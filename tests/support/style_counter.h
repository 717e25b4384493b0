#pragma once
// Counts, per widget, how often the theme's rules were applied to it: the first polish and every
// re-styling of a polished widget (a style property changed, a move into another parent).
#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QWidget>

class StyleCounter : public QObject
{
  public:
    StyleCounter() { qApp->installEventFilter(this); }
    ~StyleCounter() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A widget is told that its style changed while it is made, before it is first polished.
        const bool restyled =
            event->type() == QEvent::StyleChange && watched->isWidgetType() &&
            static_cast<QWidget *>(watched)->testAttribute(Qt::WA_WState_Polished);
        if (event->type() == QEvent::Polish || restyled)
            ++counts_[watched];
        return false;
    }
    int of(QObject *o) const { return counts_.value(o); }

  private:
    QHash<QObject *, int> counts_;
};
