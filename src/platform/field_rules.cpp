#include "platform/field_rules.h"

#include <cmath>

namespace {

constexpr double kCentTolerance = 1e-5;

bool wholePartFits(double value, int wholeChars)
{
    if (wholeChars <= 0)
        return true;
    // A number too large for 64 bits has more characters than any limit anyway.
    if (!std::isfinite(value) || std::fabs(value) >= 1e15)
        return false;
    return QString::number(std::int64_t(std::trunc(value))).size() <= wholeChars;
}

} // namespace

bool textFits(const QString &text, const FieldRule &rule)
{
    if (isBlank(text)) {
        if (rule.blank == Blank::Fails)
            return false;
        if (rule.blank == Blank::Passes)
            return true;
    }
    if (!rule.contains.isEmpty() && !text.contains(rule.contains))
        return false;
    const QString measured = rule.spacesIgnored ? withoutSpaces(text) : text;
    if (rule.asciiOnly)
        for (const QChar c : measured)
            if (c.unicode() >= 0x80)
                return false;
    const int bytes = gbkByteLength(measured);
    return bytes >= rule.minBytes && bytes <= rule.maxBytes;
}

bool wholeFits(std::int64_t value, const FieldRule &rule)
{
    return value >= rule.min && value <= rule.max && wholePartFits(double(value), rule.wholeChars);
}

bool moneyFits(double amount, const FieldRule &rule)
{
    if (!std::isfinite(amount) || !wholePartFits(amount, rule.wholeChars))
        return false;
    const double cents = amount * 100.0;
    return cents >= double(rule.min) - kCentTolerance && cents <= double(rule.max) + kCentTolerance;
}

std::optional<std::int64_t> wholeCents(double amount)
{
    if (!std::isfinite(amount) || std::fabs(amount) >= 9e16 / 100.0)
        return std::nullopt;
    const double cents = std::round(amount * 100.0);
    // 0.005 is not an amount: more than two decimals are refused rather than rounded.
    if (std::fabs(amount * 100.0 - cents) > 1e-6)
        return std::nullopt;
    return std::int64_t(cents);
}
