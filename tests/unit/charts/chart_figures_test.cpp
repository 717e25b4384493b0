// The home page's chart figures from rows as the service sends them (newest first): the balance
// carried over days without moves, moves of one moment in the log's order, the days' edges.
#include "pages/account/chart_figures.h"
#include "pages/users/expiry_attention.h"

#include <gtest/gtest.h>

namespace {

const QDate kToday(2027, 1, 3);

QDateTime at(int daysBack, int hour, int minute = 0)
{
    return QDateTime(kToday.addDays(-daysBack), QTime(hour, minute));
}

BalanceMove move(const QDateTime &time, double before, double change)
{
    return {time, before, change, before + change};
}

TEST(ChartFigures, BalanceCarriesOverDaysWithoutMoves)
{
    const QList<QDate> days = chartDays(kToday, 5); // 12-30 .. 01-03
    // Newest first, as the log comes; one move before the days, two on the same moment.
    const QList<BalanceMove> moves = {move(at(1, 9), 80, -30), move(at(1, 9), 100, -20),
                                      move(at(3, 23, 59), 90, 10), move(at(7, 12), 0, 90)};
    EXPECT_EQ(dailyBalance(moves, days), (QList<double>{90, 100, 100, 50, 50}));
    EXPECT_EQ(dailySpending(moves, days), (QList<double>{0, 0, 0, 50, 0}));
    EXPECT_EQ(dailyIncome(moves, days), (QList<double>{0, 10, 0, 0, 0}));
}

TEST(ChartFigures, DaysStartAtMidnightAndEndToday)
{
    const QList<QDate> days = chartDays(kToday);
    ASSERT_EQ(days.size(), 30);
    EXPECT_EQ(days.last(), kToday);
    EXPECT_EQ(chartStart(days), QDateTime(kToday.addDays(-29), QTime(0, 0)));
    // A move a second before the first day counts for no day.
    const QList<BalanceMove> early = {move(chartStart(days).addSecs(-1), 10, -1)};
    EXPECT_EQ(dailySpending(early, days), QList<double>(30, 0.0));
}

TEST(ChartFigures, AmountsAddUpInCents)
{
    const QList<QDate> days = chartDays(kToday, 1);
    QList<BalanceMove> moves;
    for (int i = 0; i < 10; ++i)
        moves.append(move(at(0, 10), 1, -0.1));
    EXPECT_EQ(dailySpending(moves, days), QList<double>{1.0});
}

TEST(ChartFigures, SalesPerSoftwareMostFirst)
{
    const QList<QDate> days = chartDays(kToday, 30);
    const QList<KeyPurchase> bought = {{at(1, 8), "乙", 5},
                                       {at(2, 8), "甲", 3},
                                       {at(3, 8), "甲", 2},
                                       {at(4, 8), "丙", 7},
                                       {at(40, 8), "丁", 100}}; // before the days
    const QList<SoftwareSales> sales = salesBySoftware(bought, days);
    ASSERT_EQ(sales.size(), 3);
    EXPECT_EQ(sales[0].software, "丙");
    EXPECT_EQ(sales[0].count, 7);
    // Equal counts by name.
    EXPECT_EQ(sales[1].count, 5);
    EXPECT_EQ(sales[2].count, 5);
    EXPECT_LT(sales[1].software, sales[2].software);
}

TEST(ExpiryMarks, PassedSoonOrFar)
{
    const QDateTime now(kToday, QTime(12, 0));
    const struct
    {
        const char *text;
        Expiry expected;
    } cases[] = {
        {"2027-01-03 11:59:59", Expiry::Passed},
        {"2027-01-03 12:00:00", Expiry::Soon},
        {"2027-01-10 12:00:00", Expiry::Soon},
        {"2027-01-10 12:00:01", Expiry::Far},
        {"", Expiry::Far},
        {"永久", Expiry::Far},
    };
    for (const auto &c : cases)
        EXPECT_EQ(expiryOf(QString::fromUtf8(c.text), now), c.expected) << c.text;
}

} // namespace
