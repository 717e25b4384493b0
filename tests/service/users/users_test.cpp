// End users, single codes and online sessions as the service keeps them: the list filters
// (substrings with their wildcards taken literally, time and points comparisons, exact open
// counts), the checks every change repeats, the powers by part of an action and the scope.
// Figures come from the demo data (service/sql/demo.sql states them).

#include "service_harness.h"

#include <QJsonArray>
#include <QtTest>

using namespace servicetest;

namespace {

// Checks how the service lists and changes end users, single codes and online sessions for demo01.
// One client logs in once and serves all the tests; users() sends the list queries, and column()
// turns one field of the reply's rows into strings to compare, with an empty string for a key that
// a row lacks. The tests edit the shared database, through the service and by direct SQL on the
// agent's powers, so their order matters.
QStringList column(const Reply &reply, const QString &key)
{
    QStringList values;
    for (const QJsonValue &row : reply.data().toArray())
        values << row.toObject().value(key).toVariant().toString();
    return values;
}

} // namespace

class UsersServiceTest : public QObject
{
    Q_OBJECT

    ServiceUnderTest service;
    // Filled in initTestCase() once the service runs; declared after it, so it is destroyed first.
    std::unique_ptr<ServiceClient> agent;

    // Asks for a first page of 50, more than the 30 users of the widest filter, so that all
    // matches fit. filter is a copy: the two added keys do not reach the caller's object.
    Reply users(QJsonObject filter)
    {
        filter.insert(QStringLiteral("curr"), 1);
        filter.insert(QStringLiteral("limit"), 50);
        return agent->callWithSession(QStringLiteral("getAppUserList"), filter);
    }

  private slots:
    void initTestCase()
    {
        QVERIFY2(service.start(), qPrintable(service.error()));
        agent = std::make_unique<ServiceClient>(service);
        QVERIFY(agent->logIn(QStringLiteral("demo01"), service.demoPassword()));
    }

    // These counts hold for the demo data before the later tests edit it. User 3, for example,
    // ends with 77.5 points instead of 0 and would drop out of the 16 with less than 10.
    void userFiltersNarrowTheScope_data()
    {
        QTest::addColumn<QJsonObject>("filter");
        QTest::addColumn<int>("count");
        QTest::newRow("nothing: the agent and the agents below it") << QJsonObject{} << 30;
        // These values restrict nothing, hence the same 30 as without a filter. "Any group" has to
        // be -1 because 0 is a real group, the ordinary one used below.
        QTest::newRow("any of everything")
            << QJsonObject{{"appid", 0}, {"groupid", -1}, {"state", -1}, {"userName", ""}} << 30;
        QTest::newRow("software 2") << QJsonObject{{"appid", 2}} << 7;
        QTest::newRow("ordinary group of software 1")
            << QJsonObject{{"appid", 1}, {"groupid", 0}} << 11;
        QTest::newRow("locked") << QJsonObject{{"state", 1}} << 5;
        QTest::newRow("account part") << QJsonObject{{"userName", "min"}} << 4;
        // In an SQL LIKE pattern an unescaped % would match all 30 users, and an unescaped _ any
        // name of at least one character. Finding none shows that both are taken as plain
        // characters.
        QTest::newRow("a % is no wildcard") << QJsonObject{{"userName", "%"}} << 0;
        QTest::newRow("an _ is no wildcard") << QJsonObject{{"userName", "_"}} << 0;
        QTest::newRow("open exactly 3") << QJsonObject{{"open", "3"}} << 7;
        QTest::newRow("points more than 100")
            << QJsonObject{{"tallyType", 2}, {"tally", "100"}} << 3;
        QTest::newRow("points less than 10")
            << QJsonObject{{"tallyType", 1}, {"tally", "10"}} << 16;
        QTest::newRow("expired: before a far past moment")
            << QJsonObject{{"timeType", 1}, {"expireTime", "2000-01-01 00:00:00"}} << 0;
        // timeType 3 takes two bounds, expireTime as the lower and expireTimes as the upper.
        QTest::newRow("range over everything")
            << QJsonObject{{"timeType", 3},
                           {"expireTime", "2000-01-01 00:00:00"},
                           {"expireTimes", "2999-01-01 00:00:00"}}
            << 30;
        QTest::newRow("another agent's software") << QJsonObject{{"appid", 6}} << 0;
    }

