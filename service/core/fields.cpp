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

std::optional<double> moneyField(const JsonDocument &body, const QString &path, double min,
                                 double max)
{
    const int kind = body.kindOf(path);
    if (kind != JsonDocument::Integer && kind != JsonDocument::Double)
        return std::nullopt;
    const double value = body.getDouble(path);
    if (!std::isfinite(value))
        return std::nullopt;
    const double cents = std::round(value * 100.0);
    // 0.005 is not an amount: more than two decimals are refused rather than rounded.
    if (std::fabs(value * 100.0 - cents) > 1e-6)
        return std::nullopt;
    const double rounded = cents / 100.0;
    if (rounded < min - 1e-9 || rounded > max + 1e-9)
        return std::nullopt;
    return rounded;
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
