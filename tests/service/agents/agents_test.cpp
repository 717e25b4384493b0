// Agent management on the service: only the caller's direct sub-agents are reachable, bulk
// changes are all or nothing, a lock moves the agent's users to the author and bars its login,
// money moves with a transaction row on each side, powers are capped at the caller's, and
// recharge cards are charged, random and redeemable only while unused and unlocked.
// Figures come from the demo data (service/sql/demo.sql states them).

#include "service_harness.h"

#include <QJsonArray>
#include <QtTest>

using namespace servicetest;

// Drives a running service through logged-in clients and checks the status codes, lists and
// balances it answers with. One service instance is started before the first test and shared by
// them all, so changes made by one test are still there for the next. Qt Test runs the slots in
// the order they are declared. Tests therefore read balances and user counts first and compare
// differences. In the replies 200 means done, 1013 refused input, 1014 something out of the
// caller's reach and 1001 a session that has ended.
class AgentsTest : public QObject
{
    Q_OBJECT

    ServiceUnderTest service;

    // QVERIFY cannot be used here because it returns without a value from the enclosing function.
    // A failed login is therefore logged as a warning and the client is returned anyway, leaving
    // the caller's own checks to fail.
    ServiceClient loggedIn(const QString &user)
    {
        ServiceClient client(service);
        if (!client.logIn(user, service.demoPassword()))
            qWarning("login of %s failed", qPrintable(user));
        return client;
    }

    // The default of -1 keeps a reply without a user count apart from an agent with zero users.
    static int usersOf(ServiceClient &client)
    {
        return client.callWithSession("getHomeInfo", {}).data().toObject().value("user").toInt(-1);
    }

  private slots:
    // If the service does not start, Qt Test skips the test functions, so they can rely on a
    // running service.
    void initTestCase() { QVERIFY2(service.start(), qPrintable(service.error())); }

    void onlyDirectSubAgentsAreReachable_data()
    {
        // The column names and types must match the QFETCH calls in the test function of the same
        // name.
        QTest::addColumn<QString>("action");
        QTest::addColumn<QJsonObject>("body");
        // demosub0101 (5) is below demosub01, agentb01 (6) in another tree, 1 is the caller.
        QTest::newRow("grandchild edit") << "setAppAgentList"
                                         << data({{"agentid", 5},
                                                  {"username", "demosub0101"},
                                                  {"name", "x"},
                                                  {"state", 0},
                                                  {"qq", ""},
                                                  {"phone", ""},
                                                  {"remarks", ""}});
        // Agent 2 is demosub01 and demosub02 is agent 3. Both are direct sub-agents of demo01, so
        // the refusal has to come from the pair not matching, not from either value alone.
        QTest::newRow("id and account differ") << "setAppAgentList"
                                               << data({{"agentid", 2},
                                                        {"username", "demosub02"},
                                                        {"name", "x"},
                                                        {"state", 0},
                                                        {"qq", ""},
                                                        {"phone", ""},
                                                        {"remarks", ""}});
        QTest::newRow("other tree balance")
            << "setAppAgentPrice" << data({{"agentid", 6}, {"price", 1}, {"remarks", ""}});
        // The caller is not its own sub-agent. Accepting this id would let an agent book money
        // onto itself.
        QTest::newRow("self balance")
            << "setAppAgentPrice" << data({{"agentid", 1}, {"price", 1}, {"remarks", ""}});
        QTest::newRow("grandchild password")
            << "setAppAgentPwd"
            << data({{"agentid", 5}, {"username", "demosub0101"}, {"pwd", "abcdef"}});
        QTest::newRow("other tree records")
            << "getAppAgentRecordList" << QJsonObject{{"appid", 0}, {"agentid", 6}};
        QTest::newRow("grandchild transactions")
            << "getAppAgentRenewList" << QJsonObject{{"agentid", 5}};
        // Agent 2 is within demo01's reach, so here the refusal must come from the record and not
        // from the agent id.
        QTest::newRow("other agent's record")
            << "getAppAgentRecordInfo" << QJsonObject{{"id", 1}, {"agentid", 2}};
        // Type 1 asks for a lock. Card 12 serves again as the foreign card in the delete check of
        // rechargeCardsAreChargedRandomAndGuarded.
        QTest::newRow("other tree recharge card")
            << "setAgnetCardList" << data({{"cardid", 12}, {"type", 1}});
    }