    void userFiltersNarrowTheScope()
    {
        QFETCH(QJsonObject, filter);
        QFETCH(int, count);
        const Reply reply = users(filter);
        QCOMPARE(reply.status(), 200);
        QCOMPARE(reply.json.value(QStringLiteral("count")).toInt(), count);
        // Looks at the rows too, since a right count could still include a user of the other tree.
        QVERIFY(!column(reply, QStringLiteral("bossName")).contains(QStringLiteral("agentb01")));
    }

    void rowsCarryTheirCaptionsAndTexts()
    {
        const Reply reply = users({{"userName", "wumin25"}});
        const QJsonObject row = reply.data().toArray().first().toObject();
        QCOMPARE(row.value(QStringLiteral("state")).toString(), QStringLiteral("正常"));
        QCOMPARE(row.value(QStringLiteral("edit")).toString(), QStringLiteral("编辑"));
        QCOMPARE(row.value(QStringLiteral("dele")).toString(), QStringLiteral("更多"));
        QCOMPARE(row.value(QStringLiteral("tally")).toString(), QStringLiteral("0.00"));
        const Reply online = agent->callWithSession(
            QStringLiteral("getAppOnlineList"),
            {{"appid", 0}, {"type", 2}, {"userName", ""}, {"curr", 1}, {"limit", 10}});
        // Comparing with a list of two checks the number of sessions as well as their type. It
        // also protects first() below, which needs a non-empty list: QCOMPARE leaves the test on
        // failure.
        QCOMPARE(column(online, QStringLiteral("type")),
                 QStringList({QStringLiteral("单码用户"), QStringLiteral("单码用户")}));
        QCOMPARE(column(online, QStringLiteral("dele")).first(), QStringLiteral("下线"));
        QCOMPARE(column(online, QStringLiteral("edit")).first(), QString());
    }

    void changesRepeatTheFormsChecks_data()
    {
        QTest::addColumn<QJsonObject>("data");
        QTest::addColumn<QString>("message");
        // The base that each row alters in one field through with(), so that the message can be
        // put down to that field.
        const QJsonObject ok{{"appid", 2},   {"userid", 3}, {"state", 0},
                             {"tally", 1.5}, {"open", 2},   {"email", ""},
                             {"phone", ""},  {"qq", ""},    {"expireTime", "2030-01-01 00:00:00"},
                             {"remarks", ""}};
        auto with = [ok](const char *key, const QJsonValue &value) {
            QJsonObject changed = ok;
            changed.insert(QString::fromLatin1(key), value);
            return changed;
        };
        QTest::newRow("short email") << with("email", "a@b.c") << "请输入6-20位的用户邮箱.";
        QTest::newRow("no expiry") << with("expireTime", "") << "请输入用户过期时间.";
        QTest::newRow("expiry not a moment")
            << with("expireTime", "2030-13-01 00:00:00") << "请输入用户过期时间.";
        // The minus sign counts as a character: 1 + 8 digits = 9.
        QTest::newRow("nine-character points")
            << with("tally", -12345678) << "请输入1-8位的用户点数.";
        QTest::newRow("open past 9999") << with("open", 10000) << "请输入1-4位的多开数量.";
        // -1 is two characters long, so a length limit of 1-4 alone would not stop it.
        QTest::newRow("negative open") << with("open", -1) << "请输入1-4位的多开数量.";
        QTest::newRow("remark of 401 bytes")
            << with("remarks", QString(401, 'r')) << "请输入长度小于400的用户备注.";
        QTest::newRow("state 2") << with("state", 2) << "错误的用户状态.";
    }

    void changesRepeatTheFormsChecks()
    {
        QFETCH(QJsonObject, data);
        QFETCH(QString, message);
        // The next test edits the same user 3 and expects its points to be 0 still, so a refused
        // change that stored the 1.5 would show there.
        const Reply reply =
            agent->callWithSession(QStringLiteral("setAppUserInfo"), {{"data", data}});
        QCOMPARE(reply.status(), 1013);
        QCOMPARE(reply.msg(), message);
    }

