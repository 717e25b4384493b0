/*
 * Checks the arithmetic behind a pager. pagingFigures() turns the count, limit and current page of
 * a reply into usable figures, which decide whether the arrows are enabled and where they lead.
 * The captions of the page buttons, the checked button and the page typed into the go-to box are
 * worked out from the page count. The table cases print their input on failure, so a broken row
 * can be found.
 */
#include "ui/paging_rules.h"

#include "print_qt.h"

#include <gtest/gtest.h>

namespace {
QString joined(const QStringList &l)
{
    return l.join(u' ');
}
} // namespace

TEST(PagingRules, FiguresFromReply)
{
    struct Case
    {
        int count, limit, current, pages, limitOut, currentOut;
    };
    // Pages round up: 95 entries at 10 each need 10 pages. A limit of zero or less becomes 10, so
    // 23 entries give 3 pages; a current page of 0 becomes 1, and a count of -4 gives no pages.
    const Case cases[] = {
        {95, 10, 1, 10, 10, 1}, {100, 10, 3, 10, 10, 3}, {0, 10, 1, 0, 10, 1},
        {23, 0, 0, 3, 10, 1},   {23, -5, 2, 3, 10, 2},   {-4, 20, 1, 0, 20, 1},
        {23, 25, 1, 1, 25, 1},  {1, 10, 1, 1, 10, 1},
    };
    for (const Case &c : cases) {
        const PagingFigures f = pagingFigures(c.count, c.limit, c.current);
        EXPECT_EQ(f.pages, c.pages) << c.count << "/" << c.limit;
        EXPECT_EQ(f.limit, c.limitOut);
        EXPECT_EQ(f.current, c.currentOut);
        EXPECT_GE(f.count, 0);
    }
}

TEST(PagingRules, ButtonCaptionsAndCheckedButton)
{
    struct Case
    {
        int current, pages;
        const char *captions;
        // Index into the captions, not a page number, with -1 for none.
        int checked;
    };
    // Up to seven pages are shown without a gap. For page 5 of 10 the captions are 1, gap, 4, 5,
    // 6, gap, 10, so page 5 sits at index 3 because the gap takes a place too.
    const Case cases[] = {
        {1, 10, "1 2 3 4 5 ... 10", 0},
        {4, 10, "1 2 3 4 5 ... 10", 3},
        {5, 10, "1 ... 4 5 6 ... 10", 3},
        {6, 10, "1 ... 5 6 7 ... 10", 3},
        {7, 10, "1 ... 6 7 8 9 10", 3}, // 7 + 3 >= 10
        {10, 10, "1 ... 6 7 8 9 10", 6},
        {1, 7, "1 2 3 4 5 6 7", 0},
        {7, 7, "1 2 3 4 5 6 7", 6},
        {2, 3, "1 2 3", 1},
        {1, 0, "", -1},
        {12, 10, "1 ... 6 7 8 9 10", -1}, // a page past the end checks nothing
    };
    for (const Case &c : cases) {
        const QStringList captions = pageButtonCaptions(c.current, c.pages);
        EXPECT_EQ(joined(captions), QString::fromUtf8(c.captions)) << c.current << "/" << c.pages;
        EXPECT_EQ(checkedPageButton(captions, c.current), c.checked) << c.current << "/" << c.pages;
    }
}

TEST(PagingRules, ArrowsFollowThePage)
{
    EXPECT_FALSE(previousEnabled(pagingFigures(95, 10, 1)));
    EXPECT_TRUE(nextEnabled(pagingFigures(95, 10, 1)));
    EXPECT_TRUE(previousEnabled(pagingFigures(95, 10, 10)));
    EXPECT_FALSE(nextEnabled(pagingFigures(95, 10, 10)));
    // With no entries the current page is still 1 but there are 0 pages, so both arrows must be
    // off.
    const PagingFigures none = pagingFigures(0, 10, 1);
    EXPECT_FALSE(previousEnabled(none));
    EXPECT_FALSE(nextEnabled(none));
    EXPECT_EQ(previousPageOf(pagingFigures(95, 10, 1)), std::nullopt);
    EXPECT_EQ(previousPageOf(pagingFigures(95, 10, 6)), 5);
    EXPECT_EQ(nextPageOf(pagingFigures(95, 10, 6)), 7);
    EXPECT_EQ(nextPageOf(pagingFigures(95, 10, 10)), std::nullopt);
}

TEST(PagingRules, GapButtonStandsForNoPage)
{
    EXPECT_EQ(pageOfCaption("..."), std::nullopt);
    EXPECT_EQ(pageOfCaption("7"), 7);
    EXPECT_EQ(pageOfCaption(""), std::nullopt);
}

TEST(PagingRules, GoToBox)
{
    struct Case
    {
        const char *box;
        int pages;
        int page;
        // Null means the typed text was fine and the box is left alone.
        const char *corrected;
    };
    // Too large a number goes to the last page, even one beyond the range of a 32-bit int, while
    // text, zero, negative and empty input go to page 1. With 0 pages the target is still 1.
    const Case cases[] = {
        {"3", 10, 3, nullptr}, {"10", 10, 10, nullptr}, {"999", 10, 10, "10"},
        {"abc", 10, 1, "1"},   {"0", 10, 1, "1"},       {"-3", 10, 1, "1"},
        {"", 10, 1, "1"},      {"5", 0, 1, "1"},        {"99999999999999", 4, 4, "4"},
    };
    for (const Case &c : cases) {
        const GoToTarget t = goToTarget(QString::fromUtf8(c.box), c.pages);
        EXPECT_EQ(t.page, c.page) << c.box;
        if (c.corrected)
            EXPECT_EQ(t.boxText, QString::fromUtf8(c.corrected)) << c.box;
        else
            EXPECT_EQ(t.boxText, std::nullopt) << c.box;
    }
}
