// The service's money and power rules against a careless or hostile agent: a granter offers only
// the card types it sells and never below what it pays, powers hold only while every agent above
// holds them too, managing sub-agents needs the power "agent", numbers are read strictly and no
// request, however malformed its values, makes the service fail (status 500).
// Figures come from the demo data (service/sql/demo.sql): demosub01 (id 2) sells app 1 types
// 1, 2, 3, 4 and 6 (type 1 at 1.60; type 5, 年卡 at 280.00, is hidden from it) and manages
// demosub0101 (id 5).

#include "service_harness.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

using namespace servicetest;

namespace {

// Sends requests to one started service as three agents of a chain, demo01 above demosub01 above
// demosub0101, and checks the status, the message or the balance afterwards. States that a request
// would be refused for are written straight into the database with execSql, and the service is
// then asked about them. Service and database are shared by the whole class and Qt Test runs the
// slots in the order of declaration, so what one test stores is still there for the next; the last
// slot reads the log the others have filled.
constexpr int kBadBody = 1007;
constexpr int kInvalid = 1013;
constexpr int kNotAllowed = 1015;

// Builds the body with which demosub01 sets what agent 5 pays for a card type of app 1. Price and
// state are QJsonValue, not numbers, so that a case can send the text "nan" or the boolean true
// unconverted.
QJsonObject cardPrice(int cardsId, const QJsonValue &price, const QJsonValue &state)
{
    return data(
        {{"agentid", 5}, {"appid", 1}, {"cardsid", cardsId}, {"price", price}, {"state", state}});
}

// The keys match the power_ columns that kRestoreSub01 writes back. A power added here but not
// there would stay cleared on agent 2 after the test that takes its powers away.
QJsonObject allPowers(int flag)
{
    QJsonObject power;
    for (const char *key : {"agent", "msg", "userData", "mac", "pwd", "pwds", "online", "renew",
                            "userDel", "outCard"})
        power.insert(key, flag);
    return power;
}

// demosub01's powers as the demo data has them.
const char *const kRestoreSub01 =
    "UPDATE agents SET power_agent = 1, power_msg = 1, power_userData = 1, power_mac = 1, "
    "power_pwd = 1, power_pwds = 0, power_online = 1, power_renew = 0, power_userDel = 0, "
    "power_outCard = 0 WHERE id = 2";

} // namespace

class RulesTest : public QObject
{
    Q_OBJECT

    ServiceUnderTest service;

    ServiceClient loggedIn(const QString &user) { return demoLogin(service, user); }

    // Asks the service which card types of app 1 it offers the logged-in agent. A reply whose data
    // is not an array gives an empty list, so a check that a type is absent proves something only
    // beside one that another type is present.
    static QList<int> offeredTypes(ServiceClient &client)
    {
        QList<int> ids;
        for (const QJsonValue &type :
             client.callWithSession("getAppCards", {{"appid", 1}}).data().toArray())
            ids << type.toObject().value("id").toInt();
        return ids;
    }

  private slots:
    void initTestCase() { QVERIFY2(service.start(), qPrintable(service.error())); }

    void aGranterOffersOnlyTheTypesItSells()
    {
        ServiceClient sub = loggedIn("demosub01");
        const Reply hidden = sub.callWithSession("setAppAgentCardsPrice", cardPrice(5, 280, 1));
        QCOMPARE(hidden.status(), kInvalid);
        QVERIFY(!hidden.msg().isEmpty());
        // Hiding a type it does not sell passes on nothing.
        QCOMPARE(sub.callWithSession("setAppAgentCardsPrice", cardPrice(5, 0, 0)).status(), 200);

        // An offer stored earlier is void while the granter cannot sell the type itself.
        QVERIFY(service.execSql("INSERT OR REPLACE INTO agent_card_prices (agentId, cardsId, "
                                "price, state) VALUES (5, 5, 280.00, 1)"));
        // With 1000 on the account the 280.00 of the stored offer could be paid, so the refusal
        // below cannot come from a short balance.
        QVERIFY(service.execSql("UPDATE agents SET balance = 1000 WHERE id = 5"));
        ServiceClient shop = loggedIn("demosub0101");
        QVERIFY(!offeredTypes(shop).contains(5));
        // Shows that the list was really read: an empty one would pass the check above too.
        QVERIFY(offeredTypes(shop).contains(1));
        const Reply bought = shop.callWithSession(
            "addAppCard",
            data({{"appid", 1}, {"cardsid", 5}, {"head", ""}, {"count", 1}, {"remarks", ""}}));
        QCOMPARE(bought.status(), 1014);
        QCOMPARE(balanceOf(shop), 1000.0);
    }

