#include "toolkit/elided_text.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QToolTip>

namespace {

// A tooltip of the whole text while it is shown cut; false lets the widget's own tooltip show.
template <typename Cell> bool showWholeText(Cell *cell, QEvent *event)
{
    if (event->type() != QEvent::ToolTip || !cell->toolTip().isEmpty() || !cell->isElided())
        return false;
    QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), cell->text(), cell);
    return true;
}

} // namespace

bool ElidedLabel::isElided() const
{
    return fontMetrics().horizontalAdvance(text()) > contentsRect().width();
}

bool ElidedLabel::event(QEvent *event)
{
    return showWholeText(this, event) || QLabel::event(event);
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
    // Asking the theme is dear and a cell's size rarely changes: kept per size.
    if (roomSize_ != size()) {
        QStyleOptionButton option;
        initStyleOption(&option);
        room_ = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this).width();
        roomSize_ = size();
    }
    return room_;
}

bool ElidedButton::isElided() const
{
    return fontMetrics().horizontalAdvance(text()) > textRoom();
}

bool ElidedButton::event(QEvent *event)
{
    // Another look (a style class set again) may have other padding.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::Polish)
        roomSize_ = QSize();
    return showWholeText(this, event) || QPushButton::event(event);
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
