/*
 * Turns values of a parsed request body into checked numbers, amounts and texts, keeping no state
 * between calls. The JSON kind is tested before the value is fetched, then the limits; failing
 * either gives nullopt. For money and text the plain-limit overloads build a FieldRule and
 * delegate to the rule overload; for whole numbers the rule overload builds on the range one.
 */
#include "core/fields.h"

#include <cmath>

namespace service {

std::optional<std::int64_t> intField(const JsonDocument &body, const QString &path,
                                     std::int64_t min, std::int64_t max)
{
    // Not a fraction, boolean, text, null or container: those would be truncated or guessed at.
    if (body.kindOf(path) != JsonDocument::Integer)
        return std::nullopt;
    const std::int64_t value = body.getInt64(path);
    if (value < min || value > max)
        return std::nullopt;
    return value;
}

std::optional<std::int64_t> intField(const JsonDocument &body, const QString &path,
                                     const FieldRule &rule)
{
    const auto value = intField(body, path, rule.min, rule.max);
    // The order matters: *value may be read only once a value is known to exist.
    if (!value || !wholeFits(*value, rule))
        return std::nullopt;
    return value;
}

std::optional<double> moneyField(const JsonDocument &body, const QString &path,
                                 const FieldRule &rule)
{
    const int kind = body.kindOf(path);
    if (kind != JsonDocument::Integer && kind != JsonDocument::Double)
        return std::nullopt;
    const double value = body.getDouble(path);
    const std::optional<std::int64_t> cents = wholeCents(value);
    // The range is in cents and compared here, so moneyFits gets a fresh rule carrying only
    // wholeChars.
    if (!cents || *cents < rule.min || *cents > rule.max ||
        !moneyFits(value, {.wholeChars = rule.wholeChars}))
        return std::nullopt;
    // Rebuilt from the checked cents, so 1999 cents gives 19.99.
    return double(*cents) / 100.0;
}

std::optional<double> moneyField(const JsonDocument &body, const QString &path, double min,
                                 double max)
{
    // Rounding is needed because 0.29 * 100.0 falls just below 29; truncation would make that
    // limit 28 cents.
    return moneyField(body, path,
                      {.min = std::llround(min * 100.0), .max = std::llround(max * 100.0)});
}

std::optional<QString> textField(const JsonDocument &body, const QString &path,
                                 const FieldRule &rule)
{
    if (body.kindOf(path) != JsonDocument::String)
        return std::nullopt;
    const QString text = body.getText(path);
    if (!textFits(text, rule))
        return std::nullopt;
    return text;
}

std::optional<QString> textField(const JsonDocument &body, const QString &path, int maxBytes,
                                 bool required)
{
    return textField(body, path,
                     {.maxBytes = maxBytes, .blank = required ? Blank::Fails : Blank::Counted});
}

} // namespace service
