#include "ui/adjust_rules.h"
#include "ui/date_time_text.h"

#include "print_qt.h"

#include <gtest/gtest.h>

namespace {
QDateTime at(const char *text)
{
    return readMoment(QString::fromUtf8(text));
}
QString adjusted(const char *base, const char *now, TimeUnit unit, qint64 n)
{
    return momentText(adjustedTime(at(base), at(now), unit, n));
}
} // namespace

TEST(TimeAdjust, PastExpiryExtendsFromNowButShortensFromTheExpiry)
{
    const char *now = "2025-06-15 12:00:00";
    // The expiry has passed, so adding a month counts from now, 15 June to 15 July. Taking a month
    // off counts from the expiry itself, 10 January to 10 December.
    EXPECT_EQ(adjusted("2025-01-10 09:00:00", now, TimeUnit::Months, 1), "2025-07-15 12:00:00");
    EXPECT_EQ(adjusted("2025-01-10 09:00:00", now, TimeUnit::Months, -1), "2024-12-10 09:00:00");
    EXPECT_EQ(adjusted("2025-06-15 12:00:00", now, TimeUnit::Days, 1), "2025-06-16 12:00:00");
    // An expiry still ahead is extended from itself.
    EXPECT_EQ(adjusted("2025-07-01 00:00:00", now, TimeUnit::Hours, 2), "2025-07-01 02:00:00");
    // an empty box starts from now
    EXPECT_EQ(momentText(adjustedTime(QDateTime(), at(now), TimeUnit::Days, 30)),
              "2025-07-15 12:00:00");
    // amount 0 writes the base back
    EXPECT_EQ(adjusted("2025-01-10 09:00:00", now, TimeUnit::Days, 0), "2025-01-10 09:00:00");
}

TEST(TimeAdjust, UnitsOnTheCalendar)
{
    // This early "now" keeps the 2023 and later dates in the future, so the steps count from the
    // base.
    const char *now = "2020-01-01 00:00:00";
    // A day the target month lacks becomes its last day: 31 January goes to 28 February, or to the
    // 29th in 2024.
    EXPECT_EQ(adjusted("2023-01-31 10:00:00", now, TimeUnit::Months, 1), "2023-02-28 10:00:00");
    EXPECT_EQ(adjusted("2024-01-31 10:00:00", now, TimeUnit::Months, 1), "2024-02-29 10:00:00");
    EXPECT_EQ(adjusted("2024-02-29 10:00:00", now, TimeUnit::Years, 1), "2025-02-28 10:00:00");
    EXPECT_EQ(adjusted("2023-01-01 10:00:00", now, TimeUnit::Weeks, 2), "2023-01-15 10:00:00");
    EXPECT_EQ(adjusted("2023-01-01 10:00:00", now, TimeUnit::Minutes, -90), "2023-01-01 08:30:00");
    // The result is held within years 100 to 9999: 9995 + 10 stops at the last second of 9999, and
    // 105 - 9 = 96 stops at the start of year 100.
    EXPECT_EQ(adjusted("9995-01-01 10:00:00", now, TimeUnit::Years, 10), "9999-12-31 23:59:59");
    EXPECT_EQ(adjusted("0105-01-01 10:00:00", "0100-01-01 00:00:00", TimeUnit::Years, -9),
              "100-01-01 00:00:00");
}

TEST(TimeAdjust, AmountClamps)
{
    // The limits amount to ten years in each unit: 10 * 365 * 24 * 60 = 5256000 minutes, 520
    // weeks, 120 months. Large negative amounts are not clamped.
    EXPECT_EQ(clampTimeAmount("9999999", TimeUnit::Minutes), "5256000");
    EXPECT_EQ(clampTimeAmount("600", TimeUnit::Weeks), "520");
    EXPECT_EQ(clampTimeAmount("121", TimeUnit::Months), "120");
    EXPECT_EQ(clampTimeAmount("10", TimeUnit::Years), std::nullopt);
    EXPECT_EQ(clampTimeAmount("-9999", TimeUnit::Years), std::nullopt);
    EXPECT_EQ(clampTimeAmount("", TimeUnit::Days), std::nullopt);
}

