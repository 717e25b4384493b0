#include "core/database.h"

#include <sqlite3.h>

namespace service {

Database::Database(const std::string &path)
{
    if (sqlite3_open_v2(path.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw DatabaseError("cannot open database " + path + ": " + message);
    }
    sqlite3_busy_timeout(db_, 5000);
    runScript("PRAGMA journal_mode=WAL; PRAGMA foreign_keys=ON; PRAGMA synchronous=NORMAL;");
}

Database::~Database()
{
    sqlite3_close_v2(db_);
}

void Database::fail(const char *what) const
{
    throw DatabaseError(std::string(what) + ": " + sqlite3_errmsg(db_));
}

void Database::runScript(const std::string &sql)
{
    char *message = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        std::string text = message ? message : "unknown error";
        sqlite3_free(message);
        throw DatabaseError("script failed: " + text);
    }
}

std::int64_t Database::lastInsertId() const
{
    return sqlite3_last_insert_rowid(db_);
}

bool Database::tableExists(const QString &name)
{
    return scalarInt("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?", name)
        .has_value();
}

int Database::userVersion()
{
    return int(scalarInt("PRAGMA user_version").value_or(0));
}

void Database::setUserVersion(int version)
{
    // PRAGMA takes no parameters; the value is our own integer.
    runScript("PRAGMA user_version = " + std::to_string(version) + ";");
}

Query::Query(Database &db, std::string_view sql) : db_(db)
{
    if (sqlite3_prepare_v2(db.handle(), sql.data(), int(sql.size()), &stmt_, nullptr) != SQLITE_OK)
        db.fail("prepare");
}

Query::~Query()
{
    sqlite3_finalize(stmt_);
}

Query &Query::bind(int index, const SqlValue &value)
{
    int rc = SQLITE_OK;
    if (std::holds_alternative<std::nullptr_t>(value)) {
        rc = sqlite3_bind_null(stmt_, index);
    } else if (auto i = std::get_if<std::int64_t>(&value)) {
        rc = sqlite3_bind_int64(stmt_, index, *i);
    } else if (auto d = std::get_if<double>(&value)) {
        rc = sqlite3_bind_double(stmt_, index, *d);
    } else {
        QByteArray utf8 = std::get<QString>(value).toUtf8();
        rc = sqlite3_bind_text(stmt_, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    if (rc != SQLITE_OK)
        db_.fail("bind");
    return *this;
}

bool Query::next()
{
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    db_.fail("step");
}

int Query::run()
{
    while (next()) {
    }
    return sqlite3_changes(db_.handle());
}

int Query::columnCount() const
{
    return sqlite3_column_count(stmt_);
}

QString Query::columnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(stmt_, column));
}

bool Query::isNull(int column) const
{
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

bool Query::isInteger(int column) const
{
    return sqlite3_column_type(stmt_, column) == SQLITE_INTEGER;
}

bool Query::isReal(int column) const
{
    return sqlite3_column_type(stmt_, column) == SQLITE_FLOAT;
}

std::int64_t Query::int64(int column) const
{
    return sqlite3_column_int64(stmt_, column);
}

double Query::real(int column) const
{
    return sqlite3_column_double(stmt_, column);
}

QString Query::text(int column) const
{
    auto data = reinterpret_cast<const char *>(sqlite3_column_text(stmt_, column));
    int size = sqlite3_column_bytes(stmt_, column);
    return data ? QString::fromUtf8(data, size) : QString();
}

Transaction::Transaction(Database &db) : db_(db)
{
    db_.runScript("BEGIN IMMEDIATE;");
}

Transaction::~Transaction()
{
    if (!done_) {
        try {
            db_.runScript("ROLLBACK;");
        } catch (...) {
        }
    }
}

void Transaction::commit()
{
    db_.runScript("COMMIT;");
    done_ = true;
}

} // namespace service
