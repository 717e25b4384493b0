#include "platform/gbk_text.h"

#include <QStringEncoder>
#include <gtest/gtest.h>

namespace {

struct LengthCase
{
    const char *utf8;
    int bytes;
};

const LengthCase lengthCases[] = {
    {"", 0},
    {"abcde", 5}, // five ASCII letters: one short of six
    {"agent01", 7},
    {"中文中文中文中文", 16},   // eight Chinese characters: the upper bound
    {"中文中文中文中文中", 18}, // nine: over it
    {"验证", 4},                // a two-character captcha passes a 4-byte check
    {"a中 b", 5},
    {"\u3000", 2},           // full-width space
    {"ＡＢ", 4},             // full-width letters
    {"\xF0\x9F\x98\x80", 2}, // outside GBK: still counts 2, not the '?' it would become
    {"\xE0\xB8\x81", 2},     // Thai, outside GBK
};

TEST(GbkText, ByteLengthCountsChineseAsTwo)
{
    for (const auto &c : lengthCases) {
        const QString text = QString::fromUtf8(c.utf8);
        EXPECT_EQ(gbkByteLength(text), c.bytes) << c.utf8;
        EXPECT_EQ(gbkFallbackByteLength(text), c.bytes) << c.utf8;
    }
}

// The fallback rule stands in for the encoder on builds without one; it must give the
// same count for every character GBK encodes but three oddities of the code page: the
// euro sign and U+F8F5 (one byte each) and the byte-order mark (none).
TEST(GbkText, FallbackAgreesWithEncoderOnEveryGbkCharacter)
{
    if (!gbkEncoderAvailable())
        GTEST_SKIP() << "no GBK encoder in this Qt build";
    int compared = 0;
    for (char32_t cp = 1; cp < 0x10000; ++cp) {
        if (cp >= 0xD800 && cp < 0xE000)
            continue;
        const QString ch = QString::fromUcs4(&cp, 1);
        QStringEncoder encoder("GBK", QStringConverter::Flag::Stateless);
        const QByteArray bytes = encoder.encode(ch);
        if (encoder.hasError() || cp == 0x20AC || cp == 0xF8F5 || cp == 0xFEFF)
            continue;
        ASSERT_EQ(gbkFallbackByteLength(ch), bytes.size()) << "U+" << std::hex << uint32_t(cp);
        ASSERT_EQ(gbkByteLength(ch), bytes.size()) << "U+" << std::hex << uint32_t(cp);
        ++compared;
    }
    EXPECT_GT(compared, 20000); // GBK covers over twenty thousand characters
}

TEST(GbkText, SpacesAreHalfAndFullWidthOnly)
{
    struct Case
    {
        const char *utf8;
        const char *stripped;
        bool blank;
    } const cases[] = {
        {"", "", true},
        {"   ", "", true},
        {"\u3000 \u3000", "", true},
        {" a b ", "ab", false},
        {"ab\u3000cd", "abcd", false},
        {"\t", "\t", false},         // a tab is not a space here
        {"\u00A0", "\u00A0", false}, // nor is a no-break space
        {"1234 5678 1234 5678 1234 5678 1234 5678", "12345678123456781234567812345678", false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(withoutSpaces(QString::fromUtf8(c.utf8)), QString::fromUtf8(c.stripped))
            << c.utf8;
        EXPECT_EQ(isBlank(QString::fromUtf8(c.utf8)), c.blank) << c.utf8;
    }
}

} // namespace
