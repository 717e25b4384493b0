#pragma once
// Reading numbers from what users type and what cells hold: the leading number of the
// text counts, anything after it is ignored, and a text without one reads as 0.
#include <QString>

// Optional spaces, an optional sign, digits. Saturates at the 64-bit range.
qint64 leadingInt64(const QString &text);

// Optional spaces, an optional sign, digits with an optional fraction.
double leadingDouble(const QString &text);

// Money as pages show it: two decimals, no thousands separator ("-0.00" shows as "0.00").
QString moneyText(double amount);
