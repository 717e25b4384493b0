#pragma once
// Preparing the database: the schema on every start, demo content on request.

#include <QString>
#include <QStringList>

#include <optional>

namespace service {

class Database;

// Brings the store to the current schema: tables an older build made are rebuilt to their
// current definitions with every row (a table whose rows do not fit stays as it was, and the
// list names it), then the schema script runs. Throws DatabaseError when the store is unusable.
QStringList applySchema(Database &db);

struct DemoLogin
{
    QString user;
    QString password;
    QStringList subAgents; // other demo accounts, same password
};

// Loads the demo content into a database without agents and gives every demo
// account one fresh random password. Nothing when the database already holds
// agents (error says so) or the load failed.
std::optional<DemoLogin> seedDemo(Database &db, QString *error);

} // namespace service