    // The lower bound is demosub01's own 1.60 and includes it: 1.59 is refused, 1.6 accepted. It
    // applies to offers that are shown; with state 0 even a price of 0 is accepted.
    void aSubAgentsPriceIsNeverBelowTheGranters_data()
    {
        QTest::addColumn<QJsonValue>("price");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("status");
        // Card type 1: sale price 2.00, demosub01 pays 1.60.
        QTest::newRow("one cent") << QJsonValue(0.01) << 1 << kInvalid;
        QTest::newRow("zero and shown") << QJsonValue(0) << 1 << kInvalid;
        QTest::newRow("a cent below") << QJsonValue(1.59) << 1 << kInvalid;
        QTest::newRow("the granter's price") << QJsonValue(1.6) << 1 << 200;
        QTest::newRow("the sale price") << QJsonValue(2) << 1 << 200;
        QTest::newRow("zero and hidden") << QJsonValue(0) << 0 << 200;
    }

    void aSubAgentsPriceIsNeverBelowTheGranters()
    {
        QFETCH(QJsonValue, price);
        QFETCH(int, state);
        QFETCH(int, status);
        ServiceClient sub = loggedIn("demosub01");
        const Reply reply =
            sub.callWithSession("setAppAgentCardsPrice", cardPrice(1, price, state));
        QCOMPARE(reply.status(), status);
        if (status != 200)
            QVERIFY(reply.msg().contains("1.60"));
    }

    void aPriceStoredBelowTheGrantersIsChargedAtTheGranters()
    {
        // Written past the service, since setAppAgentCardsPrice refuses 0.01 here. INSERT OR
        // REPLACE also puts back state 1, whatever the price cases before left for this agent and
        // type.
        QVERIFY(service.execSql("INSERT OR REPLACE INTO agent_card_prices (agentId, cardsId, "
                                "price, state) VALUES (5, 1, 0.01, 1)"));
        QVERIFY(service.execSql("UPDATE agents SET balance = 10 WHERE id = 5"));
        ServiceClient shop = loggedIn("demosub0101");
        const Reply bought = shop.callWithSession(
            "addAppCard",
            data({{"appid", 1}, {"cardsid", 1}, {"head", ""}, {"count", 3}, {"remarks", ""}}));
        QCOMPARE(bought.status(), 200);
        // Three keys cost 4.80 and leave 5.20; at the stored 0.01 each, 9.97 would be left.
        // QCOMPARE allows doubles a small relative difference, so the binary rounding of 1.60 does
        // not matter.
        QCOMPARE(balanceOf(shop), 10 - 3 * 1.60);
    }

    void powersHoldOnlyWhileEveryAgentAboveHoldsThem()
    {
        ServiceClient demo = loggedIn("demo01");
        // Logged in before the power is taken away: the same session is used below to show that
        // powers are looked up again after login and not fixed by it.
        ServiceClient shop = loggedIn("demosub0101"); // holds msg itself
        const QJsonObject messages{{"appid", 0}, {"curr", 1}, {"limit", 10}};
        QCOMPARE(shop.callWithSession("getAppMessageList", messages).status(), 200);
        QCOMPARE(demo.callWithSession(
                         "setAppAgentPower",
                         {{"agentid", 2}, {"username", "demosub01"}, {"power", allPowers(0)}})
                     .status(),
                 200);
        QCOMPARE(shop.callWithSession("getAppMessageList", messages).status(), kNotAllowed);
        ServiceClient again = loggedIn("demosub0101");
        // The power text received at login is JSON and gives the effective flag, 0, although
        // demosub0101's own flag was not touched. With -1 as the default, an absent key or an
        // unreadable text cannot pass for that 0.
        QCOMPARE(QJsonDocument::fromJson(again.power.toUtf8()).object().value("msg").toInt(-1), 0);
        // Given back above, the agent's own flag counts again.
        QVERIFY(service.execSql(kRestoreSub01));
        QCOMPARE(shop.callWithSession("getAppMessageList", messages).status(), 200);
    }