    // Runs once per row, with a fresh login each time. Every row expects the same 1014, whether
    // the target is too deep, in another tree, the caller itself or a mismatched pair, and a
    // message to show with it.
    void onlyDirectSubAgentsAreReachable()
    {
        QFETCH(QString, action);
        QFETCH(QJsonObject, body);
        ServiceClient demo = loggedIn("demo01");
        const Reply reply = demo.callWithSession(action, body);
        QCOMPARE(reply.status(), 1014);
        QVERIFY(!reply.msg().isEmpty());
    }

    void theListShowsDirectSubAgentsOnlyWithTheirPowerAsText()
    {
        ServiceClient demo = loggedIn("demo01");
        // The filter text is part of demosub0101's account name, so the zero comes from the depth
        // of that agent and not from a search that could match nothing.
        const Reply reply = demo.callWithSession("getAppAgentList",
                                                 {{"name", "sub0101"}, {"curr", 1}, {"limit", 10}});
        QCOMPARE(reply.json.value("count").toInt(), 0); // a grandchild is not listed
        const QJsonArray rows =
            demo.callWithSession("getAppAgentList", {{"name", "华东"}, {"curr", 1}, {"limit", 10}})
                .data()
                .toArray();
        QCOMPARE(rows.size(), 1);
        // The power set arrives as JSON text inside a string, not as a nested object.
        // powersAreCappedAtTheCallers has to parse it a second time for that reason.
        QVERIFY(rows.at(0).toObject().value("power").isString());
        // The list gives the state as display text, while the edit calls send it as a number, 0
        // for an agent that is not locked.
        QCOMPARE(rows.at(0).toObject().value("state").toString(), QString("正常"));
    }

    void aBulkLockIsAllOrNothing()
    {
        ServiceClient demo = loggedIn("demo01");
        // The permitted agent stands first on purpose to the check: a service that worked through
        // the rows one by one would have locked demosub04 before it reached agentb01.
        const QJsonArray mixed{QJsonObject{{"id", 8}, {"userName", "demosub04"}},
                               QJsonObject{{"id", 6}, {"userName", "agentb01"}}};
        QCOMPARE(demo.callWithSession("setAppAgentState", {{"data", mixed}}).status(), 1014);
        // demosub04 is still unlocked and can log in.
        ServiceClient sub(service);
        QVERIFY(sub.logIn("demosub04", service.demoPassword()));
    }

    // The sub-agent logs in before the lock, so the test can tell an open session being ended from
    // a new login being refused. It unlocks demosub02 at the end, and later tests go on using that
    // account.
    void aLockMovesTheUsersEndsTheSessionAndBarsTheLogin()
    {
        ServiceClient demo = loggedIn("demo01");
        ServiceClient sub = loggedIn("demosub02");
        // Proves that the session works before the lock. Without this, the 1001 further down could
        // come from a login that never succeeded.
        QCOMPARE(sub.callWithSession("getHomeInfo", {}).status(), 200);
        const int users = usersOf(demo);
        const QJsonArray rows{QJsonObject{{"id", 3}, {"userName", "demosub02"}}};
        QCOMPARE(demo.callWithSession("setAppAgentState", {{"data", rows}}).status(), 200);
        // demo01's figure includes the users of its sub-agents. The two users of demosub02 leave
        // its tree with the lock, so a count of 50, say, would become 48.
        QCOMPARE(usersOf(demo), users - 2);
        QCOMPARE(sub.callWithSession("getHomeInfo", {}).status(), 1001);
        // A separate client makes this a plain login attempt, independent of the session that was
        // just ended.
        ServiceClient again(service);
        QVERIFY(!again.logIn("demosub02", service.demoPassword()));
        // Unlocking moves nothing back.
        QCOMPARE(demo.callWithSession("setAppAgentList", data({{"agentid", 3},
                                                               {"username", "demosub02"},
                                                               {"name", "阿强"},
                                                               {"state", 0},
                                                               {"qq", ""},
                                                               {"phone", ""},
                                                               {"remarks", ""}}))
                     .status(),
                 200);
        QCOMPARE(usersOf(demo), users - 2);
        QVERIFY(again.logIn("demosub02", service.demoPassword()));
    }

    // Edits demosub02 with its name and state unchanged, so the phone and QQ values alone decide
    // between 200 and 1013.
    void aBlankPhoneOrQqCountsAsNone()
    {
        ServiceClient demo = loggedIn("demo01");
        // The parameters are phone first, then qq, the reverse of their order in the request body.
        auto edit = [&](const QString &phone, const QString &qq) {
            return demo
                .callWithSession("setAppAgentList", data({{"agentid", 3},
                                                          {"username", "demosub02"},
                                                          {"name", "阿强"},
                                                          {"state", 0},
                                                          {"qq", qq},
                                                          {"phone", phone},
                                                          {"remarks", ""}}))
                .status();
        };
        // U+3000 is the full-width space of Chinese input methods. Both values hold nothing but
        // spaces and must pass like empty strings, so trimming ASCII blanks alone would not be
        // enough.
        QCOMPARE(edit(" \u3000 ", "\u3000 "), 200);
        // A space between digits is not blank padding, so the value stays and is refused as a
        // phone number.
        QCOMPARE(edit("123 456", ""), 1013);
        QCOMPARE(edit("", "12345"), 1013);
    }

