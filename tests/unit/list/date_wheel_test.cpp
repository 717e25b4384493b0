/*
 * Checks the text form of a moment and the wheel that edits one. The cases read a moment from text
 * with at(), hand it to a DateWheel, turn columns with step() and read the result through labels()
 * or momentText(). Each label triple holds the previous, current and next value of one column. A
 * negative step moves a column forward and a positive one moves it back.
 */
#include "ui/date_time_text.h"
#include "ui/date_wheel.h"

#include "print_qt.h"

#include <gtest/gtest.h>

namespace {
QDateTime at(const char *text)
{
    return readMoment(QString::fromUtf8(text));
}
WheelLabels L(int p, int c, int n)
{
    return {p, c, n};
}
} // namespace

TEST(DateTimeText, WritesTwoDigitFields)
{
    EXPECT_EQ(momentText(at("2023-3-5 7:8:9")), "2023-03-05 07:08:09");
    EXPECT_EQ(dateText(QDate(2024, 2, 9)), "2024-02-09");
    // Month, day and time fields are padded to two digits, but the year is not padded to four. A
    // date without a time reads as midnight.
    EXPECT_EQ(momentText(at("0100-01-01")), "100-01-01 00:00:00");
}

TEST(DateTimeText, ReadsOnlyRealMoments)
{
    EXPECT_TRUE(at("2024-02-29 10:00:00").isValid());
    EXPECT_TRUE(at(" 2024-02-29 10:00 ").isValid());
    // Covers a leap day in a common year, month 13, plain words, empty text, a two-digit year,
    // hour 24 and trailing characters.
    for (const char *bad : {"2023-02-29 10:00:00", "2024-13-01", "abc", "", "99-01-01",
                            "2024-01-01 24:00:00", "2024-01-01x"})
        EXPECT_FALSE(at(bad).isValid()) << bad;
}

TEST(DateWheel, FillsAroundTheMoment)
{
    DateWheel w(at("2024-02-29 10:00:00"));
    EXPECT_EQ(w.labels(DateWheel::Day), L(28, 29, 1));
    EXPECT_EQ(w.labels(DateWheel::Month), L(1, 2, 3));
    EXPECT_EQ(w.labels(DateWheel::Minute), L(59, 0, 1));
    EXPECT_EQ(w.labels(DateWheel::Hour), L(9, 10, 11));
}

TEST(DateWheel, MonthStepsClipTheDay)
{
    DateWheel w(at("2023-01-31 08:00:00"));
    w.step(DateWheel::Month, -1);
    EXPECT_EQ(momentText(w.moment()), "2023-02-28 08:00:00");
    EXPECT_EQ(w.labels(DateWheel::Day), L(27, 28, 1));
    w.step(DateWheel::Month, -1); // March keeps the clipped day
    EXPECT_EQ(momentText(w.moment()), "2023-03-28 08:00:00");

    DateWheel leap(at("2024-01-31 08:00:00"));
    // Only the sign of the amount counts: -120 moves January to February, where 120 single steps
    // would end in January again.
    leap.step(DateWheel::Month, -120);
    EXPECT_EQ(momentText(leap.moment()), "2024-02-29 08:00:00");
}

TEST(DateWheel, YearStepClipsTheLeapDay)
{
    DateWheel w(at("2024-02-29 10:00:00"));
    w.step(DateWheel::Year, 120); // back to 2023
    EXPECT_EQ(momentText(w.moment()), "2023-02-28 10:00:00");
    EXPECT_EQ(w.labels(DateWheel::Day), L(27, 28, 1));
}

TEST(DateWheel, ColumnsWrap)
{
    DateWheel w(at("9999-12-31 23:59:59"));
    EXPECT_EQ(w.labels(DateWheel::Year), L(9998, 9999, 100));
    w.step(DateWheel::Year, -1);
    EXPECT_EQ(w.labels(DateWheel::Year), L(9999, 100, 101));
    w.step(DateWheel::Year, 1);
    EXPECT_EQ(w.labels(DateWheel::Year), L(9998, 9999, 100));

    // Wrapping from 23 to 0 does not carry into the day, which is still 31 below.
    w.step(DateWheel::Hour, -1);
    EXPECT_EQ(w.labels(DateWheel::Hour), L(23, 0, 1));
    w.step(DateWheel::Hour, 1);
    EXPECT_EQ(w.labels(DateWheel::Hour), L(22, 23, 0));
    w.step(DateWheel::Day, -1); // 31 December wraps to the 1st
    EXPECT_EQ(w.labels(DateWheel::Day), L(31, 1, 2));
    w.step(DateWheel::Second, -1);
    EXPECT_EQ(momentText(w.moment()), "9999-12-01 23:59:00");
}

TEST(DateWheel, DayWrapsAtTheChosenMonthsEnd)
{
    DateWheel w(at("2023-04-30 00:00:00"));
    w.step(DateWheel::Day, -1);
    EXPECT_EQ(w.labels(DateWheel::Day), L(30, 1, 2));
    // From the 1st, one step back wraps to 30 and the second reaches 29.
    w.step(DateWheel::Day, 1);
    w.step(DateWheel::Day, 1);
    EXPECT_EQ(w.labels(DateWheel::Day), L(28, 29, 30));
}
