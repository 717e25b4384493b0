/*
 * Turns moments into text and back. readMoment() accepts looser input than momentText() writes, so
 * text written for a year within the limits can be read again.
 */
#include "ui/date_time_text.h"

#include <QRegularExpression>

QString momentText(const QDateTime &m)
{
    const QDate d = m.date();
    const QTime t = m.time();
    return QString::asprintf("%d-%02d-%02d %02d:%02d:%02d", d.year(), d.month(), d.day(), t.hour(),
                             t.minute(), t.second());
}

QString dateText(const QDate &d)
{
    return QString::asprintf("%d-%02d-%02d", d.year(), d.month(), d.day());
}

QString todayText()
{
    return dateText(QDate::currentDate());
}

QDateTime readMoment(const QString &text)
{
    static const QRegularExpression re(QStringLiteral(
        R"(^\s*(\d{1,4})-(\d{1,2})-(\d{1,2})(?:[ T]+(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?)?\s*$)"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return {};
    const int year = m.captured(1).toInt();
    if (year < kFirstYear || year > kLastYear)
        return {};
    const QDate date(year, m.captured(2).toInt(), m.captured(3).toInt());
    // Groups that did not match are empty and toInt() makes them 0: "2023-3-5" is read as
    // midnight, "2023-3-5 7:8" as 07:08:00.
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    // The pattern checks just the number of digits, so 2023-02-30 or 24:00 is refused here.
    if (!date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time);
}

QDateTime nowToSecond()
{
    QDateTime now = QDateTime::currentDateTime();
    // Drops the milliseconds, which the text form does not carry.
    now.setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
    return now;
}

int daysInMonth(int year, int month)
{
    return QDate(year, month, 1).daysInMonth();
}
