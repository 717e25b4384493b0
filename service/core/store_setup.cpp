#include "core/store_setup.h"

#include "core/database.h"
#include "core/scope.h"
#include "core/secrets.h"
#include "core/sql_texts.h"

#include <QStringList>

#include <algorithm>

namespace service {

namespace {

// A table's definition without what leaves the table as it is: the name before the column list
// (a rename writes it quoted), line comments, and how much whitespace there is.
QString normalised(const QString &definition)
{
    const qsizetype open = definition.indexOf(QLatin1Char('('));
    const QString text = open < 0 ? definition : definition.mid(open);
    QString out;
    QChar quote;
    bool space = false;
    const auto isWord = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!quote.isNull()) {
            out += c;
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('-') && text.mid(i, 2) == QLatin1String("--")) {
            while (i + 1 < text.size() && text[i + 1] != QLatin1Char('\n'))
                ++i;
            space = true;
            continue;
        }
        if (c.isSpace()) {
            space = true;
            continue;
        }
        // A space is kept only between two words.
        if (space && !out.isEmpty() && isWord(c) && isWord(out.back()))
            out += QLatin1Char(' ');
        space = false;
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`'))
            quote = c;
        else if (c == QLatin1Char('['))
            quote = QLatin1Char(']');
        out += c;
    }
    return out;
}

std::string quoted(QString name)
{
    return ('"' + name.replace(QLatin1Char('"'), QLatin1String("\"\"")) + '"').toStdString();
}

// SQLite's procedure for a change ALTER TABLE cannot make, in one transaction: the table under
// its current definition beside the old one, every row copied (the columns both have), the old
// one dropped and the new one renamed, its indexes and triggers made again. A row the current
// definition refuses, or one that refers to a row that is not there, throws and leaves the
// table as it was. Runs with foreign keys off, so the drop takes no referring row with it.
void rebuild(Database &db, const QString &table, const QString &definition)
{
    Transaction tx(db);
    std::vector<std::string> attached;
    {
        Query q(db, "SELECT sql FROM sqlite_master WHERE tbl_name = ? AND type IN ('index', "
                    "'trigger') AND sql IS NOT NULL");
        q.bind(1, table);
        while (q.next())
            attached.push_back(q.text(0).toStdString());
    }
    const QString temporary = table + QStringLiteral("_rebuilt");
    const std::string name = quoted(table);
    const std::string rebuilt = quoted(temporary);
    db.runScript("CREATE TABLE " + rebuilt + " " +
                 definition.mid(definition.indexOf(QLatin1Char('('))).toStdString());

    const QStringList old = db.columnsOf(table);
    std::string columns;
    for (const QString &column : db.columnsOf(temporary))
        if (old.contains(column, Qt::CaseInsensitive))
            columns += (columns.empty() ? "" : ", ") + quoted(column);
    const int copied = db.execute("INSERT INTO " + rebuilt + " (" + columns + ") SELECT " +
                                  columns + " FROM " + name);
    if (copied != db.scalarInt("SELECT count(*) FROM " + name))
        throw DatabaseError("not every row was copied");

    db.runScript("DROP TABLE " + name + "; ALTER TABLE " + rebuilt + " RENAME TO " + name + ";");
    for (const std::string &sql : attached)
        db.runScript(sql);
    if (db.scalarInt("SELECT count(*) FROM pragma_foreign_key_check(?)", table).value_or(0) > 0)
        throw DatabaseError("rows refer to rows that are not there");
    tx.commit();
}

// Tables made by an older build keep their old definitions (CREATE TABLE IF NOT EXISTS leaves
// them), and with them CHECKs the current rules no longer have: each such table is rebuilt to
// its current definition. One whose rows do not fit it stays as it was, and is named.
QStringList upgradeTables(Database &db)
{
    Database current(":memory:");
    current.runScript(sql::kSchema);
    const auto stored = db.tableDefinitions();
    std::vector<std::pair<QString, QString>> changed;
    for (const auto &[table, definition] : current.tableDefinitions()) {
        const auto found = std::find_if(stored.begin(), stored.end(),
                                        [&](const auto &entry) { return entry.first == table; });
        if (found != stored.end() && normalised(found->second) != normalised(definition))
            changed.emplace_back(table, definition);
    }
    if (changed.empty())
        return {};

    // Neither setting changes inside a transaction, and with foreign keys on, a drop would
    // delete the rows that refer to the dropped table. With the legacy rename, renaming the new
    // table leaves the views and triggers that name the old one as they are.
    db.runScript("PRAGMA foreign_keys = OFF; PRAGMA legacy_alter_table = ON;");
    if (db.scalarInt("PRAGMA foreign_keys").value_or(1) != 0)
        throw DatabaseError("foreign keys cannot be turned off to upgrade the tables");
    QStringList keptAsTheyWere;
    for (const auto &[table, definition] : changed) {
        try {
            rebuild(db, table, definition);
        } catch (const DatabaseError &e) {
            keptAsTheyWere << QStringLiteral("table %1 keeps its older definition, as its rows do "
                                             "not fit the current one (%2); requests that the "
                                             "older one refuses keep failing")
                                  .arg(table, QString::fromUtf8(e.what()));
        }
    }
    db.runScript("PRAGMA legacy_alter_table = OFF; PRAGMA foreign_keys = ON;");
    return keptAsTheyWere;
}

} // namespace

QStringList applySchema(Database &db)
{
    std::lock_guard lock(db.mutex());
    const QStringList kept = upgradeTables(db);
    db.runScript(sql::kSchema);
    db.runScript(rowCountsSql());
    return kept;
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
    // Hashed before the transaction opens, so a failure here leaves the database untouched.
    const QString hash = hashPassword(login.password);
    if (hash.isEmpty()) {
        *error = QStringLiteral("cannot hash the demo password (out of memory?)");
        return std::nullopt;
    }
    Transaction tx(db);
    db.runScript(sql::kDemo);
    // Only demo rows carrying the marker '!seed' get the hash; the marker itself is no password
    // hash.
    db.execute("UPDATE agents SET pwd_hash = ? WHERE pwd_hash = '!seed'", hash);
    // Agents without a parent sort first, then by id: top-level agents 2 and 5 with sub-agent 3
    // give user 2 and subAgents 5, 3.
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
