/*
 * Shows where a paged list stands and turns clicks into page numbers. create() loads and wires the
 * bar; a click is passed to the owner's handler, which can ask pageForClick() for the page to
 * fetch. The figures change only in setCounts(), which the owner calls with a reply's numbers, and
 * refresh() derives the captions, the checked button and the enabled states from them. A click by
 * itself therefore moves nothing on the bar.
 */
#include "ui/paging_bar.h"

#include "shell/settings.h"
#include "shell/views.h"
#include "toolkit/events.h"
#include "toolkit/layout_loader.h"
#include "ui/combo_fill.h"
#include "ui/number_text.h"

#include <QAbstractButton>

void PagingBar::create(QWidget *host, ClickHandler click, SizeHandler size)
{
    if (!isLive(host))
        return;
    Element root;
    if (!loadViewSilently(host, root, QStringLiteral("layerPaging.xml")))
        return;
    root_ = root;
    // The layout's ids are fixed: 1 is previous, 2 to 8 are the page buttons, 9 is next, and 10
    // holds the go-to box, its button, the count and the chooser as 101 to 104.
    previous_ = childById(root, 1);
    for (int i = 0; i < 7; ++i)
        pages_[i] = childById(root, 2 + i);
    next_ = childById(root, 9);
    QWidget *tools = childById(root, 10);
    goBox_ = childById(tools, 101);
    go_ = childById(tools, 102);
    countText_ = childById(tools, 103);
    sizeChooser_ = childById(tools, 104);

    // Names for the elements, so that they are found as what they are, not by their place.
    auto name = [](QWidget *element, const QString &text) {
        if (element)
            element->setObjectName(text);
    };
    name(previous_, QStringLiteral("previous"));
    for (int i = 0; i < 7; ++i)
        name(pages_[i], QStringLiteral("page%1").arg(i + 1));
    name(next_, QStringLiteral("next"));
    name(goBox_, QStringLiteral("goBox"));
    name(go_, QStringLiteral("go"));
    name(countText_, QStringLiteral("count"));
    name(sizeChooser_, QStringLiteral("size"));

    for (int limit = kFirstLimit; limit <= 50; limit += 10)
        addComboItem(sizeChooser_, QStringLiteral("%1条/页").arg(limit), limit);

    // Captures this, so the bar must stay at its address for as long as its buttons can be
    // clicked.
    auto forward = [this, click](EventArgs &a) {
        // A page button toggles itself when clicked; the bar, not the click, says which is checked.
        refresh();
        if (click)
            click(a.element);
        return false;
    };
    registerEvent(previous_, Event::Click, EventHandler(forward));
    for (const Element &b : pages_) {
        // setChecked() has no effect on a button that is not checkable, so refresh() could not
        // mark the current page without this.
        if (auto *button = qobject_cast<QAbstractButton *>(b.data()))
            button->setCheckable(true);
        registerEvent(b, Event::Click, EventHandler(forward));
    }
    registerEvent(next_, Event::Click, EventHandler(forward));
    registerEvent(go_, Event::Click, EventHandler(forward));
    registerEvent(sizeChooser_, Event::ComboSelectComplete, [size] {
        if (size)
            size();
    });
    // Until the next reply the new bar shows the figures of the earlier opening, if there was one.
    refresh();
}

// page may be null when only the answer matters; it is left untouched when there is no previous
// page.
bool PagingBar::previousPage(int *page) const
{
    const auto p = previousPageOf(figures_);
    if (p && page)
        *page = *p;
    return p.has_value();
}

bool PagingBar::nextPage(int *page) const
{
    const auto p = nextPageOf(figures_);
    if (p && page)
        *page = *p;
    return p.has_value();
}

bool PagingBar::goToPage(int *page, std::optional<int> wanted)
{
    const GoToTarget t = wanted ? goToTarget(*wanted, figures_.pages)
                                : goToTarget(elementText(goBox_), figures_.pages);
    // The box is rewritten only when the rule supplies a text for it; otherwise what the user
    // typed stays.
    if (t.boxText)
        setElementText(goBox_, *t.boxText);
    if (page)
        *page = t.page;
    return true;
}

int PagingBar::limit() const
{
    return isLive(sizeChooser_) ? int(comboValue(sizeChooser_)) : kFirstLimit;
}

void PagingBar::setCounts(int count, int limit, int current)
{
    figures_ = pagingFigures(count, limit, current);
    // The chooser follows the limit in the figures, not the raw argument, and limit() reads the
    // next request's page size back from it.
    selectComboValue(sizeChooser_, figures_.limit);
    refresh();
}

void PagingBar::refresh()
{
    if (!isLive(previous_))
        return;
    previous_->setEnabled(previousEnabled(figures_));
    if (isLive(next_))
        next_->setEnabled(nextEnabled(figures_));
    const QStringList captions = pageButtonCaptions(figures_.current, figures_.pages);
    const int checked = checkedPageButton(captions, figures_.current);
    for (int i = 0; i < 7; ++i) {
        QWidget *b = pages_[i];
        if (!isLive(b))
            continue;
        // With three captions, buttons 0 to 2 are shown and 3 to 6 are hidden, keeping their old
        // text.
        const bool shown = i < captions.size();
        if (shown)
            setElementText(b, captions[i]);
        if (auto *button = qobject_cast<QAbstractButton *>(b))
            button->setChecked(i == checked);
        // The gap is no page: it takes no clicks and reads as plain text. A button never a gap
        // keeps no property: a new bar costs no second polish.
        const bool gap = shown && captions[i] == QLatin1String("...");
        if (b->property("gap").toBool() != gap)
            setStyleProperty(b, "gap", gap);
        showElement(b, shown);
    }
    setElementText(countText_, QString::number(figures_.count));
}

bool PagingBar::isPrevious(const QWidget *element) const
{
    // Without the null test a null element would match a bar that has no such button.
    return element && element == previous_;
}
bool PagingBar::isNext(const QWidget *element) const
{
    return element && element == next_;
}
bool PagingBar::isGo(const QWidget *element) const
{
    return element && element == go_;
}

bool PagingBar::isPageButton(const QWidget *element, int *page) const
{
    for (const Element &b : pages_) {
        if (element && element == b) {
            // The caption is the page number: "12" gives 12, while the gap "..." reads as 0 and so
            // does not count as a page button.
            const qint64 p = leadingInt64(elementText(b));
            if (page)
                *page = int(p);
            return p != 0;
        }
    }
    return false;
}

// Gives no value for an element that is not on the bar, for a gap, and for previous or next where
// no such page exists, so the caller sends no request then.
std::optional<int> PagingBar::pageForClick(QWidget *element)
{
    int page = 0;
    bool yes = false;
    if (isPrevious(element))
        yes = previousPage(&page);
    else if (isNext(element))
        yes = nextPage(&page);
    else if (isGo(element))
        yes = goToPage(&page);
    else
        yes = isPageButton(element, &page);
    if (!yes)
        return std::nullopt;
    return page;
}
