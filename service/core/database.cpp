#include "core/database.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace service {

namespace {

// The store holds password hashes and session digests: only its owner may read it, whatever the
// umask. SQLite gives its -wal and -shm files the main file's mode, so creating (or tightening)
// the main file first is enough for new ones; ones left from before are tightened too.
void makePrivate(const std::string &path)
{
    if (path.empty() || path == ":memory:" || path.rfind("file:", 0) == 0)
        return;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return; // sqlite3_open reports why
    ::fchmod(fd, 0600);
    ::close(fd);
    for (const char *suffix : {"-wal", "-shm", "-journal"})
        ::chmod((path + suffix).c_str(), 0600);
}

// Process-wide, before the first connection opens. SQLite's default keeps memory statistics,
// which counts every allocation of every connection under one process-wide mutex: with many
// connections at work at once, that mutex is where they all queue. Small allocations come from
// each connection's lookaside (its own pool, taken without a lock; SQLite's default size: a
// larger one cost memory per worker and gained nothing measurable).
void configureSqlite()
{
    static std::once_flag once;
    std::call_once(once, [] {
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        sqlite3_initialize();
    });
}

} // namespace

Database::Database(const std::string &path, Mode mode)
{
    configureSqlite();
    const bool writer = mode == Mode::Write;
    if (writer)
        makePrivate(path);
    const int flags = writer ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX
                             : SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw DatabaseError("cannot open database " + path + ": " + message);
    }
    sqlite3_busy_timeout(db_, 5000);
    if (!writer) {
        // Read-write at the file level (it shares the writer's WAL index), refused any change.
        runScript("PRAGMA query_only=1; PRAGMA foreign_keys=ON;");
        return;
    }
    // Every session request commits (its nonce), so the log is copied back into the file, with
    // two syncs, under the request's lock every few hundred requests at SQLite's default; a
    // longer log (32 MiB, kept under 64 MiB on disk) makes that ten times rarer.
    runScript("PRAGMA journal_mode=WAL; PRAGMA foreign_keys=ON; PRAGMA synchronous=NORMAL; "
              "PRAGMA wal_autocheckpoint=8192; PRAGMA journal_size_limit=67108864;");
}

Database::~Database()
{
    for (auto &[sql, statements] : idleStatements_)
        for (sqlite3_stmt *stmt : statements)
            sqlite3_finalize(stmt);
    sqlite3_close_v2(db_);
}

namespace {
// Statements kept in all; beyond it a returned statement is finalized. Far above the texts the
// actions use, so only composed texts of unusual shapes miss.
constexpr size_t kMaxCachedStatements = 512;
} // namespace

sqlite3_stmt *Database::takeStatement(std::string_view sql)
{
    {
        std::lock_guard lock(cacheMutex_);
        auto it = idleStatements_.find(std::string(sql));
        if (it != idleStatements_.end() && !it->second.empty()) {
            sqlite3_stmt *stmt = it->second.back();
            it->second.pop_back();
            --cachedCount_;
            return stmt;
        }
    }
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v3(db_, sql.data(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt,
                           nullptr) != SQLITE_OK)
        fail("prepare");
    return stmt;
}

void Database::giveBack(const std::string &sql, sqlite3_stmt *stmt)
{
    if (!stmt)
        return;
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    {
        std::lock_guard lock(cacheMutex_);
        if (cachedCount_ < kMaxCachedStatements) {
            idleStatements_[sql].push_back(stmt);
            ++cachedCount_;
            return;
        }
    }
    sqlite3_finalize(stmt);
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

std::vector<std::pair<QString, QString>> Database::tableDefinitions()
{
    std::vector<std::pair<QString, QString>> tables;
    Query q(*this, "SELECT name, sql FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                   "'sqlite\\_%' ESCAPE '\\' ORDER BY name");
    while (q.next())
        tables.emplace_back(q.text(0), q.text(1));
    return tables;
}

QStringList Database::columnsOf(const QString &table)
{
    QStringList columns;
    Query q(*this, "SELECT name FROM pragma_table_info(?) ORDER BY cid");
    q.bind(1, table);
    while (q.next())
        columns << q.text(0);
    return columns;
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

Query::Query(Database &db, std::string_view sql) : db_(db), sql_(sql)
{
    stmt_ = db.takeStatement(sql);
}

Query::~Query()
{
    db_.giveBack(sql_, stmt_);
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

Transaction::Transaction(Database &db) : db_(db), nested_(!sqlite3_get_autocommit(db.handle()))
{
    db_.execute(nested_ ? "SAVEPOINT nested" : "BEGIN IMMEDIATE");
}

Transaction::~Transaction()
{
    if (!done_) {
        try {
            if (nested_) {
                db_.execute("ROLLBACK TO nested");
                db_.execute("RELEASE nested");
            } else {
                db_.execute("ROLLBACK");
            }
        } catch (...) {
        }
    }
}

void Transaction::commit()
{
    db_.execute(nested_ ? "RELEASE nested" : "COMMIT");
    done_ = true;
}

Snapshot::Snapshot(Database &db) : db_(db)
{
    db_.execute("BEGIN");
}

Snapshot::~Snapshot()
{
    try {
        db_.execute("ROLLBACK");
    } catch (...) {
    }
}

} // namespace service
