/*
 * Gives the caller either a checked value or nothing: the JSON kind is tested first, then the
 * value is read once and held against its limits.
 */
#include "core/fields.h"

#include <cmath>

namespace service {

int gbkBytes(const QString &text)
{
    int bytes = 0;
    // UCS-4 makes a surrogate pair one character, so it counts 2, not 4.
    for (const char32_t c : text.toUcs4())
        bytes += c < 0x80 ? 1 : 2;
    return bytes;
}

bool isBlankText(const QString &text)
{
    // Other white space, such as a tab, counts as content; an empty text is blank.
    for (const QChar c : text)
        if (c != QChar(0x0020) && c != QChar(0x3000))
            return false;
    return true;
}

std::optional<std::int64_t> intField(const JsonDocument &body, const QString &path,
                                     std::int64_t min, std::int64_t max)
{
    if (body.kindOf(path) != JsonDocument::Integer)
        return std::nullopt;
    const std::int64_t value = body.getInt64(path);
    if (value < min || value > max)
        return std::nullopt;
    return value;
}

std::optional<double> moneyField(const JsonDocument &body, const QString &path, double min,
                                 double max)
{
    const int kind = body.kindOf(path);
    if (kind != JsonDocument::Integer && kind != JsonDocument::Double)
        return std::nullopt;
    const double value = body.getDouble(path);
    // The small tolerance below absorbs binary error: 19.99 * 100 falls just short of 1999 and
    // passes, while 12.345 gives about 1234.5, half a cent off, and fails.
    const double cents = std::round(value * 100.0);
    // 0.005 is not an amount: more than two decimals are refused rather than rounded.
    if (!std::isfinite(value) || std::fabs(value * 100.0 - cents) > 1e-6)
        return std::nullopt;
    const double rounded = cents / 100.0;
    if (rounded < min - 1e-9 || rounded > max + 1e-9)
        return std::nullopt;
    return rounded;
}

std::optional<QString> textField(const JsonDocument &body, const QString &path, int maxBytes,
                                 bool required)
{
    const int kind = body.kindOf(path);
    if (kind != JsonDocument::String)
        return std::nullopt;
    const QString text = body.getText(path);
    // A text that is not required may be empty or blank.
    if (gbkBytes(text) > maxBytes || (required && isBlankText(text)))
        return std::nullopt;
    return text;
}

} // namespace service
