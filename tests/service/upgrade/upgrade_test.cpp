// A store made by an older build: its tables keep the definitions that build gave them until the
// service rebuilds them to the current ones at start, with every row. The older definitions are
// written into the store the way SQLite allows for CHECK changes (writable_schema), which leaves
// the rows as they are.

#include "service_harness.h"

#include <QJsonObject>
#include <QtTest>

using namespace servicetest;

class UpgradeTest : public QObject
{
    Q_OBJECT

    ServiceUnderTest service;

    QString definitionOf(const QString &table) const
    {
        return service
            .rowsOf(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = "
                                   "'%1'")
                        .arg(table))
            .value(0);
    }

    // Where a table's rows are kept: a rebuilt table has a new root page.
    QString rootPageOf(const QString &table) const
    {
        return service
            .rowsOf(
                QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = '%1'").arg(table))
            .value(0);
    }

    // Gives the table the definition of an older build: its text with one piece written as that
    // build wrote it.
    bool age(const QString &table, const QString &current, const QString &older)
    {
        if (!definitionOf(table).contains(current))
            return false;
        return service.execSql(
                   QStringLiteral("PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = "
                                  "replace(sql, '%2', '%3') WHERE type = 'table' AND name = '%1';")
                       .arg(table, current, older)) &&
               definitionOf(table).contains(older);
    }

    // The rows of the tables the cases age and of the tables that refer to them, in full.
    QStringList everyRow() const
    {
        QStringList rows;
        for (const char *table : {"shop_categories", "goods", "payment_accounts", "fixed_codes",
                                  "cards", "agent_row_counts"})
            rows << service.rowsOf(
                QStringLiteral("SELECT '%1', * FROM %1 ORDER BY 2, 3").arg(QLatin1String(table)));
        return rows;
    }

    QStringList attachedTo(const QString &table) const
    {
        return service.rowsOf(QStringLiteral("SELECT type, name, sql FROM sqlite_master WHERE "
                                             "tbl_name = '%1' AND type <> 'table' ORDER BY name")
                                  .arg(table));
    }

  private slots:
    void initTestCase() { QVERIFY2(service.start(), qPrintable(service.error())); }

    // Categories and payment accounts from a build that refused negative sorts and limits;
    // cards with its indexes and the triggers that keep the counts; goods only spaced otherwise.
    void olderTablesAreRebuiltWithEveryRow()
    {
        const QStringList rows = everyRow();
        const QStringList cardsAttached = attachedTo(QStringLiteral("cards"));
        QVERIFY(cardsAttached.size() >= 6);
        QVERIFY(age("shop_categories", "CHECK (sort <= 100)", "CHECK (sort BETWEEN 0 AND 100)"));
        QVERIFY(
            age("payment_accounts", "CHECK (count <= 99999)", "CHECK (count BETWEEN 0 AND 99999)"));
        QVERIFY(age("payment_accounts", "CHECK (price <= 99999.99",
                    "CHECK (price >= 0 AND price <= 99999.99"));
        QVERIFY(age("cards", "CHECK (length(remarks) <= 400)", "CHECK (length(remarks) <= 200)"));
        QVERIFY(age("goods", "NOT NULL DEFAULT 0 CHECK", "NOT NULL  DEFAULT 0\n\t CHECK"));
        const QString spacedGoods = definitionOf(QStringLiteral("goods"));
        const QString goodsPage = rootPageOf(QStringLiteral("goods"));

        QVERIFY2(service.restartAfterKill(), qPrintable(service.error()));
        QCOMPARE(everyRow(), rows);
        QVERIFY(definitionOf("shop_categories").contains("CHECK (sort <= 100)"));
        QVERIFY(definitionOf("payment_accounts").contains("CHECK (count <= 99999)"));
        QVERIFY(definitionOf("payment_accounts").contains("CHECK (price <= 99999.99"));
        QVERIFY(definitionOf("cards").contains("CHECK (length(remarks) <= 400)"));
        QCOMPARE(attachedTo(QStringLiteral("cards")), cardsAttached);
        QCOMPARE(definitionOf(QStringLiteral("goods")), spacedGoods);
        QCOMPARE(rootPageOf(QStringLiteral("goods")), goodsPage);
        QCOMPARE(service.rowsOf(QStringLiteral("PRAGMA foreign_key_check")), QStringList());
        QCOMPARE(service.rowsOf(QStringLiteral("PRAGMA integrity_check")),
                 QStringList{QStringLiteral("ok")});

        // A rebuilt table is not rebuilt again: its stored text names it in quotes now.
        const QString categoriesPage = rootPageOf(QStringLiteral("shop_categories"));
        QVERIFY2(service.restartAfterKill(), qPrintable(service.error()));
        QCOMPARE(rootPageOf(QStringLiteral("shop_categories")), categoriesPage);

        ServiceClient demo = demoLogin(service, QStringLiteral("demo01"));
        QCOMPARE(demo.callWithSession(
                         QStringLiteral("addMallClassList"),
                         data({{"name", "置底分类"}, {"state", 0}, {"sort", -5}, {"remarks", ""}}))
                     .status(),
                 200);
        QCOMPARE(demo.callWithSession(QStringLiteral("addPayMentList"), data({{"name", "收款"},
                                                                              {"type", 2},
                                                                              {"state", 0},
                                                                              {"count", -1},
                                                                              {"price", -1},
                                                                              {"code", "wxp://x"},
                                                                              {"remarks", ""}}))
                     .status(),
                 200);
        // The count triggers came back with the cards table: a bought card is counted.
        const QString counted = QStringLiteral(
            "SELECT (SELECT rows FROM agent_row_counts WHERE agentId = 1 AND list = 'cards') = "
            "(SELECT count(*) FROM cards WHERE agentId = 1)");
        QCOMPARE(service.rowsOf(counted), QStringList{QStringLiteral("1")});
        QVERIFY(service.execSql(QStringLiteral(
            "INSERT INTO cards (cdkey, appId, cardsId, agentId, time, tally, open, price) SELECT "
            "lower(hex(randomblob(16))), appId, cardsId, 1, time, tally, open, price FROM cards "
            "WHERE agentId = 1 LIMIT 1")));
        QCOMPARE(service.rowsOf(counted), QStringList{QStringLiteral("1")});
    }

    // A category of a 30-character name, from a build that allowed 40: the table cannot take the
    // current definition and stays as it was, rows and all; the accounts are upgraded beside it.
    void aTableWhoseRowsDoNotFitStaysAsItWas()
    {
        QVERIFY(age("shop_categories", "length(name) BETWEEN 1 AND 20",
                    "length(name) BETWEEN 1 AND 40"));
        QVERIFY(service.execSql(
            QStringLiteral("INSERT INTO shop_categories (agentId, name) VALUES (1, '%1')")
                .arg(QString(30, QLatin1Char('x')))));
        QVERIFY(
            age("payment_accounts", "CHECK (length(code) <= 500)", "CHECK (length(code) <= 1000)"));
        const QString olderCategories = definitionOf(QStringLiteral("shop_categories"));
        const QStringList rows = everyRow();

        QVERIFY2(service.restartAfterKill(), qPrintable(service.error()));
        QCOMPARE(definitionOf(QStringLiteral("shop_categories")), olderCategories);
        QCOMPARE(everyRow(), rows);
        QVERIFY(definitionOf("payment_accounts").contains("CHECK (length(code) <= 500)"));
        QVERIFY2(service.log().contains(
                     QStringLiteral("table shop_categories keeps its older definition")),
                 qPrintable(service.log()));
        ServiceClient demo = demoLogin(service, QStringLiteral("demo01"));
        QCOMPARE(demo.callWithSession(QStringLiteral("getMallClassList"),
                                      {{"curr", 1}, {"limit", 10}, {"name", ""}})
                     .status(),
                 200);
    }
};

QTEST_GUILESS_MAIN(UpgradeTest)
#include "upgrade_test.moc"
