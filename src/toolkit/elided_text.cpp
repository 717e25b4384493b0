#include "toolkit/elided_text.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QToolTip>

namespace {

// A tooltip of the whole text while it is shown cut; false lets the widget's own tooltip show.
bool showWholeText(QWidget *w, QEvent *event, bool elided, const QString &text)
{
    if (event->type() != QEvent::ToolTip || !elided || !w->toolTip().isEmpty())
        return false;
    QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), text, w);
    return true;
}

} // namespace

bool ElidedLabel::isElided() const
{
    return fontMetrics().horizontalAdvance(text()) > contentsRect().width();
}

bool ElidedLabel::event(QEvent *event)
{
    return showWholeText(this, event, isElided(), text()) || QLabel::event(event);
}

void ElidedLabel::paintEvent(QPaintEvent *event)
{
    if (!isElided()) {
        QLabel::paintEvent(event);
        return;
    }
    QFrame::paintEvent(event); // the frame and the theme's background, without the text
    QPainter painter(this);
    const QRect room = contentsRect();
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, room.width());
    style()->drawItemText(&painter, room, int(alignment()) | Qt::TextSingleLine, palette(),
                          isEnabled(), shown, foregroundRole());
}

int ElidedButton::textRoom() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_PushButtonContents, &option, this).width();
}

bool ElidedButton::isElided() const
{
    return fontMetrics().horizontalAdvance(text()) > textRoom();
}

bool ElidedButton::event(QEvent *event)
{
    return showWholeText(this, event, isElided(), text()) || QPushButton::event(event);
}

void ElidedButton::paintEvent(QPaintEvent *event)
{
    if (!isElided()) {
        QPushButton::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text = fontMetrics().elidedText(text(), Qt::ElideRight, textRoom());
    painter.drawControl(QStyle::CE_PushButton, option);
}

bool isElidedCell(const QWidget *element)
{
    if (auto *label = qobject_cast<const ElidedLabel *>(element))
        return label->isElided();
    if (auto *button = qobject_cast<const ElidedButton *>(element))
        return button->isElided();
    return false;
}
