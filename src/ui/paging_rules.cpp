/*
 * Computes page counts, button captions and page targets from the numbers of a list reply, keeping
 * no state between calls. pagingFigures brings raw numbers into range first, so the other rules
 * can compare current with pages directly. Captions go out as texts and are read back through
 * leadingInt64 to find the button to check or the page of a click.
 */
#include "ui/paging_rules.h"

#include "ui/number_text.h"

PagingFigures pagingFigures(int count, int limit, int current)
{
    PagingFigures f;
    f.count = count < 0 ? 0 : count;
    f.limit = limit <= 0 ? 10 : limit;
    f.current = current < 1 ? 1 : current;
    // Rounds up without adding to count first, so a large count cannot overflow: 12 records at 10
    // a page give 1 + 1 = 2 pages, and 0 records give 0.
    f.pages = f.count / f.limit + (f.count % f.limit != 0 ? 1 : 0);
    return f;
}

QStringList pageButtonCaptions(int current, int pages)
{
    QStringList out;
    if (pages <= 0)
        return out;
    const auto n = [](int v) { return QString::number(v); };
    if (pages <= 7) {
        for (int i = 1; i <= pages; ++i)
            out << n(i);
    } else if (current <= 4) {
        out << "1"
            << "2"
            << "3"
            << "4"
            << "5"
            << "..." << n(pages);
    } else if (current + 3 < pages) {
        // With 10 pages, current 5 gives 1 ... 4 5 6 ... 10, while current 7 fails 7 + 3 < 10 and
        // gets 1 ... 6 7 8 9 10.
        out << "1"
            << "..." << n(current - 1) << n(current) << n(current + 1) << "..." << n(pages);
    } else {
        out << "1"
            << "...";
        for (int i = pages - 4; i <= pages; ++i)
            out << n(i);
    }
    return out;
}

int checkedPageButton(const QStringList &captions, int current)
{
    for (int i = 0; i < captions.size(); ++i)
        if (leadingInt64(captions[i]) == current)
            return i;
    return -1;
}

bool previousEnabled(const PagingFigures &f)
{
    return f.current >= 2 && f.current <= f.pages;
}
bool nextEnabled(const PagingFigures &f)
{
    return f.current < f.pages;
}

std::optional<int> previousPageOf(const PagingFigures &f)
{
    if (f.current - 1 >= 1)
        return f.current - 1;
    return std::nullopt;
}

std::optional<int> nextPageOf(const PagingFigures &f)
{
    if (f.current + 1 <= f.pages)
        return f.current + 1;
    return std::nullopt;
}

std::optional<int> pageOfCaption(const QString &caption)
{
    const qint64 page = leadingInt64(caption);
    if (page <= 0 || page > INT_MAX)
        return std::nullopt;
    return int(page);
}

GoToTarget goToTarget(int page, int pages)
{
    if (page >= 1 && page <= pages)
        return {page, std::nullopt};
    if (page >= 1 && pages >= 1)
        return {pages, QString::number(pages)};
    return {1, QStringLiteral("1")};
}

GoToTarget goToTarget(const QString &boxText, int pages)
{
    const qint64 v = leadingInt64(boxText);
    // Beyond the int range still means "past the last page".
    const int page = v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : int(v);
    return goToTarget(page, pages);
}
