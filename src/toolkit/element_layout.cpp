#include "toolkit/element_layout.h"

#include "toolkit/element.h"
#include "toolkit/panel_accessible.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QPainter>
#include <QStyleOption>
#include <QWidget>
#include <algorithm>

SizeSpec SizeSpec::parse(const QString &text)
{
    const QString t = text.trimmed();
    SizeSpec spec;
    if (t.isEmpty() || t == QLatin1String("auto"))
        return spec;
    if (t == QLatin1String("fill")) {
        spec.kind = Weight;
        spec.value = 1;
        return spec;
    }
    bool ok = false;
    if (t.startsWith(QLatin1Char(':')) || t.endsWith(QLatin1Char('*'))) {
        QString w = t;
        w.remove(QLatin1Char(':')).remove(QLatin1Char('*'));
        const int v = w.isEmpty() ? 1 : w.toInt(&ok);
        spec.kind = Weight;
        spec.value = (w.isEmpty() || ok) && v > 0 ? v : 1;
        return spec;
    }
    const int px = t.toInt(&ok);
    if (ok) {
        spec.kind = Pixels;
        spec.value = std::max(0, px);
    }
    return spec;
}

ElementLayout::ElementLayout(QWidget *parent) : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
    setSizeConstraint(QLayout::SetNoConstraint);
}

ElementLayout::~ElementLayout()
{
    while (!items_.isEmpty())
        delete items_.takeLast().item;
}

void ElementLayout::setMode(Mode mode)
{
    mode_ = mode;
    invalidate();
}

void ElementLayout::setAlignH(Qt::Alignment a)
{
    alignH_ = a & Qt::AlignHorizontal_Mask;
    invalidate();
}

void ElementLayout::setAlignV(Qt::Alignment a)
{
    alignV_ = a & Qt::AlignVertical_Mask;
    invalidate();
}

void ElementLayout::setPadding(const QMargins &m)
{
    padding_ = m;
    invalidate();
}

void ElementLayout::setGap(int gap)
{
    gap_ = std::max(0, gap);
    invalidate();
}

void ElementLayout::setMinimumIsPreferred(Qt::Orientations along)
{
    minimumIsPreferred_ = along;
    invalidate();
}

ElementLayout::Entry ElementLayout::entryFor(QLayoutItem *item)
{
    Entry e{item, {}, {}};
    if (const QWidget *w = item->widget()) {
        e.width = SizeSpec::parse(layoutWidth(w));
        e.height = SizeSpec::parse(layoutHeight(w));
    }
    return e;
}

void ElementLayout::refreshSpecs(const QWidget *child)
{
    for (Entry &e : items_)
        if (e.item->widget() == child)
            e = entryFor(e.item);
}

void ElementLayout::addItem(QLayoutItem *item)
{
    items_.append(entryFor(item));
    invalidate();
}

int ElementLayout::count() const
{
    return int(items_.size());
}

QLayoutItem *ElementLayout::itemAt(int index) const
{
    return index >= 0 && index < items_.size() ? items_.at(index).item : nullptr;
}

QLayoutItem *ElementLayout::takeAt(int index)
{
    if (index < 0 || index >= items_.size())
        return nullptr;
    QLayoutItem *item = items_.takeAt(index).item;
    invalidate();
    return item;
}

Qt::Orientations ElementLayout::expandingDirections() const
{
    return Qt::Horizontal | Qt::Vertical;
}

namespace {

struct Placed
{
    QWidget *widget;
    SizeSpec main;
    SizeSpec cross;
};

bool takesRoom(const QLayoutItem *item)
{
    const QWidget *w = item->widget();
    return w && !w->isHidden() && !w->isWindow();
}

// The minimum a layout gave the element ("minWidth", "minHeight"), 0 when none.
int minimumAlong(const QWidget *w, bool horizontal)
{
    return std::max(0, horizontal ? w->minimumWidth() : w->minimumHeight());
}

int hintAlong(const QWidget *w, bool horizontal)
{
    const QSize h = w->sizeHint().expandedTo(w->minimumSize()).boundedTo(w->maximumSize());
    return std::max(0, horizontal ? h.width() : h.height());
}

} // namespace

