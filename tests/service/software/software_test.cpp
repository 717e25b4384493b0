// The software an agent sells, as its choosers receive it: only the apps it is authorised for
// (a withdrawn authorisation is gone), whatever the tree around it holds.
// Figures come from the demo data (service/sql/demo.sql states them).

#include "service_harness.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

using namespace servicetest;

// Starts one service for the whole class and checks what agents get from it: apps, card types and
// messages within their reach, and card creation with its charge. Most tests take an agent and the
// expected result from a data row, log in with a client of their own and compare status and
// content. QtTest runs the slots in the order of declaration against the shared service, so the
// successful creation, which lowers demosub01's balance, comes after the refused ones.
class SoftwareTest : public QObject
{
    Q_OBJECT

  private:
    ServiceUnderTest service;

  private slots:
    void initTestCase() { QVERIFY2(service.start(), qPrintable(service.error())); }

    // The expected text is "id name" pairs joined by "|" in the order of the reply, so a changed
    // order fails as well as a missing or extra app.
    void appGroupListsTheAuthorisedApps_data()
    {
        QTest::addColumn<QString>("agent");
        QTest::addColumn<QString>("apps");
        QTest::newRow("top-level, app 5 withdrawn")
            << "demo01"
            << "1 云端记账助手|2 极速文件传输|3 智能客服机器人|4 短视频批量剪辑";
        QTest::newRow("sub-agent, app 3 withdrawn") << "demosub01"
                                                    << "1 云端记账助手|2 极速文件传输";
        QTest::newRow("another tree") << "agentb01"
                                      << "4 短视频批量剪辑|6 网课签到助手";
    }

    void appGroupListsTheAuthorisedApps()
    {
        QFETCH(QString, agent);
        QFETCH(QString, apps);
        ServiceClient client(service);
        QVERIFY(client.logIn(agent, service.demoPassword()));
        const Reply reply = client.callWithSession(QStringLiteral("getAppGroup"), {});
        QCOMPARE(reply.status(), 200);
        QStringList got;
        for (const QJsonValue &app : reply.data().toArray()) {
            const QJsonObject o = app.toObject();
            // QJsonValue has one type for numbers, so isDouble() holds for integers too. An id
            // sent as text stops here; toInteger() below would quietly turn it into 0.
            QVERIFY2(o.value(QStringLiteral("id")).isDouble(), "ids are JSON integers");
            got << QStringLiteral("%1 %2")
                       .arg(o.value(QStringLiteral("id")).toInteger())
                       .arg(o.value(QStringLiteral("name")).toString());
        }
        QCOMPARE(got.join(QLatin1Char('|')), apps);
    }

    // Asking for an app the agent may not sell is no error: the test body demands status 200 for
    // each row, so an empty string stands for an empty list in a normal reply.
    void cardTypesAreWhatTheAgentMaySell_data()
    {
        QTest::addColumn<QString>("agent");
        QTest::addColumn<int>("app");
        QTest::addColumn<QString>("types");
        QTest::newRow("top-level: every type on sale")
            << "demo01" << 1 << "天卡|周卡|月卡|季卡|年卡|VIP月卡";
        QTest::newRow("sub-agent: those its parent shows")
            << "demosub01" << 1 << "天卡|周卡|月卡|季卡|VIP月卡";
        QTest::newRow("withdrawn software") << "demosub01" << 3 << "";
        QTest::newRow("software of another tree") << "agentb01" << 1 << "";
    }

    void cardTypesAreWhatTheAgentMaySell()
    {
        QFETCH(QString, agent);
        QFETCH(int, app);
        QFETCH(QString, types);
        ServiceClient client(service);
        QVERIFY(client.logIn(agent, service.demoPassword()));
        const Reply reply = client.callWithSession(QStringLiteral("getAppCards"), {{"appid", app}});
        QCOMPARE(reply.status(), 200);
        QStringList got;
        for (const QJsonValue &type : reply.data().toArray())
            got << type.toObject().value(QStringLiteral("name")).toString();
        QCOMPARE(got.join(QLatin1Char('|')), types);
    }

    // Each row aims at one reason for refusal. Here 1013 answers a bad field or too little
    // balance, 1007 a count of the wrong JSON type, and 1014 a card type the agent cannot use with
    // that app.
    void aRefusedCreationChangesNothing_data()
    {
        QTest::addColumn<QString>("agent");
        QTest::addColumn<QJsonObject>("data"); // the body's "data"
        QTest::addColumn<int>("status");
        // count is a QJsonValue so that a row can pass the number 1 or the text "1"; an int
        // parameter could not carry the wrong type.
        const auto data = [](int app, int cards, const QString &head, const QJsonValue &count,
                             const QString &remarks) {
            return QJsonObject{{"appid", app},
                               {"cardsid", cards},
                               {"head", head},
                               {"count", count},
                               {"remarks", remarks}};
        };
        QTest::newRow("no card type") << "demo01" << data(1, 0, "", 1, "") << 1013;
        QTest::newRow("Chinese prefix") << "demo01" << data(1, 1, "中", 1, "") << 1013;
        QTest::newRow("prefix of five") << "demo01" << data(1, 1, "ABCDE", 1, "") << 1013;
        QTest::newRow("count 101") << "demo01" << data(1, 1, "", 101, "") << 1013;
        QTest::newRow("count as text") << "demo01" << data(1, 1, "", "1", "") << 1007;
        // U+5361 takes two bytes in GBK, so 200 * 2 + 1 = 401, the figure in the row's name; in
        // UTF-8 it would be 601. The text has just 201 characters, so a limit of 400 characters
        // would let it through.
        QTest::newRow("remark of 401 bytes")
            << "demo01" << data(1, 1, "", 1, QString(200, QChar(0x5361)) + "r") << 1013;
        QTest::newRow("type of another app") << "demo01" << data(2, 1, "", 1, "") << 1014;
        QTest::newRow("type hidden from the sub-agent")
            << "demosub01" << data(1, 5, "", 1, "") << 1014;
        // 100 is one below the refused 101, so the balance and not the count has to stop this row,
        // though the status is the same 1013.
        QTest::newRow("short balance") << "demosub02" << data(1, 1, "", 100, "") << 1013;
    }

