// Card keys as the service keeps them: each agent sees and changes the cards of its own tree
// only, a refusal changes nothing, and the batch query tells the states apart.
// Figures come from the demo data (service/sql/demo.sql states them).

#include "service_harness.h"

#include <QJsonArray>
#include <QtTest>

using namespace servicetest;

namespace {

// Queries card lists, batch states, choices and usage logs as different agents and compares them
// with fixed figures. Each test logs in through as(), starts from the neutral filter of
// quickList() and changes the fields it is about. The lock, refund and delete calls made here are
// all expected to be refused, so the shared service keeps its demo data and the counts hold in any
// order. A test that really changes a card would upset those counts.
const QString kUnused = QStringLiteral("5684188ECCF9B25ECF5C1D2DEE3F0731");
const QString kUsed = QStringLiteral("DE9D3381D00DFB85599069F1730C37B9");
const QString kLocked = QStringLiteral("045995CF35D26A7884A1E5C046DCC834");
// Belongs to agentb01's tree. demo01 gets it reported as an unknown key, not as a foreign one.
const QString kForeign = QStringLiteral("982F592C05E7A1FD5417E53719F52E9B");

// A filter that excludes nothing: appid 0, the empty strings and the -1 values each stand for no
// restriction. Callers copy it and set single fields. The page holds 10 rows, so totals must be
// read from the reply's count and not from the number of rows.
QJsonObject quickList()
{
    return {{"appid", 0},  {"cdkey", ""}, {"groupid", -1}, {"cardsid", -1},
            {"state", -1}, {"curr", 1},   {"limit", 10}};
}

} // namespace

// The service member is started once in initTestCase and serves all the tests below, while clients
// are created per test and carry their own login.
class CardsTest : public QObject
{
    Q_OBJECT

    ServiceUnderTest service;

    // A failed login leaves a warning with the agent's name in the output, which explains the
    // status mismatch that follows in the test.
    ServiceClient as(const QString &agent)
    {
        ServiceClient client(service);
        if (!client.logIn(agent, service.demoPassword()))
            qWarning("login of %s failed", qPrintable(agent));
        return client;
    }

    // The id of a card by its key, through the list as its owner's tree sees it.
    qint64 idOf(ServiceClient &client, const QString &cdkey)
    {
        QJsonObject body = quickList();
        body["cdkey"] = cdkey;
        const Reply reply = client.callWithSession("getAppCardList", body);
        // For an unknown key the array is empty, at(0) yields an undefined value and the result
        // ends up as 0. Callers can take 0 as not found. toInteger() keeps the full 64 bits of the
        // id.
        return reply.data().toArray().at(0).toObject().value("id").toInteger();
    }

  private slots:
    void initTestCase() { QVERIFY2(service.start(), qPrintable(service.error())); }

    // State 2 selects locked cards and 0 those that are not. The two figures for demo01 add up to
    // its total, 5 + 97 = 102.
    void listsTheCardsOfTheAgentsTree_data()
    {
        QTest::addColumn<QString>("agent");
        QTest::addColumn<QJsonObject>("filter");
        QTest::addColumn<int>("count");
        const QJsonObject all = quickList();
        QJsonObject locked = all, normal = all, key = all, lowerKey = all, wildcard = all;
        locked["state"] = 2;
        normal["state"] = 0;
        // The first eight characters of kUnused, enough to single out one card.
        key["cdkey"] = "5684188E";
        lowerKey["cdkey"] = "5684188e";
        // In an SQL LIKE pattern a bare % matches everything. Passed on without escaping, it would
        // return all 102 cards instead of none.
        wildcard["cdkey"] = "%";
        QTest::newRow("demo01 and its sub-agents") << "demo01" << all << 102;
        QTest::newRow("another tree") << "agentb01" << all << 27;
        QTest::newRow("locked") << "demo01" << locked << 5;
        QTest::newRow("not locked") << "demo01" << normal << 97;
        QTest::newRow("a piece of a key") << "demo01" << key << 1;
        // Substrings match as in every list: ASCII letters in either case, wildcards literally.
        QTest::newRow("a piece in lower case") << "demo01" << lowerKey << 1;
        QTest::newRow("a % is no wildcard") << "demo01" << wildcard << 0;
    }

