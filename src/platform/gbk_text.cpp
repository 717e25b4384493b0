/*
 * Measures text in GBK bytes and decides what counts as blank. Both length functions walk the text
 * by code point through countCodePoints and differ only in how one code point is priced, by a real
 * encoder or by a fixed rule.
 */
#include "platform/gbk_text.h"

#include <QStringEncoder>

namespace {

constexpr char16_t fullWidthSpace = u'\u3000';

// Counts one code point at a time so that an unencodable character is noticed
// (the encoder would otherwise put a one-byte '?' in its place).
int encodedLength(QStringEncoder &encoder, QStringView codePoint)
{
    // Clears the error left by an earlier code point, so that hasError speaks of this one alone.
    encoder.resetState();
    const QByteArray bytes = encoder.encode(codePoint);
    if (encoder.hasError() || bytes.isEmpty())
        return 2;
    return int(bytes.size());
}

template <typename CountOne> int countCodePoints(const QString &text, CountOne countOne)
{
    int total = 0;
    for (qsizetype i = 0; i < text.size();) {
        // A surrogate pair is taken as one character; a lone half, even at the very end, is
        // counted by itself. In the fallback, "a中" plus an emoji gives 1 + 2 + 2 = 5.
        const qsizetype width =
            (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
                ? 2
                : 1;
        total += countOne(QStringView(text).mid(i, width));
        i += width;
    }
    return total;
}

} // namespace

bool gbkEncoderAvailable()
{
    static const bool available = QStringEncoder("GBK").isValid();
    return available;
}

int gbkFallbackByteLength(const QString &text)
{
    return countCodePoints(text,
                           [](QStringView cp) { return cp.front().unicode() < 0x80 ? 1 : 2; });
}

int gbkByteLength(const QString &text)
{
    if (!gbkEncoderAvailable())
        return gbkFallbackByteLength(text);
    QStringEncoder encoder("GBK", QStringConverter::Flag::Stateless);
    return countCodePoints(text, [&encoder](QStringView cp) {
        if (cp.front().unicode() < 0x80)
            return 1;
        return encodedLength(encoder, cp);
    });
}

QString withoutSpaces(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c != u' ' && c != fullWidthSpace)
            out.append(c);
    }
    return out;
}

bool isBlank(const QString &text)
{
    // Empty text is blank, while a tab is not.
    for (const QChar c : text) {
        if (c != u' ' && c != fullWidthSpace)
            return false;
    }
    return true;
}
