#pragma once
// The one text form of a moment in boxes and requests ("2023-03-05 07:08:09") and its reading.
#include <QDateTime>
#include <QString>

// Years a moment may take in the picker and the adjusters.
inline constexpr int kFirstYear = 100;
inline constexpr int kLastYear = 9999;

QString momentText(const QDateTime &moment); // "%d-%02d-%02d %02d:%02d:%02d"
QString dateText(const QDate &date);         // "%d-%02d-%02d"
QString todayText();

// Reads "Y-M-D", "Y-M-D h:m" or "Y-M-D h:m:s" (one or two digit fields, spaces around);
// an invalid date or a year outside 100..9999 gives an invalid QDateTime.
QDateTime readMoment(const QString &text);

// Now, to the second.
QDateTime nowToSecond();

int daysInMonth(int year, int month);