    // Refused calls come before and after the one that succeeds. The final balance then shows that
    // the new agent was paid for once and that the refusals cost nothing.
    void aNewAgentTakesItsBalanceFromTheCaller()
    {
        ServiceClient demo = loggedIn("demo01");
        const double before = balanceOf(demo);
        auto add = [&](const QString &account, double balance) {
            return demo.callWithSession("addAppAgentList", data({{"name", "新代理"},
                                                                 {"userName", account},
                                                                 {"pwd", "secret1"},
                                                                 {"state", 0},
                                                                 {"balance", balance},
                                                                 {"qq", ""},
                                                                 {"phone", ""},
                                                                 {"remarks", ""}}));
        };
        // One more than the caller owns. The same account name is accepted two calls later, which
        // shows that this refusal left no half-made agent behind.
        QCOMPARE(add("freshagent1", before + 1).status(), 1013); // short of money
        // The balance is 0, so lack of money cannot be the reason for this refusal.
        QCOMPARE(add("fresh agent", 0).status(), 1013);          // not an account name
        QCOMPARE(add("freshagent1", 5).status(), 200);
        QCOMPARE(add("freshagent1", 5).status(), 1013); // taken
        // Exactly one charge of 5 may show, although four calls were made. QCOMPARE compares
        // doubles with a tolerance, so rounding in the subtraction does not matter.
        QCOMPARE(balanceOf(demo), before - 5);
        ServiceClient fresh(service);
        QVERIFY(fresh.logIn("freshagent1", "secret1"));
        // The amount taken from the caller arrives in full as the opening balance.
        QCOMPARE(balanceOf(fresh), 5.0);
    }

    // Lengths are counted as the client counts them: an emoji is two bytes, like a Chinese
    // character, not the four of its two UTF-16 units.
    void textLengthsCountEmojiAsTwoBytes()
    {
        // Balance 0 in the requests keeps money out of the outcome, so the text lengths decide it.
        ServiceClient demo = loggedIn("demo01");
        auto add = [&](const QString &account, const QString &name, const QString &remarks) {
            return demo.callWithSession("addAppAgentList", data({{"name", name},
                                                                 {"userName", account},
                                                                 {"pwd", "secret1"},
                                                                 {"state", 0},
                                                                 {"balance", 0},
                                                                 {"qq", ""},
                                                                 {"phone", ""},
                                                                 {"remarks", remarks}}));
        };
        // One code point outside the basic plane, which QString stores as two UTF-16 units. Its
        // size() would therefore give 2 for each emoji.
        const QString emoji = QStringLiteral("😀");
        QCOMPARE(add("emojiagent1", emoji.repeated(10) + "a", "").status(), 1013); // 21 bytes
        // The remark counts 200 * 2 + 1 = 401 bytes, one more than the longest remark accepted
        // below.
        QCOMPARE(add("emojiagent1", "x", emoji.repeated(200) + "a").status(), 1013);
        // Exactly 20 bytes of name and 400 of remarks pass. Counted at four bytes per emoji they
        // would be 40 and 800 and be refused. The account name is still free because the two
        // refused calls created nothing.
        QCOMPARE(add("emojiagent1", emoji.repeated(10), emoji.repeated(200)).status(), 200);
    }

    // Both balances are read first, then moved by known amounts, so the test does not depend on
    // what earlier tests spent.
    void balanceMovesWithARowOnEachSide()
    {
        ServiceClient demo = loggedIn("demo01");
        ServiceClient sub = loggedIn("demosub01");
        const double own = balanceOf(demo);
        const double theirs = balanceOf(sub);
        // A positive amount goes from demo01 to demosub01, a negative one comes back. Agent 2 is
        // demosub01.
        const auto move = [&](double amount) {
            return demo
                .callWithSession("setAppAgentPrice",
                                 data({{"agentid", 2}, {"price", amount}, {"remarks", "测"}}))
                .status();
        };
        // Takes back one more than the sub-agent has. The next line tries the other direction with
        // one more than the caller has, so neither side can go below zero.
        QCOMPARE(move(-(theirs + 1)), 1013);
        QCOMPARE(move(own + 1), 1013);
        QCOMPARE(move(1000000), 1013);
        QCOMPARE(move(12.34), 200);
        QCOMPARE(move(-2.34), 200);
        // 12.34 out and 2.34 back leave a net move of 10. The three refused moves must not show in
        // either balance.
        QCOMPARE(balanceOf(demo), own - 10);
        QCOMPARE(balanceOf(sub), theirs + 10);
        const QJsonArray log = demo.callWithSession("getAppAgentRenewList",
                                                    {{"agentid", 2}, {"curr", 1}, {"limit", 2}})
                                   .data()
                                   .toArray();
        // The newest row comes first, so the withdrawal precedes the deposit. Amounts are text
        // with their sign and two decimals.
        QCOMPARE(log.at(0).toObject().value("price").toString(), QString("-2.34"));
        QCOMPARE(log.at(1).toObject().value("price").toString(), QString("12.34"));
    }