QSize ElementLayout::measure(bool preferred) const
{
    int main = 0, cross = 0, n = 0;
    const bool horizontal = mode_ == Row;
    for (const Entry &e : items_) {
        if (!takesRoom(e.item))
            continue;
        QWidget *w = e.item->widget();
        const SizeSpec &sw = e.width;
        const SizeSpec &sh = e.height;
        auto size = [&](const SizeSpec &s, bool alongX) {
            // At its least, a pixel-sized element with a smaller minimum takes that minimum.
            if (s.kind == SizeSpec::Pixels)
                return preferred || minimumAlong(w, alongX) == 0
                           ? s.value
                           : std::min(s.value, minimumAlong(w, alongX));
            // A wrapping text of fixed width is as tall as its lines.
            if (!alongX && s.kind == SizeSpec::Auto && sw.kind == SizeSpec::Pixels &&
                w->hasHeightForWidth())
                return w->heightForWidth(sw.value);
            if (s.kind == SizeSpec::Auto || preferred)
                return hintAlong(w, alongX);
            return minimumAlong(w, alongX); // a weight: its minimum, if it has one
        };
        const int width = size(sw, true), height = size(sh, false);
        if (mode_ == Stack) {
            main = std::max(main, height);
            cross = std::max(cross, width);
        } else {
            main += horizontal ? width : height;
            cross = std::max(cross, horizontal ? height : width);
        }
        ++n;
    }
    if (mode_ != Stack && n > 1)
        main += gap_ * (n - 1);
    QSize s = horizontal ? QSize(main, cross) : QSize(cross, main);
    return s + QSize(padding_.left() + padding_.right(), padding_.top() + padding_.bottom());
}

QSize ElementLayout::sizeHint() const
{
    return measure(true);
}

QSize ElementLayout::minimumSize() const
{
    if (minimumIsPreferred_ == Qt::Orientations())
        return measure(false);
    const QSize preferred = measure(true);
    if (minimumIsPreferred_ == (Qt::Horizontal | Qt::Vertical))
        return preferred;
    const QSize least = measure(false);
    return minimumIsPreferred_ & Qt::Horizontal ? QSize(preferred.width(), least.height())
                                                : QSize(least.width(), preferred.height());
}

void ElementLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    const QRect area = rect.marginsRemoved(padding_);
    if (mode_ == Stack) {
        for (const Entry &e : items_)
            if (takesRoom(e.item))
                e.item->widget()->setGeometry(area);
        return;
    }
    const bool horizontal = mode_ == Row;
    QList<Placed> placed;
    for (const Entry &e : items_) {
        if (!takesRoom(e.item))
            continue;
        placed.append(
            {e.item->widget(), horizontal ? e.width : e.height, horizontal ? e.height : e.width});
    }
    if (placed.isEmpty())
        return;

    const int mainAvail = horizontal ? area.width() : area.height();
    const int crossAvail = horizontal ? area.height() : area.width();

    // A column knows each child's width before its height (a wrapping text's height depends on
    // it); a row knows each child's width first for the same reason.
    auto crossSize = [&](const Placed &p, int mainSize) {
        int c = 0;
        if (p.cross.kind == SizeSpec::Pixels)
            c = p.cross.value;
        else if (p.cross.kind == SizeSpec::Weight)
            c = crossAvail;
        else if (horizontal && p.widget->hasHeightForWidth())
            c = std::min(p.widget->heightForWidth(mainSize), crossAvail);
        else
            c = std::min(hintAlong(p.widget, !horizontal), crossAvail);
        return std::max(0, c);
    };
    QList<int> crossSizes(placed.size(), 0), mainSizes;
    if (!horizontal)
        for (int i = 0; i < placed.size(); ++i)
            crossSizes[i] = crossSize(placed[i], 0);
    int used = gap_ * int(placed.size() - 1), weights = 0;
    for (int i = 0; i < placed.size(); ++i) {
        const Placed &p = placed[i];
        int m = 0;
        if (p.main.kind == SizeSpec::Pixels) {
            m = p.main.value;
        } else if (p.main.kind == SizeSpec::Auto) {
            if (!horizontal && p.widget->hasHeightForWidth())
                m = p.widget->heightForWidth(crossSizes[i]);
            else
                m = hintAlong(p.widget, horizontal);
        } else {
            weights += p.main.value;
        }
        mainSizes.append(m);
        used += m;
    }
    // Too little room (weighted children counted at their minimum): pixel-sized children with a
    // smaller minimum give up room, each in proportion to what it can give, down to that
    // minimum.
    int least = used;
    for (const Placed &p : placed)
        if (p.main.kind == SizeSpec::Weight)
            least += minimumAlong(p.widget, horizontal);
    if (least > mainAvail) {
        QList<int> spare(placed.size(), 0);
        int slack = 0;
        for (int i = 0; i < placed.size(); ++i) {
            const int floor = minimumAlong(placed[i].widget, horizontal);
            if (placed[i].main.kind == SizeSpec::Pixels && floor > 0)
                spare[i] = std::max(0, mainSizes[i] - floor);
            slack += spare[i];
        }
        const int give = std::min(slack, least - mainAvail);
        int given = 0;
        for (int i = 0; i < placed.size() && slack > 0; ++i) {
            const int part = int(qint64(give) * spare[i] / slack);
            mainSizes[i] -= part;
            spare[i] -= part;
            given += part;
        }
        // What the rounding left over, from the first that still has some to give.
        for (int i = 0; i < placed.size() && given < give; ++i) {
            const int part = std::min(give - given, spare[i]);
            mainSizes[i] -= part;
            given += part;
        }
        used -= given;
    }
    int remain = std::max(0, mainAvail - used);
    int offset = 0;
    if (weights > 0) {
        // Weighted children share the remaining room by weight; one whose share would fall
        // below its minimum keeps its minimum and the others share the rest.
        QList<bool> atMinimum(placed.size(), false);
        int left = remain, leftWeights = weights;
        for (bool again = true; again;) {
            again = false;
            for (int i = 0; i < placed.size() && leftWeights > 0; ++i) {
                if (placed[i].main.kind != SizeSpec::Weight || atMinimum[i])
                    continue;
                const int floor = minimumAlong(placed[i].widget, horizontal);
                if (floor > 0 && qint64(left) * placed[i].main.value / leftWeights < floor) {
                    atMinimum[i] = true;
                    mainSizes[i] = floor;
                    left = std::max(0, left - floor);
                    leftWeights -= placed[i].main.value;
                    again = true;
                }
            }
        }
        for (int i = 0; i < placed.size(); ++i) {
            if (placed[i].main.kind != SizeSpec::Weight || atMinimum[i])
                continue;
            const int share = leftWeights > 0 ? left * placed[i].main.value / leftWeights : 0;
            mainSizes[i] = share;
            left -= share;
            leftWeights -= placed[i].main.value;
        }
    } else {
        const Qt::Alignment a = horizontal ? alignH_ : alignV_;
        if (a & (Qt::AlignHCenter | Qt::AlignVCenter))
            offset = remain / 2;
        else if (a & (Qt::AlignRight | Qt::AlignBottom))
            offset = remain;
    }
    if (horizontal)
        for (int i = 0; i < placed.size(); ++i)
            crossSizes[i] = crossSize(placed[i], mainSizes[i]);
    const Qt::Alignment crossAlign = horizontal ? alignV_ : alignH_;
    int pos = (horizontal ? area.left() : area.top()) + offset;
    for (int i = 0; i < placed.size(); ++i) {
        const int c = crossSizes[i];
        int cpos = horizontal ? area.top() : area.left();
        if (crossAlign & (Qt::AlignHCenter | Qt::AlignVCenter))
            cpos += (crossAvail - c) / 2;
        else if (crossAlign & (Qt::AlignRight | Qt::AlignBottom))
            cpos += crossAvail - c;
        const QRect r =
            horizontal ? QRect(pos, cpos, mainSizes[i], c) : QRect(cpos, pos, c, mainSizes[i]);
        placed[i].widget->setGeometry(r);
        pos += mainSizes[i] + gap_;
    }
}

