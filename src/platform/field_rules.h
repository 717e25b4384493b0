#pragma once
// The rules of what agents type, written once for the client's forms and the service's field
// readers so that both agree on every limit: text lengths in GBK bytes (gbk_text.h), what a
// blank text does, the characters of a number's whole part, and money as whole cents.
#include "platform/gbk_text.h"

#include <QString>
#include <climits>
#include <cstdint>
#include <optional>

// What a text of spaces only (or nothing) does to a length rule.
enum class Blank {
    Counted, // measured like any other text (a password of six spaces has six bytes)
    Passes,  // an optional field: blank passes, anything else is measured
    Fails,   // a required field: blank fails, anything else is measured
};

struct FieldRule
{
    // Texts: from minBytes to maxBytes GBK bytes.
    int minBytes = 0;
    int maxBytes = INT_MAX;
    Blank blank = Blank::Counted;
    bool asciiOnly = false;     // only ASCII characters
    bool spacesIgnored = false; // measured with U+0020 and U+3000 removed
    QString contains{};         // texts: must contain this (a payment code its host)
    // Numbers: from min to max (money: in cents).
    std::int64_t min = INT64_MIN;
    std::int64_t max = INT64_MAX;
    // Numbers: at most this many characters in the decimal text of the whole part, the sign
    // included (0: no such limit).
    int wholeChars = 0;
};

bool textFits(const QString &text, const FieldRule &rule);
bool wholeFits(std::int64_t value, const FieldRule &rule);
// Within the rule in cents; a difference below a thousandth of a cent is the binary fraction's,
// not the agent's.
bool moneyFits(double amount, const FieldRule &rule);

// The amount in whole cents; nothing for an amount with more than two decimals, not finite or
// beyond the 64-bit range.
std::optional<std::int64_t> wholeCents(double amount);