    // demosub01 sets the powers of its own sub-agent, demosub0101. Asking for more than the caller
    // holds is not an error: the call succeeds and the surplus is dropped.
    void powersAreCappedAtTheCallers()
    {
        ServiceClient sub = loggedIn("demosub01"); // holds agent, msg, userData, mac, pwd, online
        // Asks for ten powers at once, a mix of those demosub01 holds and those it lacks.
        QJsonObject all;
        for (const char *key : {"agent", "msg", "userData", "mac", "pwd", "pwds", "online", "renew",
                                "userDel", "outCard"})
            all.insert(key, 1);
        QCOMPARE(sub.callWithSession("setAppAgentPower",
                                     {{"agentid", 5}, {"username", "demosub0101"}, {"power", all}})
                     .status(),
                 200);
        const QJsonArray rows =
            sub.callWithSession("getAppAgentList", {{"name", ""}, {"curr", 1}, {"limit", 10}})
                .data()
                .toArray();
        const QJsonObject power =
            QJsonDocument::fromJson(rows.at(0).toObject().value("power").toString().toUtf8())
                .object();
        // A power that is held comes through. It also proves that the text was parsed, because
        // toInt() gives 0 for a missing key and the zero checks below would pass on an empty
        // object.
        QCOMPARE(power.value("agent").toInt(), 1);
        QCOMPARE(power.value("pwds").toInt(), 0);
        QCOMPARE(power.value("renew").toInt(), 0);
        QCOMPARE(power.value("outCard").toInt(), 0);
    }

    // Withdraws app 1 from demosub01 and looks at the result from both sides. The withdrawal stays
    // in force for the tests after it, and the price tests work on app 2.
    void aWithdrawalHoldsBelowAndMovesThoseUsers()
    {
        ServiceClient demo = loggedIn("demo01");
        ServiceClient sub = loggedIn("demosub01");
        const int users = usersOf(sub);
        // State 1 grants an app and 0 withdraws it.
        QCOMPARE(demo.callWithSession("setAppAgentEmpower",
                                      data({{"agentid", 2}, {"appid", 6}, {"state", 1}}))
                     .status(),
                 1014); // demo01 does not sell app 6
        QCOMPARE(demo.callWithSession("setAppAgentEmpower",
                                      data({{"agentid", 2}, {"appid", 1}, {"state", 0}}))
                     .status(),
                 200);
        // Read through the sub-agent's own open session, so the withdrawal has to take effect
        // without a new login.
        const QJsonArray apps = sub.callWithSession("getAppGroup", {}).data().toArray();
        for (const QJsonValue &app : apps)
            QVERIFY(app.toObject().value("id").toInt() != 1);
        QVERIFY(usersOf(sub) < users);
        // Agent 2 is still a direct sub-agent, so this 1014 is about the app that is no longer its
        // own.
        QCOMPARE(demo.callWithSession("getAppAgentCardsPrice",
                                      {{"agentid", 2}, {"appid", 1}, {"curr", 1}, {"limit", 10}})
                     .status(),
                 1014);
    }

    // State 1 shows a card type to the sub-agent and 0 hides it. A hidden type may carry no price
    // other than zero.
    void pricesAreCheckedAgain_data()
    {
        QTest::addColumn<double>("price");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("status");
        // Card type 2 of app 2 sells at its sale price; demosub01 sells app 2.
        QTest::newRow("above the sale price") << 1e6 << 1 << 1013;
        QTest::newRow("negative") << -1.0 << 1 << 1013;
        QTest::newRow("priced and hidden") << 1.0 << 0 << 1013;
        // The one row that is accepted, and so the one that stores something. It comes last, after
        // the refusals.
        QTest::newRow("zero and hidden") << 0.0 << 0 << 200;
    }