    void listsTheCardsOfTheAgentsTree()
    {
        QFETCH(QString, agent);
        QFETCH(QJsonObject, filter);
        QFETCH(int, count);
        ServiceClient client = as(agent);
        const Reply reply = client.callWithSession("getAppCardList", filter);
        QCOMPARE(reply.status(), 200);
        // The count covers all matches, such as 102, while the loop below sees the rows of the
        // first page.
        QCOMPARE(reply.json.value("count").toInt(), count);
        for (const QJsonValue &row : reply.data().toArray()) {
            const QJsonObject o = row.toObject();
            if (filter.value("appid").toInt() != 0)
                QCOMPARE(o.value("appId").toInt(), filter.value("appid").toInt());
            // The edit field names the action on offer, so a locked card must offer unlocking.
            if (filter.value("state").toInt() == 2)
                QCOMPARE(o.value("edit").toString(), QString("解锁"));
        }
    }

    // Each row spoils one part of an otherwise valid query: a date that is no date, a points value
    // that is no number, and a state other than the -1, 0 and 2 used above.
    void unreadableTimesAndPointsAreRefused_data()
    {
        QTest::addColumn<QJsonObject>("filter");
        QJsonObject time = quickList(), tally = quickList(), state = quickList();
        time["timeType"] = 1;
        time["createdTime"] = "yesterday";
        tally["tallyType"] = 2;
        tally["tally"] = "many";
        state["state"] = 1;
        QTest::newRow("time") << time;
        QTest::newRow("points") << tally;
        QTest::newRow("state 1") << state;
    }

    // A bad filter must be refused, not ignored. Ignoring it would answer 200 with the whole list,
    // and the user would take that for the filtered result.
    void unreadableTimesAndPointsAreRefused()
    {
        QFETCH(QJsonObject, filter);
        ServiceClient client = as("demo01");
        QCOMPARE(client.callWithSession("getAppCardList", filter).status(), 1013);
    }

    void anotherTreesCardIsUnknownAndStaysAsItWas()
    {
        ServiceClient owner = as("agentb01");
        // demo01 cannot see this card, so its id has to be looked up through the owner's login.
        const qint64 foreign = idOf(owner, kForeign);
        // An id of 0 would be refused as well, and the checks below would then prove nothing about
        // foreign cards.
        QVERIFY(foreign > 0);
        ServiceClient client = as("demo01");
        // Lock, refund and delete are tried in turn, and each has to answer 1014 as if the card
        // did not exist.
        QCOMPARE(client
                     .callWithSession("setAppCardList",
                                      {{"data", QJsonObject{{"cardid", foreign}, {"type", 1}}}})
                     .status(),
                 1014);
        QCOMPARE(
            client.callWithSession("outAppCardList", {{"data", QJsonObject{{"cardid", foreign}}}})
                .status(),
            1014);
        QCOMPARE(client
                     .callWithSession("delAppCardList",
                                      {{"data", QJsonArray{QJsonObject{{"id", foreign}}}}})
                     .status(),
                 1014);
        // The owner still finds the card under the same id, so neither the refund nor the delete
        // removed it. The count of locked cards afterwards covers the lock.
        QCOMPARE(idOf(owner, kForeign), foreign);
        QJsonObject body = quickList();
        body["state"] = 2;
        QCOMPARE(owner.callWithSession("getAppCardList", body).json.value("count").toInt(), 1);
    }

    void refundNeedsThePowerAndAnUnusedCard()
    {
        ServiceClient client = as("demo01");
        const qint64 used = idOf(client, kUsed);
        const Reply refused =
            client.callWithSession("outAppCardList", {{"data", QJsonObject{{"cardid", used}}}});
        // 1013 and not 1015: demo01 has the power to refund, and it is the used card that stands
        // in the way.
        QCOMPARE(refused.status(), 1013);
        QCOMPARE(idOf(client, kUsed), used);
        // demosub02 holds the refund power; demosub01 does not.
        ServiceClient without = as("demosub01");
        QCOMPARE(without.callWithSession("outAppCardList", {{"data", QJsonObject{{"cardid", 1}}}})
                     .status(),
                 1015);
    }