    // demosub01 sends each body about agent 5, its own sub-agent, so the relation between the two
    // gives no ground for refusal. The price case uses 1.6 for type 1, which is accepted above
    // while the power is there; only the lost power can turn it down.
    void managingSubAgentsNeedsThePowerAgent_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QJsonObject>("body");
        QTest::newRow("edit") << "setAppAgentList"
                              << data({{"agentid", 5},
                                       {"username", "demosub0101"},
                                       {"name", "x"},
                                       {"state", 0},
                                       {"qq", ""},
                                       {"phone", ""},
                                       {"remarks", ""}});
        QTest::newRow("lock") << "setAppAgentState"
                              << QJsonObject{
                                     {"data", QJsonArray{QJsonObject{
                                                  {"id", 5}, {"userName", "demosub0101"}}}}};
        QTest::newRow("balance") << "setAppAgentPrice"
                                 << data({{"agentid", 5}, {"price", 1}, {"remarks", ""}});
        QTest::newRow("powers") << "setAppAgentPower"
                                << QJsonObject{{"agentid", 5},
                                               {"username", "demosub0101"},
                                               {"power", allPowers(1)}};
        QTest::newRow("password") << "setAppAgentPwd"
                                  << data({{"agentid", 5},
                                           {"username", "demosub0101"},
                                           {"pwd", "abcdef1"}});
        QTest::newRow("software") << "setAppAgentEmpower"
                                  << data({{"agentid", 5}, {"appid", 2}, {"state", 1}});
        QTest::newRow("price") << "setAppAgentCardsPrice" << cardPrice(1, 1.6, 1);
    }

    void managingSubAgentsNeedsThePowerAgent()
    {
        QFETCH(QString, action);
        QFETCH(QJsonObject, body);
        QVERIFY(service.execSql("UPDATE agents SET power_agent = 0 WHERE id = 2"));
        ServiceClient sub = loggedIn("demosub01");
        const Reply reply = sub.callWithSession(action, body);
        // Restored before the status is compared, because a failing QCOMPARE leaves the function
        // at once and agent 2 would stay without the power for the following rows and tests.
        QVERIFY(service.execSql(kRestoreSub01));
        QCOMPARE(reply.status(), kNotAllowed);
    }

    // A looser reading would make usable numbers of several of these values: "12abc" would be 12,
    // true would be 1, 1.9 would be 1 and 1.001 would round to 1.00. NaN compares false with any
    // bound, so neither a check for too low nor one for too high stops it. Three cases share the
    // user name strictnum1; as each must be refused, they do not clash.
    void numbersAreReadStrictly_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QJsonObject>("body");
        const auto balance = [](const QJsonValue &price) {
            return data({{"agentid", 3}, {"price", price}, {"remarks", ""}});
        };
        const auto rechargeCards = [](const QJsonValue &price, const QJsonValue &count) {
            return data({{"price", price}, {"count", count}, {"remarks", ""}});
        };
        const auto newAgent = [](const QJsonValue &balance, const QJsonValue &state) {
            return data({{"name", "新代理"},
                         {"userName", "strictnum1"},
                         {"pwd", "secret1"},
                         {"state", state},
                         {"balance", balance},
                         {"qq", ""},
                         {"phone", ""},
                         {"remarks", ""}});
        };
        QTest::newRow("balance nan") << "demo01"
                                     << "setAppAgentPrice" << balance("nan");
        QTest::newRow("balance 12abc") << "demo01"
                                       << "setAppAgentPrice" << balance("12abc");
        QTest::newRow("balance true") << "demo01"
                                      << "setAppAgentPrice" << balance(true);
        QTest::newRow("balance of a tenth of a cent") << "demo01"
                                                      << "setAppAgentPrice" << balance(1.001);
        QTest::newRow("recharge card nan") << "demo01"
                                           << "addAgnetCardList" << rechargeCards("nan", 1);
        // -4294967294 plus 2^32 is 2, so cutting the number to 32 bits would turn it into an
        // ordinary count of 2. The next case does the same from above: 4294967297 minus 2^32 is 1.
        QTest::newRow("recharge count wrapping to 2")
            << "demo01"
            << "addAgnetCardList" << rechargeCards(1, qint64(-4294967294));
        QTest::newRow("recharge count wrapping to 1")
            << "demo01"
            << "addAgnetCardList" << rechargeCards(1, qint64(4294967297));
        QTest::newRow("recharge count 1.9") << "demo01"
                                            << "addAgnetCardList" << rechargeCards(1, 1.9);
        QTest::newRow("recharge count as text") << "demo01"
                                                << "addAgnetCardList" << rechargeCards(1, "3");
        QTest::newRow("card price nan") << "demosub01"
                                        << "setAppAgentCardsPrice" << cardPrice(1, "nan", 1);
        QTest::newRow("card price state true")
            << "demosub01"
            << "setAppAgentCardsPrice" << cardPrice(1, 1.6, true);
        QTest::newRow("opening balance nan") << "demo01"
                                             << "addAppAgentList" << newAgent("nan", 0);
        QTest::newRow("opening balance 5x") << "demo01"
                                            << "addAppAgentList" << newAgent("5x", 0);
        QTest::newRow("new agent state true") << "demo01"
                                              << "addAppAgentList" << newAgent(0, true);
    }

    void numbersAreReadStrictly()
    {
        QFETCH(QString, user);
        QFETCH(QString, action);
        QFETCH(QJsonObject, body);
        ServiceClient client = loggedIn(user);
        // Read through the same client before and after, so the test does not depend on the size
        // of the balance and shows that a refused request charges nothing.
        const double before = balanceOf(client);
        const Reply reply = client.callWithSession(action, body);
        QCOMPARE(reply.status(), kInvalid);
        QVERIFY(!reply.msg().isEmpty());
        QCOMPARE(balanceOf(client), before);
    }

    void textsThatNoFieldHoldsAreRefused_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        // The NUL sits between characters, so code that ends a string at the first NUL would keep
        // only the part before it and silently drop the last character.
        const QString nul = QStringLiteral("分类") + QChar(0) + QStringLiteral("名");
        QTest::newRow("NUL in a category name")
            << "addMallClassList"
            << data({{"name", nul}, {"state", 0}, {"sort", 1}, {"remarks", ""}}) << kBadBody
            << QString();
        QTest::newRow("NUL in a goods name") << "addMallGoodsList"
                                             << data({{"classid", 2},
                                                      {"appid", 1},
                                                      {"cardsid", 3},
                                                      {"state", 0},
                                                      {"name", nul},
                                                      {"price", 1},
                                                      {"count", 1},
                                                      {"sort", 1},
                                                      {"remarks", ""}})
                                             << kBadBody << QString();
        // Starts from fields the service accepts and replaces one of them, since insert overwrites
        // an existing key. The case with 3 spaces succeeds with the same other fields, which shows
        // that the refusals come from the replaced one.
        const auto user = [](const char *key, const QString &value) {
            QJsonObject fields{{"appid", 2},   {"userid", 3}, {"state", 0},
                               {"tally", 0},   {"open", 1},   {"email", ""},
                               {"phone", ""},  {"qq", ""},    {"expireTime", "2031-02-03 04:05:06"},
                               {"remarks", ""}};
            fields.insert(key, value);
            return data(fields);
        };
        // 100 is above each upper bound named in the messages (20, 11 and 12). The length must
        // count as sent: trimmed first, the text would be empty and pass for none.
        const QString spaces(100, QLatin1Char(' '));
        QTest::newRow("100 spaces as e-mail")
            << "setAppUserInfo" << user("email", spaces) << kInvalid << "请输入6-20位的用户邮箱.";
        QTest::newRow("100 spaces as phone")
            << "setAppUserInfo" << user("phone", spaces) << kInvalid << "请输入6-11位的手机号码.";
        QTest::newRow("100 spaces as QQ")
            << "setAppUserInfo" << user("qq", spaces) << kInvalid << "请输入6-12位的QQ号码.";
        // A short blank text means none.
        QTest::newRow("3 spaces as QQ")
            << "setAppUserInfo" << user("qq", "   ") << 200 << "修改成功.";
    }

    void textsThatNoFieldHoldsAreRefused()
    {
        QFETCH(QString, action);
        QFETCH(QJsonObject, body);
        QFETCH(int, status);
        QFETCH(QString, message);
        ServiceClient demo = loggedIn("demo01");
        const Reply reply = demo.callWithSession(action, body);
        QCOMPARE(reply.status(), status);
        if (!message.isEmpty())
            QCOMPARE(reply.msg(), message);
    }

    // Has to stay the last slot, because it judges the log of the requests sent before it. An
    // empty log would contain no "-> 500" either, hence the first check. On failure the whole log
    // is printed.
    void noRequestMadeTheServiceFail()
    {
        const QString log = service.log();
        QVERIFY(!log.isEmpty());
        QVERIFY2(!log.contains(QStringLiteral("-> 500")), qPrintable(log));
    }
};

QTEST_GUILESS_MAIN(RulesTest)
#include "rules_test.moc"