    void pricesAreCheckedAgain()
    {
        QFETCH(double, price);
        QFETCH(int, state);
        QFETCH(int, status);
        ServiceClient demo = loggedIn("demo01");
        // The card type id is taken from the list the service returns, so the request names a type
        // that exists for this agent and app.
        const QJsonArray types =
            demo.callWithSession("getAppAgentCardsPrice",
                                 {{"agentid", 2}, {"appid", 2}, {"curr", 1}, {"limit", 10}})
                .data()
                .toArray();
        QVERIFY(!types.isEmpty());
        const int cardsId = types.at(0).toObject().value("id").toInt();
        QCOMPARE(demo.callWithSession("setAppAgentCardsPrice", data({{"agentid", 2},
                                                                     {"appid", 2},
                                                                     {"cardsid", cardsId},
                                                                     {"price", price},
                                                                     {"state", state}}))
                     .status(),
                 status);
    }

    // Follows one batch of cards through creation, lock, redemption and deletion. The steps build
    // on each other: the card redeemed here is the one that later can no longer be locked.
    void rechargeCardsAreChargedRandomAndGuarded()
    {
        ServiceClient demo = loggedIn("demo01");
        const double before = balanceOf(demo);
        const Reply made = demo.callWithSession(
            "addAgnetCardList", data({{"price", 1.25}, {"count", 3}, {"remarks", "测试"}}));
        QCOMPARE(made.status(), 200);
        // The new keys come back as one string with a line feed between them and none at the end,
        // so three cards give exactly three parts.
        const QStringList keys = made.data().toString().split('\n');
        QCOMPARE(keys.size(), 3);
        for (const QString &key : keys)
            QCOMPARE(key.size(), 32);
        // A set drops duplicates, so three entries mean three different keys.
        QCOMPARE(QSet<QString>(keys.begin(), keys.end()).size(), 3);
        // Three cards at 1.25 each cost 3.75, taken when they are made and not when they are
        // redeemed.
        QCOMPARE(balanceOf(demo), before - 3.75);
        // Would cost 9999.99 * 100 = 999999.
        QCOMPARE(demo.callWithSession("addAgnetCardList",
                                      data({{"price", 9999.99}, {"count", 100}, {"remarks", ""}}))
                     .status(),
                 1013); // short of money
        // Creation returns keys but no ids, while the lock and delete calls need an id, so the
        // card is looked up by its key.
        const QJsonArray rows =
            demo.callWithSession("getAgnetCardList",
                                 {{"appid", 0}, {"cdkey", keys.at(0)}, {"curr", 1}, {"limit", 10}})
                .data()
                .toArray();
        QCOMPARE(rows.size(), 1);
        const int id = rows.at(0).toObject().value("id").toInt();
        // Locked: a sub-agent cannot redeem it; unlocked it can, once.
        QCOMPARE(
            demo.callWithSession("setAgnetCardList", data({{"cardid", id}, {"type", 1}})).status(),
            200);
        ServiceClient sub = loggedIn("demosub01");
        const auto redeem = [&](const QString &key) {
            return sub.callWithSession("addHomeRenew", data({{"cdkey", key}})).status();
        };
        QCOMPARE(redeem(keys.at(0)), 1013);
        QCOMPARE(
            demo.callWithSession("setAgnetCardList", data({{"cardid", id}, {"type", 0}})).status(),
            200);
        QCOMPARE(redeem(keys.at(0)), 200);
        // The same key a second time: the card is unlocked but spent.
        QCOMPARE(redeem(keys.at(0)), 1013);
        QCOMPARE(
            demo.callWithSession("setAgnetCardList", data({{"cardid", id}, {"type", 1}})).status(),
            1013); // used
        // Deleting refunds nothing; a foreign id makes the whole delete fail.
        const double beforeDelete = balanceOf(demo);
        // The caller's own card stands first and card 12 of another tree second. The delete that
        // follows on its own succeeds, which shows that the failed one had not removed the first
        // card.
        const QJsonArray mixed{QJsonObject{{"id", id}}, QJsonObject{{"id", 12}}};
        QCOMPARE(demo.callWithSession("delAgnetCardList", {{"data", mixed}}).status(), 1014);
        QCOMPARE(demo.callWithSession("delAgnetCardList",
                                      {{"data", QJsonArray{QJsonObject{{"id", id}}}}})
                     .status(),
                 200);
        QCOMPARE(balanceOf(demo), beforeDelete);
    }
};

// The moc file has to be included after the class, because a Q_OBJECT class defined in a .cpp file
// gets its meta-object code that way.
QTEST_MAIN(AgentsTest)
#include "agents_test.moc"