    void batchTellsTheStatesInInputOrder()
    {
        ServiceClient client = as("demo01");
        // Six entries: a JSON null among them, which must be skipped, and the used key twice,
        // which must be reported twice.
        const QJsonArray info{QJsonObject{{"cdkey", kLocked}}, QJsonValue(),
                              QJsonObject{{"cdkey", kUnused}}, QJsonObject{{"cdkey", kForeign}},
                              QJsonObject{{"cdkey", kUsed}},   QJsonObject{{"cdkey", kUsed}}};
        const Reply reply = client.callWithSession(
            "getAppCardBatch", {{"data", QJsonObject{{"appid", 1}, {"type", 0}, {"info", info}}}});
        QCOMPARE(reply.status(), 200);
        const QJsonObject data = reply.data().toObject();
        // The default of -1 keeps a missing type from passing as 0.
        QCOMPARE(data.value("type").toInt(-1), 0);
        QCOMPARE(data.value("not").toString(), kUnused);
        QCOMPARE(data.value("use").toString(), kUsed + "\r\n" + kUsed);
        QCOMPARE(data.value("lock").toString(), kLocked);
        // Must equal the foreign key alone, so the skipped JSON null leaves no empty line here
        // either.
        QCOMPARE(data.value("null").toString(), kForeign);

        // The same keys under another software are unknown.
        const Reply other = client.callWithSession(
            "getAppCardBatch", {{"data", QJsonObject{{"appid", 2}, {"type", 0}, {"info", info}}}});
        QCOMPARE(other.data().toObject().value("not").toString(), QString());
        // Six entries less the JSON null leave five keys, with the repeated one counted twice. All
        // of them turn up as unknown for app 2.
        QCOMPARE(other.data().toObject().value("null").toString().split("\r\n").size(), 5);
    }

    // Three requests that differ from a valid one in a single point: the type, the number of keys,
    // and the absent key list.
    void batchRefusesOtherTypesAndTooManyKeys()
    {
        ServiceClient client = as("demo01");
        QJsonArray many;
        // The same known key 501 times, so the number of entries is the reason for the refusal.
        for (int i = 0; i < 501; ++i)
            many.append(QJsonObject{{"cdkey", kUnused}});
        const QJsonArray one{QJsonObject{{"cdkey", kUnused}}};
        QCOMPARE(
            client
                .callWithSession("getAppCardBatch",
                                 {{"data", QJsonObject{{"appid", 1}, {"type", 1}, {"info", one}}}})
                .status(),
            1013);
        QCOMPARE(
            client
                .callWithSession("getAppCardBatch",
                                 {{"data", QJsonObject{{"appid", 1}, {"type", 0}, {"info", many}}}})
                .status(),
            1013);
        QCOMPARE(client
                     .callWithSession("getAppCardBatch",
                                      {{"data", QJsonObject{{"appid", 1}, {"type", 0}}}})
                     .status(),
                 1013);
    }

    void choicesOfAnAuthorisedSoftwareOnly()
    {
        ServiceClient client = as("demo01");
        // Joins the names with a bar, so one comparison checks the names, their order and their
        // number. An app without any choices gives an empty string.
        auto names = [&client](const char *action, int app) {
            QStringList got;
            for (const QJsonValue &v :
                 client.callWithSession(action, {{"appid", app}}).data().toArray())
                got << v.toObject().value("name").toString();
            return got.join('|');
        };
        QCOMPARE(names("getAppUserGroupInfo", 1), QString("VIP会员|企业版"));
        QCOMPARE(names("getAppCardss", 2), QString("月卡|年卡|500点卡"));
        QCOMPARE(names("getAppUserGroupInfo", 6), QString()); // agentb01's software
        QCOMPARE(names("getAppCardss", 5), QString());        // withdrawn
    }

    void usageLogOfTheTree()
    {
        ServiceClient client = as("demo01");
        const Reply all = client.callWithSession("getAppCardLog", {{"appid", 0},
                                                                   {"cdkey", ""},
                                                                   {"userName", ""},
                                                                   {"cardsid", -1},
                                                                   {"curr", 1},
                                                                   {"limit", 10}});
        QCOMPARE(all.json.value("count").toInt(), 49);
        // A well-formed time range in which nothing happened is a valid question: the answer is
        // 200 with a count of 0, unlike the unreadable times above.
        const Reply range =
            client.callWithSession("getAppCardLog", {{"appid", 0},
                                                     {"cardsid", -1},
                                                     {"cdkey", ""},
                                                     {"userName", ""},
                                                     {"lifeType", 4},
                                                     {"lifeTime", "2000-01-01 00:00:00"},
                                                     {"lifeTimes", "2001-01-01 00:00:00"},
                                                     {"remarks", ""},
                                                     {"curr", 1},
                                                     {"limit", 10}});
        QCOMPARE(range.status(), 200);
        QCOMPARE(range.json.value("count").toInt(), 0);
        ServiceClient other = as("agentb01");
        // kUsed has been used, but in demo01's tree. Asking for the exact key must not reveal its
        // usage to another tree.
        const Reply theirs = other.callWithSession(
            "getAppCardLog", {{"appid", 0}, {"cdkey", kUsed}, {"userName", ""}, {"cardsid", -1}});
        QCOMPARE(theirs.json.value("count").toInt(), 0);
    }
};

// Starts a QCoreApplication without any GUI, so the test needs no display.
QTEST_GUILESS_MAIN(CardsTest)
#include "cards_test.moc"
