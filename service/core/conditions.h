#pragma once
// A list's WHERE, built from the filters a request holds: each condition is joined with AND
// and brings its own values, every placeholder a plain "?" bound in the order written (a value
// used twice is bound twice). Substrings match one way in every list: `contains`.
#include "core/database.h"

#include <QList>
#include <QString>
#include <initializer_list>
#include <string>

namespace service {

struct Conditions
{
    std::string sql; // the conditions so far; each added one is " AND <condition>"
    QList<SqlValue> args;

    template <typename... Values> void add(const std::string &condition, const Values &...values)
    {
        sql += " AND " + condition;
        (args.append(Query::toSqlValue(values)), ...);
    }
    // Rows whose column holds text anywhere, nothing added for an empty text. LIKE with the
    // text's own % and _ taken literally (containsPattern): case-blind for ASCII letters only,
    // as every list has matched its names, keys and remarks.
    void contains(const std::string &column, const QString &text);
    // The same text in any one of the columns.
    void containsAny(std::initializer_list<std::string> columns, const QString &text);
};

} // namespace service
