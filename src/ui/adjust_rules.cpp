#include "ui/adjust_rules.h"

#include "ui/date_time_text.h"
#include "ui/number_text.h"

#include <algorithm>
#include <cmath>

qint64 timeUnitLimit(TimeUnit unit)
{
    switch (unit) {
    case TimeUnit::Minutes:
        // Built on 3650 days: times 24 is 87600 hours, and times 60 again is 5256000 minutes.
        // Weeks count as 52 to the year.
        return 5256000;
    case TimeUnit::Hours:
        return 87600;
    case TimeUnit::Days:
        return 3650;
    case TimeUnit::Weeks:
        return 520;
    case TimeUnit::Months:
        return 120;
    case TimeUnit::Years:
        return 10;
    }
    return 0;
}

namespace {

std::optional<QString> clampedTo(const QString &amount, qint64 limit)
{
    if (leadingInt64(amount) > limit)
        return QString::number(limit);
    return std::nullopt;
}

} // namespace

std::optional<QString> clampTimeAmount(const QString &amount, TimeUnit unit)
{
    return clampedTo(amount, timeUnitLimit(unit));
}

std::optional<QString> clampTimeAmountOnSwitch(const QString &amount, TimeUnit unit)
{
    switch (unit) {
    case TimeUnit::Minutes:
        return std::nullopt;
    case TimeUnit::Weeks:
    case TimeUnit::Months:
        return clampedTo(amount, timeUnitLimit(unit) + 1);
    default:
        return clampedTo(amount, timeUnitLimit(unit));
    }
}

QDateTime adjustedTime(const QDateTime &base, const QDateTime &now, TimeUnit unit, qint64 n)
{
    QDateTime from = base.isValid() ? base : now;
    // With a base of 1 January and a present of 10 January, adding 3 days gives 13 January. Taking
    // 3 days away still counts from the base and gives 29 December.
    if (from <= now && n > 0)
        from = now;
    // Ten years either way is the most any amount can mean; keeps the arithmetic in range.
    n = std::clamp<qint64>(n, -timeUnitLimit(unit) * 1000, timeUnitLimit(unit) * 1000);
    // After the clamp, months reach at most 120000 and years 10000, so the casts to int below lose
    // nothing, and the products in seconds fit 64 bits.
    QDateTime to;
    switch (unit) {
    case TimeUnit::Minutes:
        to = from.addSecs(n * 60);
        break;
    case TimeUnit::Hours:
        to = from.addSecs(n * 3600);
        break;
    case TimeUnit::Days:
        to = from.addDays(n);
        break;
    case TimeUnit::Weeks:
        to = from.addDays(n * 7);
        break;
    case TimeUnit::Months:
        to = from.addMonths(int(n));
        break;
    case TimeUnit::Years:
        to = from.addYears(int(n));
        break;
    }
    const QDateTime first(QDate(kFirstYear, 1, 1), QTime(0, 0, 0));
    const QDateTime last(QDate(kLastYear, 12, 31), QTime(23, 59, 59));
    // An invalid moment cannot be clamped by comparison, so the direction of the change picks the
    // end of the range.
    if (!to.isValid())
        return n < 0 ? first : last;
    return std::clamp(to, first, last);
}

bool timeAmountKeyAllowed(const QString &text, QChar c)
{
    const ushort u = c.unicode();
    // Control characters pass whatever the text holds: 8 is backspace, 3 is Ctrl+C and 22 is
    // Ctrl+V.
    if (u == 8 || u == 3 || u == 22)
        return true;
    if (u >= '0' && u <= '9')
        return text.size() < 7;
    if (u == '-')
        return !text.contains(u'-');
    return false;
}

bool tallyAmountKeyAllowed(const QString &text, QChar c)
{
    const ushort u = c.unicode();
    if (u == 8 || u == 3 || u == 22)
        return true;
    if (u >= '0' && u <= '9')
        return text.size() <= 10;
    if (u == '-' || u == '.')
        return !text.contains(c);
    return false;
}

std::optional<QString> clampTallyAmount(const QString &amount)
{
    const double v = leadingDouble(amount);
    // The small margin absorbs floating-point error, so an amount equal to the bound is not
    // rewritten; it is far below one cent.
    if (v - kTallyBound > 0.0000001)
        return QStringLiteral("99999999.99");
    if (v < -kTallyBound - 0.0000001)
        return QStringLiteral("-99999999.99");
    return std::nullopt;
}

QString normalisedTallyAmount(const QString &amount)
{
    // Kept empty, so that leaving an untouched box does not fill in a zero.
    if (amount.isEmpty())
        return amount;
    if (auto clamped = clampTallyAmount(amount))
        return *clamped;
    // Rounded to cents first so that "-0.001" shows as "0.00", not "-0.00".
    return QString::number(std::round(leadingDouble(amount) * 100.0) / 100.0 + 0.0, 'f', 2);
}

QString tallySum(const QString &target, const QString &amount)
{
    // Sum in cents so that two-decimal amounts add exactly.
    const double sum =
        std::round(leadingDouble(target) * 100.0) + std::round(leadingDouble(amount) * 100.0);
    // "0.1" and "0.2" make 10 + 20 = 30 cents, shown as "0.30". Adding 0.0 turns a negative zero
    // into a plain one, which would otherwise print as "-0.00". The sum is not held to
    // kTallyBound.
    return QString::number(sum / 100.0 + 0.0, 'f', 2);
}
