#include "core/store_setup.h"

#include "core/database.h"
#include "core/scope.h"
#include "core/secrets.h"
#include "core/sql_texts.h"

#include <QStringList>

namespace service {

void applySchema(Database &db)
{
    std::lock_guard lock(db.mutex());
    db.runScript(sql::kSchema);
    db.runScript(rowCountsSql());
}

std::optional<DemoLogin> seedDemo(Database &db, QString *error)
{
    std::lock_guard lock(db.mutex());
    if (db.scalarInt("SELECT count(*) FROM agents").value_or(0) > 0) {
        *error = QStringLiteral("the database already holds agents; demo data not loaded");
        return std::nullopt;
    }
    if (QByteArray(sql::kDemo).trimmed().isEmpty()) {
        *error = QStringLiteral("this build carries no demo data");
        return std::nullopt;
    }
    // No password is built in: each seeding draws its own.
    DemoLogin login;
    login.password =
        randomText(10, QStringLiteral("abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789"));
    const QString hash = hashPassword(login.password);
    if (hash.isEmpty()) {
        *error = QStringLiteral("cannot hash the demo password (out of memory?)");
        return std::nullopt;
    }
    Transaction tx(db);
    db.runScript(sql::kDemo);
    db.execute("UPDATE agents SET pwd_hash = ? WHERE pwd_hash = '!seed'", hash);
    Query q(db, "SELECT userName, parentId IS NULL FROM agents ORDER BY parentId IS NOT NULL, id");
    while (q.next()) {
        if (login.user.isEmpty() && q.int64(1) == 1)
            login.user = q.text(0);
        else
            login.subAgents << q.text(0);
    }
    tx.commit();
    if (login.user.isEmpty()) {
        *error = QStringLiteral("the demo data holds no top-level agent");
        return std::nullopt;
    }
    return login;
}

} // namespace service