// Switching units allows one more week and one more month than typing does.
TEST(TimeAdjust, AmountClampsOnAUnitSwitch)
{
    EXPECT_EQ(clampTimeAmountOnSwitch("9999999", TimeUnit::Minutes), std::nullopt);
    EXPECT_EQ(clampTimeAmountOnSwitch("99999", TimeUnit::Hours), "87600");
    EXPECT_EQ(clampTimeAmountOnSwitch("3651", TimeUnit::Days), "3650");
    EXPECT_EQ(clampTimeAmountOnSwitch("600", TimeUnit::Weeks), "521");
    EXPECT_EQ(clampTimeAmountOnSwitch("521", TimeUnit::Weeks), std::nullopt);
    EXPECT_EQ(clampTimeAmountOnSwitch("521", TimeUnit::Months), "121");
    EXPECT_EQ(clampTimeAmountOnSwitch("121", TimeUnit::Months), std::nullopt);
    EXPECT_EQ(clampTimeAmountOnSwitch("121", TimeUnit::Years), "10");
    EXPECT_EQ(clampTimeAmountOnSwitch("-9999", TimeUnit::Years), std::nullopt);
}

TEST(TimeAdjust, KeyFilter)
{
    // Seven characters are the most: a seventh is accepted, an eighth refused.
    EXPECT_TRUE(timeAmountKeyAllowed("123456", u'7'));
    EXPECT_FALSE(timeAmountKeyAllowed("1234567", u'8'));
    // The filter knows the text but not the cursor, so a minus is allowed after digits too, as
    // long as there is none yet.
    EXPECT_TRUE(timeAmountKeyAllowed("12", u'-'));
    EXPECT_FALSE(timeAmountKeyAllowed("-12", u'-'));
    EXPECT_FALSE(timeAmountKeyAllowed("12", u'.'));
    EXPECT_FALSE(timeAmountKeyAllowed("12", u'a'));
    // Control characters are let through even when the text is full.
    for (char16_t control : {u'\b', char16_t(3), char16_t(22)})
        EXPECT_TRUE(timeAmountKeyAllowed("1234567", control));
}

TEST(TallyAdjust, SumsWithTwoDecimals)
{
    EXPECT_EQ(tallySum("12.5", "-2.25"), "10.25");
    // An empty tally counts as 0.
    EXPECT_EQ(tallySum("", "3"), "3.00");
    EXPECT_EQ(tallySum("0.1", "0.2"), "0.30");
    EXPECT_EQ(tallySum("1", "-1"), "0.00");
    EXPECT_EQ(tallySum("99999999.99", "99999999.99"), "199999999.98"); // the form checks the sum
}

TEST(TallyAdjust, ClampAndNormalise)
{
    EXPECT_EQ(clampTallyAmount("123456789"), "99999999.99");
    EXPECT_EQ(clampTallyAmount("-123456789"), "-99999999.99");
    // The limit itself is allowed, so nothing is replaced. A lone "-" is left alone too, so that
    // typing can go on.
    EXPECT_EQ(clampTallyAmount("99999999.99"), std::nullopt);
    EXPECT_EQ(clampTallyAmount("-"), std::nullopt);
    EXPECT_EQ(normalisedTallyAmount("5"), "5.00");
    EXPECT_EQ(normalisedTallyAmount("3.1"), "3.10");
    // Rounding to two decimals gives zero, which must not keep the minus sign.
    EXPECT_EQ(normalisedTallyAmount("-0.001"), "0.00");
    EXPECT_EQ(normalisedTallyAmount("123456789"), "99999999.99");
    EXPECT_EQ(normalisedTallyAmount(""), "");
}

TEST(TallyAdjust, KeyFilter)
{
    EXPECT_TRUE(tallyAmountKeyAllowed("1234567890", u'1'));
    // The text may reach 11 characters, the length of "99999999.99".
    EXPECT_FALSE(tallyAmountKeyAllowed("12345678901", u'1'));
    EXPECT_TRUE(tallyAmountKeyAllowed("12", u'.'));
    EXPECT_FALSE(tallyAmountKeyAllowed("1.2", u'.'));
    EXPECT_TRUE(tallyAmountKeyAllowed("1.2", u'-'));
    EXPECT_FALSE(tallyAmountKeyAllowed("-1", u'-'));
    EXPECT_FALSE(tallyAmountKeyAllowed("1", u'e'));
}
