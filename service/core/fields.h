#pragma once
// Reading the fields of a change request the way the client's checks mean them. Every number a
// change reads goes through intField or moneyField, so one rule holds everywhere: a JSON number
// (the client sends its numbers as such), finite, within the action's range, never wrapped,
// truncated or read from a prefix ("12abc", "nan", true and 1.9 as a count are refused);
// amounts are whole cents. Texts are strings; lengths and blanks follow the rules the client's
// forms check with (platform/field_rules.h). Each reader gives nullopt for a missing, mistyped
// or out-of-range value.
#include "platform/field_rules.h"
#include "json/json_document.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace service {

// A whole number within [min, max].
std::optional<std::int64_t> intField(const JsonDocument &body, const QString &path,
                                     std::int64_t min, std::int64_t max);
// A whole number the rule allows (its range and whole-part characters).
std::optional<std::int64_t> intField(const JsonDocument &body, const QString &path,
                                     const FieldRule &rule);
// An amount in whole cents (at most two decimals) the rule allows, its range in cents.
std::optional<double> moneyField(const JsonDocument &body, const QString &path,
                                 const FieldRule &rule);
// An amount in cents precision: within [min, max] and with at most two decimals.
std::optional<double> moneyField(const JsonDocument &body, const QString &path, double min,
                                 double max);
// A text the rule allows.
std::optional<QString> textField(const JsonDocument &body, const QString &path,
                                 const FieldRule &rule);
// A text of at most maxBytes; with required, a blank text is refused too.
std::optional<QString> textField(const JsonDocument &body, const QString &path, int maxBytes,
                                 bool required);

} // namespace service
