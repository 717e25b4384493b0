// What the store keeps beside the rows so that scope checks, counts and deep pages do not read
// them all: the agent tree, the rows per owner and the transaction log's numbering. Each is
// compared with what the rows themselves say, after changes made through the service and
// straight in the database (as an import or the author's tools would).

#include "service_harness.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

using namespace servicetest;

class KeptTest : public QObject
{
    Q_OBJECT

    ServiceUnderTest service;

    QStringList rowsOf(const QString &sql) const { return service.rowsOf(sql); }

    // The closure table against a walk of the parent links.
    void verifyTree()
    {
        const QStringList kept = rowsOf(
            QStringLiteral("SELECT ancestor, descendant, depth FROM agent_tree ORDER BY 1, 2, 3"));
        const QStringList walked = rowsOf(QStringLiteral(
            "WITH RECURSIVE tree (a, d, depth) AS (SELECT id, id, 0 FROM agents UNION ALL "
            "SELECT tree.a, agents.id, tree.depth + 1 FROM agents JOIN tree ON agents.parentId = "
            "tree.d) SELECT a, d, depth FROM tree ORDER BY 1, 2, 3"));
        QCOMPARE(kept, walked);
    }

    // The kept counts against count(*) of the rows, per list and owner.
    void verifyCounts()
    {
        for (const char *list : {"cards", "end_users", "single_codes", "card_usage_log"}) {
            const QString table = QLatin1String(list);
            QCOMPARE(rowsOf(QStringLiteral("SELECT agentId, rows FROM agent_row_counts WHERE "
                                           "list = '%1' AND rows > 0 ORDER BY 1")
                                .arg(table)),
                     rowsOf(QStringLiteral("SELECT agentId, count(*) FROM %1 WHERE agentId IS "
                                           "NOT NULL GROUP BY agentId ORDER BY 1")
                                .arg(table)));
        }
    }

    static int countOf(ServiceClient &client, const QString &action, QJsonObject body = {})
    {
        body.insert(QStringLiteral("curr"), 1);
        body.insert(QStringLiteral("limit"), 10);
        return client.callWithSession(action, body).json.value(QStringLiteral("count")).toInt(-1);
    }

  private slots:
    void initTestCase() { QVERIFY2(service.start(), qPrintable(service.error())); }

    void treeFollowsEveryInsertAndMove()
    {
        verifyTree();
        ServiceClient demo = demoLogin(service, QStringLiteral("demo01"));
        const Reply added = demo.callWithSession(QStringLiteral("addAppAgentList"),
                                                 data({{"name", "新代理"},
                                                       {"userName", "treeagent1"},
                                                       {"pwd", "secret1"},
                                                       {"state", 0},
                                                       {"balance", 0},
                                                       {"qq", ""},
                                                       {"phone", ""},
                                                       {"remarks", ""}}));
        QCOMPARE(added.status(), 200);
        verifyTree();

        // demosub01 (id 2, with demosub0101 below it) moves into agentb01's tree (id 6): its
        // cards leave demo01's scope with it, and agentb01 can act on them.
        const int demoCards = countOf(demo, QStringLiteral("getAppCardList"));
        const int movedCards =
            rowsOf(QStringLiteral("SELECT count(*) FROM cards WHERE agentId IN (2, 5)"))
                .value(0)
                .toInt();
        QVERIFY(movedCards > 0);
        QVERIFY(service.execSql(QStringLiteral("UPDATE agents SET parentId = 6 WHERE id = 2")));
        verifyTree();
        QCOMPARE(countOf(demo, QStringLiteral("getAppCardList")), demoCards - movedCards);
        ServiceClient other = demoLogin(service, QStringLiteral("agentb01"));
        const QString card =
            rowsOf(QStringLiteral(
                       "SELECT id FROM cards WHERE agentId IN (2, 5) AND state = 0 LIMIT 1"))
                .value(0);
        const QJsonObject lock{{"cardid", card.toInt()}, {"type", 1}};
        QCOMPARE(demo.callWithSession(QStringLiteral("setAppCardList"), data(lock)).status(), 1014);
        QCOMPARE(other.callWithSession(QStringLiteral("setAppCardList"), data(lock)).status(), 200);

        // Below itself (its own grandchild) is refused and changes nothing; back home is fine.
        QVERIFY(!service.execSql(QStringLiteral("UPDATE agents SET parentId = 5 WHERE id = 2")));
        verifyTree();
        QVERIFY(service.execSql(QStringLiteral("UPDATE agents SET parentId = 1 WHERE id = 2")));
        verifyTree();
        QCOMPARE(countOf(demo, QStringLiteral("getAppCardList")), demoCards);
    }

    void countsFollowEveryChange()
    {
        verifyCounts();
        ServiceClient demo = demoLogin(service, QStringLiteral("demo01"));
        const int cards = countOf(demo, QStringLiteral("getAppCardList"));
        const int users = countOf(demo, QStringLiteral("getAppUserList"), {{"appid", 0}});
        const QString card =
            rowsOf(QStringLiteral("SELECT id FROM cards WHERE agentId = 1 LIMIT 1")).value(0);
        QCOMPARE(demo.callWithSession(QStringLiteral("delAppCardList"),
                                      {{"data", QJsonArray{QJsonObject{{"id", card.toInt()}}}}})
                     .status(),
                 200);
        QCOMPARE(countOf(demo, QStringLiteral("getAppCardList")), cards - 1);

        // Withdrawing software from demosub01 gives its subtree's users of it to the author.
        const int leaving = rowsOf(QStringLiteral("SELECT count(*) FROM end_users WHERE appId = 1 "
                                                  "AND agentId IN (2, 5)"))
                                .value(0)
                                .toInt();
        QVERIFY(leaving > 0);
        QCOMPARE(demo.callWithSession(QStringLiteral("setAppAgentEmpower"),
                                      data({{"agentid", 2}, {"appid", 1}, {"state", 0}}))
                     .status(),
                 200);
        QCOMPARE(countOf(demo, QStringLiteral("getAppUserList"), {{"appid", 0}}), users - leaving);
        // Straight in the database too: an owner changed, a row added.
        QVERIFY(service.execSql(
            QStringLiteral("UPDATE cards SET agentId = 6 WHERE id = (SELECT max(id) FROM cards "
                           "WHERE agentId = 1)")));
        verifyCounts();
        QCOMPARE(countOf(demo, QStringLiteral("getAppCardList")), cards - 2);
    }