    void aRefusedCreationChangesNothing()
    {
        QFETCH(QString, agent);
        QFETCH(QJsonObject, data);
        QFETCH(int, status);
        ServiceClient client(service);
        QVERIFY(client.logIn(agent, service.demoPassword()));
        // Packs the balance and the numbers of charge entries and creation records into one
        // string, asked anew on each call. One comparison then shows a charge without a record as
        // well as the reverse.
        const auto figures = [&] {
            const QJsonObject page{{"appid", 0}, {"curr", 1}, {"limit", 10}};
            return QStringLiteral("%1 %2 %3")
                .arg(client.callWithSession("getHomeInfo", {})
                         .data()
                         .toObject()
                         .value("balance")
                         .toDouble())
                .arg(client.callWithSession("getChargeLog", page).json.value("count").toInt())
                .arg(client.callWithSession("getAppCardAdd", page).json.value("count").toInt());
        };
        const QString before = figures();
        const Reply reply = client.callWithSession("addAppCard", {{"data", data}});
        QCOMPARE(reply.status(), status);
        QVERIFY(!reply.msg().isEmpty());
        QCOMPARE(figures(), before);
    }

    // Follows one creation through the returned keys, the balance, the charge log and the creation
    // record. Five cards at 8.00 make 40.00, which the log shows as -40.00 and the record as
    // 40.00.
    void aCreationChargesAndRecordsInOneGo()
    {
        ServiceClient client(service);
        QVERIFY(client.logIn("demosub01", service.demoPassword())); // pays 8.00 per "周卡"
        const QJsonObject page{{"appid", 0}, {"curr", 1}, {"limit", 10}};
        const double before =
            client.callWithSession("getHomeInfo", {}).data().toObject().value("balance").toDouble();
        const Reply reply =
            client.callWithSession("addAppCard", {{"data", QJsonObject{{"appid", 1},
                                                                       {"cardsid", 2},
                                                                       {"head", "W7"},
                                                                       {"count", 5},
                                                                       {"remarks", "批次"}}}});
        QCOMPARE(reply.status(), 200);
        QVERIFY(reply.data().isString());
        // The keys come with a newline between them and none at the end: a trailing one would make
        // split() return a sixth, empty entry.
        const QStringList keys = reply.data().toString().split('\n');
        QCOMPARE(keys.size(), 5);
        QCOMPARE(QSet<QString>(keys.begin(), keys.end()).size(), 5);
        for (const QString &key : keys)
            QVERIFY2(QRegularExpression("^W7[A-Z0-9]{32}$").match(key).hasMatch(), qPrintable(key));
        QCOMPARE(
            client.callWithSession("getHomeInfo", {}).data().toObject().value("balance").toDouble(),
            before - 40.0);
        // Takes the single entry asked for as this creation's, which relies on the newest coming
        // first. On an empty list at(0) gives an undefined value, and the comparisons below fail
        // without a crash.
        const QJsonObject log = client.callWithSession("getChargeLog", {{"curr", 1}, {"limit", 1}})
                                    .data()
                                    .toArray()
                                    .at(0)
                                    .toObject();
        QCOMPARE(log.value("price").toString(), QString("-40.00"));
        QCOMPARE(log.value("backPrice").toString(), QString::number(before - 40.0, 'f', 2));
        const QJsonObject record =
            client.callWithSession("getAppCardAdd", page).data().toArray().at(0).toObject();
        QCOMPARE(record.value("count").toInt(), 5);
        QCOMPARE(record.value("total").toString(), QString("40.00"));
        // The record's id leads back to the keys, which must match the creation's reply exactly,
        // their order included.
        const Reply info =
            client.callWithSession("getAppCardInfo", {{"id", record.value("id").toInteger()}});
        QCOMPARE(info.data().toString(), reply.data().toString());

        // Another agent does not see the record.
        ServiceClient other(service);
        QVERIFY(other.logIn("agentb01", service.demoPassword()));
        // The id exists, as demosub01 has just read it, so the 1014 comes from the scope.
        QCOMPARE(other.callWithSession("getAppCardInfo", {{"id", record.value("id").toInteger()}})
                     .status(),
                 1014);
    }

    // The request is the same for each row, so the different counts come from the login alone.
    void messagesAreThoseOfTheScope_data()
    {
        QTest::addColumn<QString>("agent");
        QTest::addColumn<int>("count");
        QTest::newRow("with the sub-agent's") << "demo01" << 8;
        QTest::newRow("a sub-agent's own") << "demosub01" << 1;
        QTest::newRow("another tree") << "agentb01" << 2;
    }

    void messagesAreThoseOfTheScope()
    {
        QFETCH(QString, agent);
        QFETCH(int, count);
        ServiceClient client(service);
        QVERIFY(client.logIn(agent, service.demoPassword()));
        const Reply reply =
            client.callWithSession("getAppMessageList", {{"appid", 0}, {"curr", 1}, {"limit", 10}});
        QCOMPARE(reply.status(), 200);
        QCOMPARE(reply.json.value("count").toInt(), count);
    }
};

QTEST_GUILESS_MAIN(SoftwareTest)
#include "software_test.moc"
