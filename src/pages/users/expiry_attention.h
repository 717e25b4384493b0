#pragma once
// Expiry that needs attention: the users whose expiry falls within the next 7 days (counted
// for the home page, listed in the user list under the filter that finds them), and the marks
// on expiry cells of the user and single-code lists that have passed or fall within those days.
#include <QDateTime>
#include <QString>
#include <functional>

class JsonDocument;
class QWidget;

inline constexpr int kExpiryWarningDays = 7;

// The user list's filter document for expiry from now to 7 days on (the filter layer's keys
// and order, every other condition "any").
JsonDocument expiringUsersFilter(const QDateTime &now);
// Asks the service, in the background, how many users that filter finds (page size 1, its
// "count"); counted runs only on success and while owner lives.
void countExpiringUsers(QWidget *owner, std::function<void(qint64 count)> counted);
// Opens the user list with that filter applied.
void openExpiringUsers();

enum class Expiry { Far, Soon, Passed };
Expiry expiryOf(const QString &expireTime, const QDateTime &now);
// A list cell processor for an expiry cell: the style property "expiry" ("soon", "passed" or
// empty) for the theme's warning colour, and a tooltip that says which.
void markExpiryCell(QWidget *cell, int id, const QString &text);
