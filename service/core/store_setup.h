#pragma once
// Preparing the database: the schema on every start, demo content on request.

#include <QString>
#include <QStringList>

#include <optional>

namespace service {

class Database;

void applySchema(Database &db);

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