void ElementLayout::restack()
{
    if (mode_ != Stack)
        return;
    for (const Entry &e : items_)
        if (QWidget *w = e.item->widget(); w && isTopmost(w))
            w->raise();
}

LayoutPanel::LayoutPanel(QWidget *parent) : QWidget(parent), layout_(new ElementLayout(this))
{
    installPanelAccessibility();
}

bool LayoutPanel::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    // After Qt's style sheet has polished the panel (the event comes after it), and when a
    // polished panel moves to another parent; an unpolished one takes its box when polished.
    if (event->type() == QEvent::Polish ||
        (event->type() == QEvent::ParentChange && testAttribute(Qt::WA_WState_Polished)))
        takeStyledBox();
    return handled;
}

void LayoutPanel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange && testAttribute(Qt::WA_WState_Polished))
        takeStyledBox();
    QWidget::changeEvent(event);
}

// The looks of a panel come from its style class (or, for a scroll view's content, from its
// view's): such a panel has its style's background and border drawn under its children, which
// are laid out inside the border and padding, as Qt's style sheet does for its framed widgets.
void LayoutPanel::takeStyledBox()
{
    const bool styled = !property("styleClass").toString().isEmpty() ||
                        objectName() == QLatin1String("scrollContent");
    setAttribute(Qt::WA_StyledBackground, styled);
    QStyleOptionFrame option;
    option.initFrom(this);
    const QRect inside = style()->subElementRect(QStyle::SE_ShapedFrameContents, &option, this);
    const QRect all = option.rect;
    setContentsMargins(inside.left() - all.left(), inside.top() - all.top(),
                       all.right() - inside.right(), all.bottom() - inside.bottom());
}

void LayoutPanel::paintEvent(QPaintEvent *)
{
    // Qt paints no background for a widget that paints all its pixels itself.
    if (isOpaque()) {
        QPainter painter(this);
        QStyleOption option;
        option.initFrom(this);
        style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    }
}

