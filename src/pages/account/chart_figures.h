#pragma once
// What the home page's charts show, worked out from the service's rows: the balance at the end
// of each day, the spending and income of each day, and the card keys bought per software. The
// charts cover the last days up to today, oldest first.
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

inline constexpr int kChartDays = 30;

// One transaction of the log: the balance before, the change and the balance after.
struct BalanceMove
{
    QDateTime time;
    double before = 0;
    double change = 0;
    double after = 0;
};

// One purchase of card keys.
struct KeyPurchase
{
    QDateTime time;
    QString software;
    qint64 count = 0;
};

struct SoftwareSales
{
    QString software;
    qint64 count = 0;
};

// The days ending with today, oldest first.
QList<QDate> chartDays(const QDate &today, int days = kChartDays);
// The moment the charts reach back to: the start of the first of the days.
QDateTime chartStart(const QList<QDate> &days);

// The balance at the end of each day: the last move of that day's balance after; a day without a
// move keeps the day before's; days before the first move start from its balance before.
QList<double> dailyBalance(const QList<BalanceMove> &moves, const QList<QDate> &days);
// The sum of the decreases (as positive amounts) and of the increases on each day.
QList<double> dailySpending(const QList<BalanceMove> &moves, const QList<QDate> &days);
QList<double> dailyIncome(const QList<BalanceMove> &moves, const QList<QDate> &days);
// Card keys bought within the days per software, most first (by name among equals).
QList<SoftwareSales> salesBySoftware(const QList<KeyPurchase> &purchases, const QList<QDate> &days);
