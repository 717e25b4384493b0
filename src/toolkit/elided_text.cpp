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

// How many characters of the text, from the start, fit in that width (at least one).
qsizetype fittingChars(const QFontMetrics &metrics, QStringView text, int width)
{
    qsizetype fit = 1;
    while (fit < text.size() && metrics.horizontalAdvance(text.left(fit + 1).toString()) <= width)
        ++fit;
    return fit;
}

} // namespace

QString cellLines(const QFontMetrics &metrics, const QString &text, const QSize &room, int maxLines,
                  bool *cut)
{
    *cut = false;
    if (metrics.horizontalAdvance(text) <= room.width())
        return text;
    // A line's spacing holds some room above and below its letters: a row's border may take a
    // pixel of the last line's.
    const int lines =
        std::clamp((room.height() + 2) / std::max(1, metrics.lineSpacing()), 1, maxLines);
    QStringList shown;
    QStringView rest = text;
    while (shown.size() < lines - 1 && metrics.horizontalAdvance(rest.toString()) > room.width()) {
        const qsizetype fit = fittingChars(metrics, rest, room.width());
        const qsizetype space = rest.left(fit + 1).lastIndexOf(u' ');
        const qsizetype end = space > 0 ? space : fit;
        shown << rest.left(end).toString();
        rest = rest.mid(space > 0 ? end + 1 : end);
    }
    const QString last = metrics.elidedText(rest.toString(), Qt::ElideRight, room.width());
    *cut = last != rest;
    shown << last;
    return shown.join(u'\n');
}

bool ElidedLabel::isElided() const
{
    bool cut = false;
    cellLines(fontMetrics(), text(), contentsRect().size(), maxLines_, &cut);
    return cut;
}

bool ElidedLabel::event(QEvent *event)
{
    return showWholeText(this, event) || QLabel::event(event);
}

void ElidedLabel::paintEvent(QPaintEvent *event)
{
    const QRect room = contentsRect();
    if (fontMetrics().horizontalAdvance(text()) <= room.width()) {
        QLabel::paintEvent(event);
        return;
    }
    QFrame::paintEvent(event); // the frame and the theme's background, without the text
    QPainter painter(this);
    bool cut = false;
    const QString shown = cellLines(fontMetrics(), text(), room.size(), maxLines_, &cut);
    style()->drawItemText(&painter, room, int(alignment()), palette(), isEnabled(), shown,
                          foregroundRole());
}

QRect ElidedButton::textRoom() const
{
    // Asking the theme is dear and a cell's size rarely changes: kept per size.
    if (roomSize_ != size()) {
        QStyleOptionButton option;
        initStyleOption(&option);
        room_ = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
        roomSize_ = size();
    }
    return room_;
}

bool ElidedButton::isElided() const
{
    bool cut = false;
    cellLines(fontMetrics(), text(), textRoom().size(), maxLines_, &cut);
    return cut;
}

bool ElidedButton::event(QEvent *event)
{
    // Another look (a style class set again) may have other padding.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::Polish)
        roomSize_ = QSize();
    return showWholeText(this, event) || QPushButton::event(event);
}

bool ElidedButton::atRest() const
{
    return textOnly_ && isEnabled() && !underMouse() && !isDown() && !isChecked() && !hasFocus() &&
           !isDefault();
}

void ElidedButton::paintEvent(QPaintEvent *event)
{
    const QRect room = textRoom();
    const bool fits = fontMetrics().horizontalAdvance(text()) <= room.width();
    if (atRest()) {
        // What the theme's label of a button draws: the text in the contents, mnemonics as the
        // style shows them, in the colours polishing gave the palette.
        bool cut = false;
        const QString shown =
            fits ? text() : cellLines(fontMetrics(), text(), room.size(), maxLines_, &cut);
        int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic;
        if (!style()->styleHint(QStyle::SH_UnderlineShortcut))
            flags |= Qt::TextHideMnemonic;
        QPainter painter(this);
        style()->drawItemText(&painter, room, flags, palette(), true, shown, QPalette::ButtonText);
        return;
    }
    if (fits) {
        QPushButton::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    bool cut = false;
    option.text = cellLines(fontMetrics(), text(), room.size(), maxLines_, &cut);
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
