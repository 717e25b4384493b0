#pragma once
// Reading the fields of a change request the way the client's checks mean them: integers must
// be JSON integers, amounts any JSON number, texts strings; lengths count GBK bytes (ASCII 1,
// anything else 2) and "blank" means nothing left once half- and full-width spaces are gone.
// Each reader gives nullopt for a missing, mistyped or out-of-range value.
#include "json/json_document.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace service {

int gbkBytes(const QString &text);
bool isBlankText(const QString &text);

std::optional<std::int64_t> intField(const JsonDocument &body, const QString &path,
                                     std::int64_t min, std::int64_t max);
// An amount in cents precision: within [min, max] and with at most two decimals.
std::optional<double> moneyField(const JsonDocument &body, const QString &path, double min,
                                 double max);
// A text of at most maxBytes; with required, a blank text is refused too.
std::optional<QString> textField(const JsonDocument &body, const QString &path, int maxBytes,
                                 bool required);

} // namespace service
