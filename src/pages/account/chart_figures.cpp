#include "pages/account/chart_figures.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace {

// Cents, so that sums of many amounts stay exact.
double rounded(double amount)
{
    return std::round(amount * 100.0) / 100.0;
}

int dayIndex(const QList<QDate> &days, const QDateTime &time)
{
    if (days.isEmpty() || !time.isValid())
        return -1;
    const qint64 index = days.first().daysTo(time.date());
    return index >= 0 && index < days.size() ? int(index) : -1;
}

// The moves within the days, oldest first; moves at the same moment keep the log's order, which
// is newest first.
QList<BalanceMove> inOrder(const QList<BalanceMove> &moves, const QList<QDate> &days)
{
    QList<BalanceMove> kept;
    for (auto it = moves.crbegin(); it != moves.crend(); ++it)
        if (dayIndex(days, it->time) >= 0)
            kept.append(*it);
    std::stable_sort(kept.begin(), kept.end(),
                     [](const BalanceMove &a, const BalanceMove &b) { return a.time < b.time; });
    return kept;
}

QList<double> dailySum(const QList<BalanceMove> &moves, const QList<QDate> &days, bool decreases)
{
    QList<double> sums(days.size(), 0.0);
    for (const BalanceMove &move : moves) {
        const int index = dayIndex(days, move.time);
        if (index < 0)
            continue;
        if (decreases && move.change < 0)
            sums[index] -= move.change;
        else if (!decreases && move.change > 0)
            sums[index] += move.change;
    }
    for (double &sum : sums)
        sum = rounded(sum);
    return sums;
}

} // namespace

QList<QDate> chartDays(const QDate &today, int days)
{
    QList<QDate> list;
    for (int i = days - 1; i >= 0; --i)
        list.append(today.addDays(-i));
    return list;
}

QDateTime chartStart(const QList<QDate> &days)
{
    return days.isEmpty() ? QDateTime() : days.first().startOfDay();
}

QList<double> dailyBalance(const QList<BalanceMove> &moves, const QList<QDate> &days)
{
    const QList<BalanceMove> ordered = inOrder(moves, days);
    QList<double> balance(days.size(), 0.0);
    if (ordered.isEmpty())
        return balance;
    double current = ordered.first().before;
    int next = 0;
    for (int day = 0; day < days.size(); ++day) {
        while (next < ordered.size() && dayIndex(days, ordered[next].time) == day)
            current = ordered[next++].after;
        balance[day] = rounded(current);
    }
    return balance;
}

QList<double> dailySpending(const QList<BalanceMove> &moves, const QList<QDate> &days)
{
    return dailySum(moves, days, true);
}

QList<double> dailyIncome(const QList<BalanceMove> &moves, const QList<QDate> &days)
{
    return dailySum(moves, days, false);
}

QList<SoftwareSales> salesBySoftware(const QList<KeyPurchase> &purchases, const QList<QDate> &days)
{
    QHash<QString, qint64> counts;
    for (const KeyPurchase &purchase : purchases)
        if (dayIndex(days, purchase.time) >= 0)
            counts[purchase.software] += purchase.count;
    QList<SoftwareSales> sales;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        sales.append({it.key(), it.value()});
    std::sort(sales.begin(), sales.end(), [](const SoftwareSales &a, const SoftwareSales &b) {
        return a.count != b.count ? a.count > b.count : a.software < b.software;
    });
    return sales;
}
