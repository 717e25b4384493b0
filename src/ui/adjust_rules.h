#pragma once
// Arithmetic and key rules of the amount and time adjust layers.
#include <QChar>
#include <QDateTime>
#include <QString>
#include <optional>

enum class TimeUnit { Minutes = 0, Hours, Days, Weeks, Months, Years };

// Ten years in the unit: the largest amount the time layer takes.
qint64 timeUnitLimit(TimeUnit unit);

// The amount text after typing: over the unit's limit it becomes the limit; nullopt when the
// text stays as it is. Negative amounts are left alone.
std::optional<QString> clampTimeAmount(const QString &amount, TimeUnit unit);
// The same when the unit is switched to: weeks stop at 521 and months at 121 (one more than
// their typing limits); switching to minutes leaves the amount alone.
std::optional<QString> clampTimeAmountOnSwitch(const QString &amount, TimeUnit unit);

// The new expiry: n units added to base; an expiry not later than now is extended from now
// when n is positive. Months and years keep the day of month or clip it to the month's end;
// the result stays within the years 100 to 9999.
QDateTime adjustedTime(const QDateTime &base, const QDateTime &now, TimeUnit unit, qint64 n);

// Whether a typed character may enter the box currently holding text.
bool timeAmountKeyAllowed(const QString &text, QChar typed);
bool tallyAmountKeyAllowed(const QString &text, QChar typed);

inline constexpr double kTallyBound = 99999999.99;

// Typing clamp of the tally amount: nullopt when the text stays.
std::optional<QString> clampTallyAmount(const QString &amount);
// On leaving the box: clamped, or rewritten with two decimals. An empty box stays empty.
QString normalisedTallyAmount(const QString &amount);
// The target's points plus the amount, with two decimals.
QString tallySum(const QString &target, const QString &amount);
