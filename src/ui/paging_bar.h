#pragma once
// The paging bar under a paged list ("layerPaging.xml"): previous, seven page buttons with "..."
// gaps, next, a go-to box, the record count and the page-size chooser. The page owns the
// requests; the bar tells it which page to fetch and shows what the replies say. One bar per
// list page; its figures outlive the page's openings. Its elements are named "previous", "page1"
// to "page7", "next", "goBox", "go", "count" and "size" (object names inside the bar).
#include "toolkit/element.h"
#include "ui/paging_rules.h"

#include <array>
#include <functional>
#include <optional>

class PagingBar
{
  public:
    using ClickHandler = std::function<void(QWidget *element)>;
    using SizeHandler = std::function<void()>;

    // Loads the bar into the host and wires its buttons and chooser. A missing host or layout
    // leaves no bar (the figures stay).
    void create(QWidget *host, ClickHandler click, SizeHandler size);

    bool previousPage(int *page) const;
    bool nextPage(int *page) const;
    // Without a page: the go-to box's text. Always answers true.
    bool goToPage(int *page, std::optional<int> wanted = std::nullopt);
    // The chooser's page size; 0 when none is chosen. Without a chooser (before the bar is made,
    // or once its page has closed) the size a new chooser starts with.
    int limit() const;
    static constexpr int kFirstLimit = 10;
    void setCounts(int count, int limit, int current);
    void refresh();

    bool isPrevious(const QWidget *element) const;
    bool isNext(const QWidget *element) const;
    bool isGo(const QWidget *element) const;
    bool isPageButton(const QWidget *element, int *page) const;

    // The click pattern every paged list shares: the page a click asks for, if any.
    std::optional<int> pageForClick(QWidget *element);

    const PagingFigures &figures() const { return figures_; }
    QWidget *root() const { return root_; }
    QWidget *goBox() const { return goBox_; }
    QWidget *sizeChooser() const { return sizeChooser_; }
    QWidget *pageButton(int index) const { return pages_[index]; }
    QWidget *previousButton() const { return previous_; }
    QWidget *nextButton() const { return next_; }
    QWidget *countText() const { return countText_; }

  private:
    Element root_, previous_, next_, goBox_, go_, countText_, sizeChooser_;
    std::array<Element, 7> pages_{};
    PagingFigures figures_;
};
