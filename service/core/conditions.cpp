#include "core/conditions.h"

#include "core/rows.h"

namespace service {

void Conditions::contains(const std::string &column, const QString &text)
{
    containsAny({column}, text);
}

void Conditions::containsAny(std::initializer_list<std::string> columns, const QString &text)
{
    if (text.isEmpty())
        return;
    const QString pattern = containsPattern(text);
    std::string any;
    for (const std::string &column : columns) {
        any += (any.empty() ? "" : " OR ") + column + " LIKE ? ESCAPE '\\'";
        args.append(pattern);
    }
    sql += " AND (" + any + ")";
}

} // namespace service
