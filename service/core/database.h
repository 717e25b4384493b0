#pragma once
// A thin layer over one SQLite connection. Every query binds its values as
// parameters; no caller ever pastes input into SQL text. SQL text is a literal or
// composed from fixed pieces (inAgentScope(), pagedList()). Prepared statements are
// kept by their text and reused, so a statement is compiled once, not per call.
//
// The service has one writing connection and a few query-only ones (ReaderPool) beside it;
// in WAL mode a reader sees the last committed state while the writer goes on.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace service {

class DatabaseError : public std::runtime_error
{
  public:
    using std::runtime_error::runtime_error;
};

using SqlValue = std::variant<std::nullptr_t, std::int64_t, double, QString>;

class Database;

class Query
{
  public:
    Query(Database &db, std::string_view sql);
    ~Query();
    Query(const Query &) = delete;
    Query &operator=(const Query &) = delete;

    Query &bind(int index, const SqlValue &value);
    template <typename... Args> Query &bindAll(Args &&...args)
    {
        int index = 1;
        (bind(index++, toSqlValue(std::forward<Args>(args))), ...);
        return *this;
    }

    // Steps once; true while a row is available.
    bool next();
    // Steps to the end; returns the number of rows changed.
    int run();

    int columnCount() const;
    QString columnName(int column) const;
    bool isNull(int column) const;
    bool isInteger(int column) const;
    bool isReal(int column) const;
    std::int64_t int64(int column) const;
    double real(int column) const;
    QString text(int column) const;

    static SqlValue toSqlValue(std::nullptr_t) { return nullptr; }
    static SqlValue toSqlValue(bool v) { return std::int64_t(v ? 1 : 0); }
    static SqlValue toSqlValue(int v) { return std::int64_t(v); }
    static SqlValue toSqlValue(long v) { return std::int64_t(v); }
    static SqlValue toSqlValue(long long v) { return std::int64_t(v); }
    static SqlValue toSqlValue(double v) { return v; }
    static SqlValue toSqlValue(const QString &v) { return v; }
    static SqlValue toSqlValue(const char *v) { return QString::fromUtf8(v); }
    static SqlValue toSqlValue(const std::string &v) { return QString::fromStdString(v); }
    static SqlValue toSqlValue(const SqlValue &v) { return v; }

  private:
    Database &db_;
    std::string sql_; // the cache's key
    sqlite3_stmt *stmt_ = nullptr;
};

class Database
{
  public:
    enum class Mode {
        Write,     // creates the file when missing; WAL mode, foreign keys on
        QueryOnly, // an existing file; any statement that would change it fails
    };
    // Opens the database file. A query-only connection is used by one thread at a time.
    explicit Database(const std::string &path, Mode mode = Mode::Write);
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    sqlite3 *handle() const { return db_; }
    // One request at a time changes the store; actions hold this for their whole run.
    std::recursive_mutex &mutex() { return mutex_; }

    // Runs a script of several statements (schema and seed files).
    void runScript(const std::string &sql);

    template <typename... Args> int execute(std::string_view sql, Args &&...args)
    {
        Query q(*this, sql);
        q.bindAll(std::forward<Args>(args)...);
        return q.run();
    }
    template <typename... Args>
    std::optional<std::int64_t> scalarInt(std::string_view sql, Args &&...args)
    {
        Query q(*this, sql);
        q.bindAll(std::forward<Args>(args)...);
        if (!q.next() || q.isNull(0))
            return std::nullopt;
        return q.int64(0);
    }
    template <typename... Args>
    std::optional<double> scalarReal(std::string_view sql, Args &&...args)
    {
        Query q(*this, sql);
        q.bindAll(std::forward<Args>(args)...);
        if (!q.next() || q.isNull(0))
            return std::nullopt;
        return q.real(0);
    }
    template <typename... Args>
    std::optional<QString> scalarText(std::string_view sql, Args &&...args)
    {
        Query q(*this, sql);
        q.bindAll(std::forward<Args>(args)...);
        if (!q.next() || q.isNull(0))
            return std::nullopt;
        return q.text(0);
    }
    std::int64_t lastInsertId() const;
    bool tableExists(const QString &name);
    // Each table's CREATE TABLE text as the store keeps it (SQLite's own tables left out).
    std::vector<std::pair<QString, QString>> tableDefinitions();
    QStringList columnsOf(const QString &table);
    int userVersion();
    void setUserVersion(int version);

    [[noreturn]] void fail(const char *what) const;

    // A prepared statement of this text, from the cache when one is free; give it back.
    sqlite3_stmt *takeStatement(std::string_view sql);
    void giveBack(const std::string &sql, sqlite3_stmt *stmt);

  private:
    sqlite3 *db_ = nullptr;
    std::recursive_mutex mutex_;
    std::mutex cacheMutex_;
    std::unordered_map<std::string, std::vector<sqlite3_stmt *>> idleStatements_;
    size_t cachedCount_ = 0;
};

// BEGIN IMMEDIATE ... COMMIT, rolled back when left by an exception or early return. Inside
// another transaction it is a savepoint of it: its commit keeps its changes for the outer
// one's commit, its rollback undoes only its own.
class Transaction
{
  public:
    explicit Transaction(Database &db);
    ~Transaction();
    void commit();

  private:
    Database &db_;
    bool nested_ = false;
    bool done_ = false;
};

// BEGIN ... ROLLBACK around reads: every statement between sees the same committed state (the
// one at its first read), whatever commits meanwhile. Changes nothing.
class Snapshot
{
  public:
    explicit Snapshot(Database &db);
    ~Snapshot();
    Snapshot(const Snapshot &) = delete;
    Snapshot &operator=(const Snapshot &) = delete;

  private:
    Database &db_;
};

} // namespace service
