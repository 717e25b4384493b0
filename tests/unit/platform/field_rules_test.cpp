/*
 * Runs texts, whole numbers and money amounts through FieldRule limits and checks which are
 * accepted. Each text case meets three rules at once, so one row shows how the byte bounds and the
 * blank setting differ in effect. The number tests write their rules in place and set only the
 * limits they need.
 */
#include "platform/field_rules.h"

#include <gtest/gtest.h>

namespace {

TEST(FieldRules, TextBytesAndBlank)
{
    // The blank setting comes before the byte count: empty text is 0 bytes, under the minimum of
    // 6, and still passes.
    const FieldRule optional{.minBytes = 6, .maxBytes = 11, .blank = Blank::Passes};
    const FieldRule required{.maxBytes = 20, .blank = Blank::Fails};
    // With no blank setting the byte count alone decides, so six spaces pass and the 5-byte blank
    // does not.
    const FieldRule counted{.minBytes = 6, .maxBytes = 16};
    struct Case
    {
        const char *utf8;
        bool optionalFits, requiredFits, countedFits;
    };
    const Case cases[] = {
        {"", true, false, false},
        {"\u3000 \u3000", true, false, false}, // 5 bytes of spaces: blank
        {"      ", true, false, true},         // six spaces count six bytes
        {"12345", false, true, false},
        {"123456", true, true, true},
        {"中文中", true, true, true},                                           // 6 bytes
        {"中文中文中文", false, true, true},                                    // 12 bytes
        {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80", true, true, true}, // emoji 2 each
        {"中文中文中文中文中文a", false, false, false},                         // 21 bytes
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf8(c.utf8);
        EXPECT_EQ(textFits(text, optional), c.optionalFits) << c.utf8;
        EXPECT_EQ(textFits(text, required), c.requiredFits) << c.utf8;
        EXPECT_EQ(textFits(text, counted), c.countedFits) << c.utf8;
    }
}

TEST(FieldRules, AsciiOnlyAndSpacesIgnored)
{
    const FieldRule head{.maxBytes = 4, .asciiOnly = true, .spacesIgnored = true};
    EXPECT_TRUE(textFits(QStringLiteral("AB CD"), head)); // four bytes once the space is gone
    EXPECT_FALSE(textFits(QStringLiteral("ABCDE"), head));
    EXPECT_FALSE(textFits(QStringLiteral("A中"), head));
    EXPECT_FALSE(textFits(QStringLiteral("Ａ"), head)); // full-width letters are not ASCII
    const FieldRule card{.minBytes = 32, .maxBytes = 36, .spacesIgnored = true};
    // Counted with its spaces this would be 32 + 2 + 2 + 1 = 37 bytes, over the maximum of 36.
    EXPECT_TRUE(textFits(QString(32, u'A') + QStringLiteral("\u3000\u3000 "), card));
    // With the two spaces counted it would be 33 and fit; only 31 count.
    EXPECT_FALSE(textFits(QString(31, u'A') + QStringLiteral("  "), card));
}

TEST(FieldRules, WholeNumbersByRangeAndCharacters)
{
    EXPECT_TRUE(wholeFits(100, {.min = 0, .max = 100}));
    EXPECT_FALSE(wholeFits(101, {.min = 0, .max = 100}));
    EXPECT_FALSE(wholeFits(-1, {.min = 0, .max = 100}));
    EXPECT_TRUE(wholeFits(9999, {.wholeChars = 4}));
    EXPECT_TRUE(wholeFits(-999, {.wholeChars = 4}));
    EXPECT_FALSE(wholeFits(-1000, {.wholeChars = 4})); // the sign is a character
    EXPECT_FALSE(wholeFits(10000, {.wholeChars = 4}));
}

TEST(FieldRules, MoneyInWholeCents)
{
    // The range of a money rule is in cents: 1 to 999999 means 0.01 to 9999.99.
    const FieldRule price{.min = 1, .max = 999999};
    EXPECT_TRUE(moneyFits(0.01, price));
    EXPECT_TRUE(moneyFits(9999.99, price));
    EXPECT_FALSE(moneyFits(0.0, price));
    EXPECT_FALSE(moneyFits(10000.0, price));
    EXPECT_FALSE(moneyFits(qQNaN(), price));
    EXPECT_TRUE(moneyFits(0.1 + 0.2 - 0.29, price)); // 0.01 up to the binary fraction
    // Only the eight digits before the point count as whole characters.
    EXPECT_TRUE(moneyFits(99999999.99, {.wholeChars = 8}));
    EXPECT_FALSE(moneyFits(100000000.0, {.wholeChars = 8}));
    EXPECT_FALSE(moneyFits(1e300, {.wholeChars = 8}));

    EXPECT_EQ(wholeCents(12.34), 1234);
    EXPECT_EQ(wholeCents(-0.1), -10);
    EXPECT_EQ(wholeCents(0.1 + 0.2), 30);
    // Half a cent is not rounded: there is no result.
    EXPECT_EQ(wholeCents(0.005), std::nullopt);
    EXPECT_EQ(wholeCents(qInf()), std::nullopt);
    EXPECT_EQ(wholeCents(1e300), std::nullopt);
}

} // namespace