    // Sends the same change twice, without and then with the renew power. Both get 200, but the
    // first saves qq and state and leaves points and expiry alone. The flag is switched in the
    // database while the agent stays logged in, so the result relies on the service reading powers
    // after the login as well.
    void withoutRenewPointsAndExpiryKeepTheirValues()
    {
        QVERIFY(service.execSql("UPDATE agents SET power_renew = 0 WHERE userName = 'demo01'"));
        const QJsonObject data{
            {"appid", 2},     {"userid", 3},      {"state", 1},
            {"tally", 77.5},  {"open", 4},        {"email", ""},
            {"phone", ""},    {"qq", "87654321"}, {"expireTime", "2031-02-03 04:05:06"},
            {"remarks", "改"}};
        QCOMPARE(
            agent->callWithSession(QStringLiteral("setAppUserInfo"), {{"data", data}}).status(),
            200);
        const Reply info = agent->callWithSession(QStringLiteral("getAppUserInfo"),
                                                  {{"appId", 2}, {"userId", 3}, {"type", 0}});
        const QJsonObject user = info.data().toObject();
        QCOMPARE(user.value(QStringLiteral("qq")).toString(), QStringLiteral("87654321"));
        QCOMPARE(user.value(QStringLiteral("state")).toInt(), 1);
        QCOMPARE(user.value(QStringLiteral("tally")).toDouble(), 0.0);
        QVERIFY(user.value(QStringLiteral("expireTime")).toString() != "2031-02-03 04:05:06");
        QVERIFY(service.execSql("UPDATE agents SET power_renew = 1 WHERE userName = 'demo01'"));
        QCOMPARE(
            agent->callWithSession(QStringLiteral("setAppUserInfo"), {{"data", data}}).status(),
            200);
        const QJsonObject renewed =
            agent
                ->callWithSession(QStringLiteral("getAppUserInfo"),
                                  {{"appId", 2}, {"userId", 3}, {"type", 0}})
                .data()
                .toObject();
        QCOMPARE(renewed.value(QStringLiteral("tally")).toDouble(), 77.5);
        QCOMPARE(renewed.value(QStringLiteral("expireTime")).toString(),
                 QStringLiteral("2031-02-03 04:05:06"));
    }

    // Type 0 depends on power_pwd and type 1 on power_pwds. With one on and the other off, a
    // service that mixed them up would fail; the last call repeats the refused request with only
    // the flag changed.
    void eachPasswordNeedsItsOwnPower()
    {
        QVERIFY(service.execSql(
            "UPDATE agents SET power_pwd = 1, power_pwds = 0 WHERE userName = 'demo01'"));
        auto change = [this](int type) {
            return agent->callWithSession(
                QStringLiteral("setAppUserPwd"),
                {{"data",
                  QJsonObject{{"appid", 2}, {"userid", 3}, {"type", type}, {"pwd", "abcdef"}}}});
        };
        QCOMPARE(change(0).status(), 200);
        QCOMPARE(change(1).status(), 1015);
        QVERIFY(service.execSql("UPDATE agents SET power_pwds = 1 WHERE userName = 'demo01'"));
        QCOMPARE(change(1).status(), 200);
    }

    void codesAndSessionsStayInScope()
    {
        // Code 3 (BM765B72744E0282E2) and session 9 (guohui60) belong to agentb01.
        QCOMPARE(agent
                     ->callWithSession(QStringLiteral("getAppCdkeyInfo"),
                                       {{"appId", 6}, {"cdkeyId", 3}, {"type", 1}})
                     .status(),
                 1014);
        // Code 3 begins with BM, so the filter alone would find it. A list leaves foreign codes
        // out, while asking for one by id, as above, gives 1014.
        const Reply codes = agent->callWithSession(
            QStringLiteral("getAppCdkeyList"),
            {{"appid", 0}, {"cdkey", "BM"}, {"groupid", -1}, {"cardsid", -1}, {"state", -1}});
        QCOMPARE(codes.json.value(QStringLiteral("count")).toInt(), 0);
        // A session ends only when id, software, user and token all match.
        const Reply wrongToken = agent->callWithSession(
            QStringLiteral("delAppOnlineList"),
            {{"data", QJsonArray{QJsonObject{
                          {"id", 1}, {"appId", 2}, {"user", "wumin25"}, {"token", "x"}}}}});
        QCOMPARE(wrongToken.status(), 1014);
        // Compares the message, not the status, because it names the refused field: 33 characters
        // are too many for the device data.
        const Reply device = agent->callWithSession(
            QStringLiteral("setAppCdkeyMac"),
            {{"data", QJsonObject{{"appid", 1}, {"cdkeyid", 7}, {"mac", QString(33, 'm')}}}});
        QCOMPARE(device.msg(), QStringLiteral("请输入长度小于32的设备数据."));
    }
};

QTEST_GUILESS_MAIN(UsersServiceTest)
#include "users_test.moc"