    // A filtered list is counted apart from its page (through what its filters read): the count
    // is the number of rows it pages.
    void filteredCountsAreTheRowsPaged_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QJsonObject>("filter");
        QTest::newRow("cards of one app") << "getAppCardList" << QJsonObject{{"appid", 1}};
        QTest::newRow("locked cards") << "getAppCardList" << QJsonObject{{"state", 2}};
        QTest::newRow("cards of the ordinary group")
            << "getAppCardList" << QJsonObject{{"groupid", 0}, {"cardsid", -1}};
        QTest::newRow("cards by key") << "getAppCardList" << QJsonObject{{"cdkey", "A"}};
        QTest::newRow("users of one app") << "getAppUserList" << QJsonObject{{"appid", 1}};
        QTest::newRow("locked users")
            << "getAppUserList" << QJsonObject{{"appid", 0}, {"state", 1}};
        QTest::newRow("codes of a group")
            << "getAppCdkeyList" << QJsonObject{{"appid", 0}, {"groupid", 0}};
    }
    void filteredCountsAreTheRowsPaged()
    {
        QFETCH(QString, action);
        QFETCH(QJsonObject, filter);
        ServiceClient demo = demoLogin(service, QStringLiteral("demo01"));
        filter.insert(QStringLiteral("curr"), 1);
        filter.insert(QStringLiteral("limit"), 100);
        const Reply reply = demo.callWithSession(action, filter);
        QCOMPARE(reply.status(), 200);
        const int rows = int(reply.data().toArray().size());
        QVERIFY(rows > 0 && rows < 100);
        QCOMPARE(reply.json.value(QStringLiteral("count")).toInt(), rows);
    }

    // Pages of a long log, deep ones included, are those of a plain OFFSET over the rows, also
    // after a transaction in the middle is gone.
    void deepLogPagesMatchTheRows()
    {
        QVERIFY(service.execSql(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2500) "
            "INSERT INTO charge_log (agentId, lastPrice, price, backPrice, remarks) "
            "SELECT 3, i, 1, i + 1, 'row ' || i FROM n;")));
        ServiceClient sub = demoLogin(service, QStringLiteral("demosub02")); // id 3
        auto pageIds = [&](int page) {
            const Reply reply = sub.callWithSession(QStringLiteral("getChargeLog"),
                                                    {{"curr", page}, {"limit", 10}});
            QStringList ids;
            for (const QJsonValue &row : reply.data().toArray())
                ids << QString::number(row.toObject().value(QStringLiteral("id")).toInteger());
            return std::make_pair(reply.json.value(QStringLiteral("count")).toInt(), ids);
        };
        auto expected = [&](int page) {
            return rowsOf(QStringLiteral("SELECT id FROM charge_log WHERE agentId = 3 ORDER BY id "
                                         "DESC LIMIT 10 OFFSET %1")
                              .arg((page - 1) * 10));
        };
        const int total =
            rowsOf(QStringLiteral("SELECT count(*) FROM charge_log WHERE agentId = 3"))
                .value(0)
                .toInt();
        const int lastPage = (total + 9) / 10;
        for (int page : {1, 2, 137, lastPage - 1, lastPage, lastPage + 1}) {
            const auto [count, ids] = pageIds(page);
            QCOMPARE(count, total);
            QCOMPARE(ids, expected(page));
        }
        QVERIFY(service.execSql(QStringLiteral(
            "DELETE FROM charge_log WHERE id = (SELECT id FROM charge_log WHERE agentId = 3 "
            "ORDER BY id LIMIT 1 OFFSET 1000)")));
        for (int page : {1, 100, 151, lastPage}) {
            const auto [count, ids] = pageIds(page);
            QCOMPARE(count, total - 1);
            QCOMPARE(ids, expected(page));
        }
    }

    // A store written before these were kept (the tables empty, the old recursive view there)
    // gets them on its next start.
    void anOlderStoreIsFilledInOnStart()
    {
        QVERIFY(service.execSql(QStringLiteral(
            "DELETE FROM agent_tree; DELETE FROM agent_row_counts; DELETE FROM charge_log_numbers; "
            "CREATE VIEW agent_scope (ancestorId, agentId, depth) AS SELECT id, id, 0 FROM "
            "agents;")));
        QVERIFY2(service.restartAfterKill(), qPrintable(service.error()));
        verifyTree();
        verifyCounts();
        QCOMPARE(
            rowsOf(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'agent_scope'")),
            QStringList{QStringLiteral("0")});
        ServiceClient demo = demoLogin(service, QStringLiteral("demo01"));
        const Reply log =
            demo.callWithSession(QStringLiteral("getChargeLog"), {{"curr", 3}, {"limit", 10}});
        QCOMPARE(log.json.value(QStringLiteral("count")).toInt(), 23);
        QCOMPARE(log.data().toArray().size(), 3);
    }
};

QTEST_GUILESS_MAIN(KeptTest)
#include "kept_test.moc"