bool LayoutPanel::coversSiblings() const
{
    const QWidget *host = parentWidget();
    const auto *stack = host ? dynamic_cast<const ElementLayout *>(host->layout()) : nullptr;
    if (!stack || stack->mode() != ElementLayout::Stack ||
        testAttribute(Qt::WA_TransparentForMouseEvents))
        return false;
    // Children are kept in stacking order, the lowest first.
    for (const QObject *child : host->children()) {
        if (child == this)
            return false;
        if (const auto *below = qobject_cast<const QWidget *>(child);
            below && below->isVisibleTo(host))
            return true;
    }
    return false;
}

namespace {
// Tab reaches a radio group once (arrows move inside it), as Qt does for its own focus chain:
// at its checked button, or at its first when none is checked.
bool radioBesideGroupStop(QWidget *w)
{
    auto *button = qobject_cast<QAbstractButton *>(w);
    if (!button || !button->isCheckable() || button->isChecked())
        return false;
    QList<QAbstractButton *> group;
    if (QButtonGroup *buttons = button->group(); buttons && buttons->exclusive())
        group = buttons->buttons();
    else if (button->autoExclusive() && button->parentWidget())
        for (QObject *o : button->parentWidget()->children())
            if (auto *other = qobject_cast<QAbstractButton *>(o); other && other->autoExclusive())
                group.append(other);
    if (group.size() < 2)
        return false;
    const bool anyChecked =
        std::any_of(group.begin(), group.end(), [](QAbstractButton *b) { return b->isChecked(); });
    return anyChecked || group.first() != button;
}

// The widgets Tab stops at under w, in reading order: a panel's children in its layout's order
// (a column top to bottom, a row left to right), so the order is the layout file's and does not
// depend on when an element was created; children of other widgets (a list's rows) by place.
void appendTabStops(QWidget *w, QList<QWidget *> &stops)
{
    QList<QWidget *> children = childElements(w);
    if (!elementLayoutOf(w))
        std::stable_sort(children.begin(), children.end(), [](QWidget *a, QWidget *b) {
            return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
        });
    for (QWidget *child : children) {
        if (child->isWindow() || !child->isVisible())
            continue;
        if ((child->focusPolicy() & Qt::TabFocus) && child->isEnabled() && !child->focusProxy() &&
            !radioBesideGroupStop(child))
            stops.append(child);
        appendTabStops(child, stops);
    }
}
} // namespace

QList<QWidget *> tabStops(QWidget *root)
{
    QList<QWidget *> stops;
    if (root)
        appendTabStops(root, stops);
    return stops;
}

bool LayoutPanel::focusNextPrevChild(bool next)
{
    if (!isVisible() || !coversSiblings())
        return QWidget::focusNextPrevChild(next);
    const QList<QWidget *> chain = tabStops(this);
    if (chain.isEmpty())
        return true;
    const qsizetype at = chain.indexOf(QApplication::focusWidget());
    const qsizetype n = chain.size();
    const qsizetype target = at < 0 ? (next ? 0 : n - 1) : (at + (next ? 1 : n - 1)) % n;
    chain[target]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

ElementLayout *elementLayoutOf(QWidget *element)
{
    QWidget *content = contentOf(element);
    return content ? dynamic_cast<ElementLayout *>(content->layout()) : nullptr;
}

void addChildElement(QWidget *parent, QWidget *child)
{
    if (!parent || !child)
        return;
    QWidget *content = contentOf(parent);
    if (child->parentWidget() != content)
        child->setParent(content);
    if (ElementLayout *layout = elementLayoutOf(parent)) {
        layout->addWidget(child);
        if (layout->mode() == ElementLayout::Stack) {
            child->raise();
            layout->restack();
        }
    }
    if (!child->testAttribute(Qt::WA_WState_ExplicitShowHide) || !child->isHidden())
        child->show();
}

void layOutHidden(QWidget *element)
{
    if (!element)
        return;
    // A layout that ran before (a part loaded into the element) runs again only when told.
    auto layOut = [](QWidget *w) {
        if (QLayout *layout = w->layout(); layout && !layout->activate())
            layout->setGeometry(w->contentsRect());
    };
    layOut(element);
    // Parents come before their children.
    const auto descendants = element->findChildren<QWidget *>();
    for (QWidget *w : descendants)
        if (w->isVisibleTo(element))
            layOut(w);
}

void flushLayouts()
{
    // Each activation may post one request to the parent: one round per level of nesting.
    for (int level = 0; level < 16; ++level)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

QMargins parsePadding(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(','), Qt::SkipEmptyParts);
    QList<int> v;
    for (const QString &p : parts)
        v.append(p.trimmed().toInt());
    if (v.size() == 1)
        return QMargins(v[0], v[0], v[0], v[0]);
    if (v.size() == 2)
        return QMargins(v[0], v[1], v[0], v[1]);
    if (v.size() >= 4)
        return QMargins(v[0], v[1], v[2], v[3]);
    return QMargins();
}
