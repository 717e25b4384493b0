// The agent's own account: dashboard figures, recharge-card top-ups and the
// transaction log, and that none of it reaches across to another agent's tree.
// Figures come from the demo data (service/sql/demo.sql states them).

#include "service_harness.h"

#include <QJsonObject>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

using namespace servicetest;

class AccountTest : public QObject
{
    Q_OBJECT

  private:
    ServiceUnderTest service;

    // A failed login only warns and still returns the client. The test then stops at its own
    // checks, where the warning above the failure gives the cause.
    ServiceClient loggedIn(const QString &user)
    {
        ServiceClient client(service);
        if (!client.logIn(user, service.demoPassword()))
            qWarning("login of %s failed", qPrintable(user));
        return client;
    }

    // A refused call gives -1, which matches none of the balances expected here, so it is not
    // mistaken for an empty account.
    static double balanceOf(ServiceClient &client)
    {
        Reply home = client.callWithSession(QStringLiteral("getHomeInfo"), {});
        return home.status() == 200
                   ? home.data().toObject().value(QStringLiteral("balance")).toDouble()
                   : -1;
    }

    // The card number travels inside the "data" object and is sent exactly as given, spaces or an
    // empty text included, so that the service has to deal with them.
    static Reply renew(ServiceClient &client, const QString &cdkey)
    {
        return client.callWithSession(
            QStringLiteral("addHomeRenew"),
            {{QStringLiteral("data"), QJsonObject{{QStringLiteral("cdkey"), cdkey}}}});
    }

    // curr is the page, counted from 1, and limit the rows on a page. The reply carries count,
    // curr and limit beside the rows.
    static Reply chargeLog(ServiceClient &client, int curr, int limit)
    {
        return client.callWithSession(
            QStringLiteral("getChargeLog"),
            {{QStringLiteral("curr"), curr}, {QStringLiteral("limit"), limit}});
    }

  private slots:
    // If the service does not start, its own error is shown and QtTest runs none of the tests.
    void initTestCase() { QVERIFY2(service.start(), qPrintable(service.error())); }

    void homeFiguresCountTheAgentsOwnTree()
    {
        ServiceClient demo = loggedIn(QStringLiteral("demo01"));
        Reply reply = demo.callWithSession(QStringLiteral("getHomeInfo"), {});
        QCOMPARE(reply.status(), 200);
        const QJsonObject data = reply.data().toObject();
        QCOMPARE(data.value(QStringLiteral("app")).toInt(), 4);
        QCOMPARE(data.value(QStringLiteral("user")).toInt(), 30);
        QCOMPARE(data.value(QStringLiteral("online")).toInt(), 7);
        QCOMPARE(data.value(QStringLiteral("agent")).toInt(), 13);
        QVERIFY(data.value(QStringLiteral("balance")).isDouble());
        QCOMPARE(data.value(QStringLiteral("balance")).toDouble(), 1178.60);

        // A sub-agent sees its own subtree only, not its parent's.
        ServiceClient sub = loggedIn(QStringLiteral("demosub01"));
        const QJsonObject subData =
            sub.callWithSession(QStringLiteral("getHomeInfo"), {}).data().toObject();
        // The sub-agent's count is 1 where its parent's is 13, so the figures follow the caller
        // and not the whole tree.
        QCOMPARE(subData.value(QStringLiteral("agent")).toInt(), 1);
        QVERIFY(subData.value(QStringLiteral("user")).toInt() < 30);
        QCOMPARE(subData.value(QStringLiteral("balance")).toDouble(), 394.00);
    }

    void chargeLogPages()
    {
        ServiceClient demo = loggedIn(QStringLiteral("demo01"));
        Reply first = chargeLog(demo, 1, 10);
        QCOMPARE(first.status(), 200);
        // count is the total and not the size of the page: 23 rows make pages of 10, 10 and 3,
        // which is why page 3 below has three.
        QCOMPARE(first.json.value(QStringLiteral("count")).toInt(), 23);
        QCOMPARE(first.json.value(QStringLiteral("limit")).toInt(), 10);
        QCOMPARE(first.json.value(QStringLiteral("curr")).toInt(), 1);
        const QJsonArray rows = first.data().toArray();
        QCOMPARE(rows.size(), 10);
        const QJsonObject newest = rows.first().toObject();
        for (const char *key : {"id", "createdTime", "lastPrice", "price", "backPrice", "remarks"})
            QVERIFY2(newest.contains(QLatin1String(key)), key);
        // Amounts are shown as sent: texts with two decimals; the newest row ends at the balance.
        QCOMPARE(newest.value(QStringLiteral("backPrice")).toString(), QStringLiteral("1178.60"));
        // Falling ids show that the newest row comes first. Other tests here rely on that when
        // they take the first row as the latest.
        QVERIFY(rows.at(0).toObject().value(QStringLiteral("id")).toInteger() >
                rows.at(1).toObject().value(QStringLiteral("id")).toInteger());

        Reply last = chargeLog(demo, 3, 10);
        QCOMPARE(last.data().toArray().size(), 3);
        QCOMPARE(last.json.value(QStringLiteral("curr")).toInt(), 3);

        // Page 0 reads as page 1; a size of 20 gives 20 rows.
        Reply zero = chargeLog(demo, 0, 20);
        QCOMPARE(zero.json.value(QStringLiteral("curr")).toInt(), 1);
        QCOMPARE(zero.data().toArray().size(), 20);
    }

    void rechargeCardTopsUpOnce()
    {
        ServiceClient agent = loggedIn(QStringLiteral("agentb01"));
        const double before = balanceOf(agent);
        QCOMPARE(before, 575.00);
        // Only the total is wanted, so the page size does not matter. Later checks are made
        // against this number and do not depend on how many rows the demo data has.
        const int rowsBefore = chargeLog(agent, 1, 10).json.value(QStringLiteral("count")).toInt();

        // Typed with spaces between its groups, as the client sends it.
        Reply ok = renew(agent, QStringLiteral("AUTHORRECHARGE 0000000000 00000002"));
        QCOMPARE(ok.status(), 200);
        QCOMPARE(balanceOf(agent), 625.00);
        Reply log = chargeLog(agent, 1, 10);
        // One top-up writes one row, and its amounts must add up: 575.00 before, 50.00 added,
        // 625.00 after.
        QCOMPARE(log.json.value(QStringLiteral("count")).toInt(), rowsBefore + 1);
        const QJsonObject row = log.data().toArray().first().toObject();
        QCOMPARE(row.value(QStringLiteral("lastPrice")).toString(), QStringLiteral("575.00"));
        QCOMPARE(row.value(QStringLiteral("price")).toString(), QStringLiteral("50.00"));
        QCOMPARE(row.value(QStringLiteral("backPrice")).toString(), QStringLiteral("625.00"));

        // The same card, now without spaces. Its refusal shows that both spellings mean one card
        // and that it was used up; the balance and the number of rows must stay as they are.
        Reply again = renew(agent, QStringLiteral("AUTHORRECHARGE000000000000000002"));
        QVERIFY(again.status() != 200);
        QVERIFY(!again.msg().isEmpty());
        QCOMPARE(balanceOf(agent), 625.00);
        QCOMPARE(chargeLog(agent, 1, 10).json.value(QStringLiteral("count")).toInt(),
                 rowsBefore + 1);
    }

    void refusedCardsChangeNothing_data()
    {
        QTest::addColumn<QString>("cdkey");
        // Each row is refused for a different reason: no such card, a locked one, one already
        // used, a number that is too short and no number at all.
        QTest::newRow("unknown") << QStringLiteral("NOSUCHCARD0000000000000000000001");
        QTest::newRow("locked") << QStringLiteral("AUTHORRECHARGE000000000000000004");
        QTest::newRow("used") << QStringLiteral("AUTHORRECHARGE000000000000000005");
        QTest::newRow("too short") << QStringLiteral("AUTHORRECHARGE00000000000000001");
        QTest::newRow("empty") << QString();
    }

    void refusedCardsChangeNothing()
    {
        QFETCH(QString, cdkey);
        ServiceClient demo = loggedIn(QStringLiteral("demo01"));
        // Read anew for each row, so the check holds whatever the tests before have done to this
        // balance.
        const double before = balanceOf(demo);
        Reply reply = renew(demo, cdkey);
        QVERIFY(reply.status() != 200);
        QVERIFY(reply.status() != 1001);
        QVERIFY(!reply.msg().isEmpty());
        QCOMPARE(balanceOf(demo), before);
    }

    void concurrentRedemptionsCreditOnce()
    {
        ServiceClient demo = loggedIn(QStringLiteral("demo01"));
        const double before = balanceOf(demo);
        // Atomic because six threads may add to it at the same time.
        std::atomic<int> successes{0};
        std::vector<std::thread> threads;
        for (int i = 0; i < 6; ++i) {
            threads.emplace_back([&] {
                ServiceClient same = demo; // same session, its own connection and nonces
                // All six send the same card at about the same moment. If checking the card and
                // marking it used were separate steps, two requests could both find it unused.
                if (renew(same, QStringLiteral("AUTHORRECHARGE000000000000000003")).status() == 200)
                    ++successes;
            });
        }
        // The threads use locals of this function by reference, so they have to end before the
        // results are read and the function returns.
        for (auto &thread : threads)
            thread.join();
        QCOMPARE(successes.load(), 1);
        // One credit of 200.00; a second one would show as 400.00 even if its reply had been an
        // error.
        QCOMPARE(balanceOf(demo), before + 200.00);
    }

    // Transfers between demo01 and a sub-agent on some connections while others list the
    // sub-agent's transaction log: every list is read from one state (its count agrees with
    // its rows, each row starts where the one before ended), and once the transfers end both
    // balances are exactly where they began.
    void listsReadOneStateWhileBalancesMove()
    {
        ServiceClient demo = loggedIn(QStringLiteral("demo01"));
        ServiceClient sub = loggedIn(QStringLiteral("demosub02")); // id 3
        const double demoBefore = balanceOf(demo);
        const double subBefore = balanceOf(sub);
        // The demo rows already in the log. They are left out of the chain check below, which
        // looks only at rows written by this test.
        const int rowsBefore = chargeLog(sub, 1, 100).json.value(QStringLiteral("count")).toInt();

        // 4 writers with 50 transfers each make 200 transfers, enough to push the log past one
        // page of 100 rows while the readers are at work.
        constexpr int kWriters = 4, kTransfersEach = 50, kReaders = 6;
        std::atomic<int> transfers{0};
        // Counts down as writers finish and so tells the readers when to stop.
        std::atomic<int> writersLeft{kWriters};
        std::vector<std::thread> threads;
        for (int w = 0; w < kWriters; ++w) {
            threads.emplace_back([&] {
                ServiceClient same = demo;
                for (int i = 0; i < kTransfersEach; ++i) {
                    // Even rounds send 1 and odd rounds -1. With 50 rounds, each writer makes 25
                    // of both and ends at zero, in whatever order the threads run.
                    const double amount = i % 2 == 0 ? 1.0 : -1.0;
                    const Reply reply = same.callWithSession(
                        QStringLiteral("setAppAgentPrice"),
                        {{QStringLiteral("data"), QJsonObject{{QStringLiteral("agentid"), 3},
                                                              {QStringLiteral("price"), amount},
                                                              {QStringLiteral("remarks"), ""}}}});
                    if (reply.status() == 200)
                        ++transfers;
                }
                // Reached after the last round even if transfers were refused, so the readers
                // cannot wait for ever.
                --writersLeft;
            });
        }
        // Faults are collected here and checked after the threads have ended. A QVERIFY inside a
        // thread's function would only leave that function and not the test.
        std::mutex mismatchMutex;
        QStringList mismatches;
        for (int r = 0; r < kReaders; ++r) {
            threads.emplace_back([&] {
                ServiceClient reader = sub;
                // The list is read before the condition is looked at, so a reader makes at least
                // one check even if the writers are already done.
                do {
                    const Reply log = chargeLog(reader, 1, 100);
                    const QJsonArray rows = log.data().toArray();
                    const int count = log.json.value(QStringLiteral("count")).toInt();
                    QString fault;
                    // The first fault found is kept and the later checks are skipped. The page has
                    // to hold min(count, 100) rows: a count of 40 needs 40 rows, a count of 205
                    // needs 100.
                    if (log.status() != 200)
                        fault = QString::fromUtf8(log.body);
                    else if (rows.size() != std::min(count, 100))
                        fault = QStringLiteral("count %1, rows %2").arg(count).arg(rows.size());
                    // The rows of this test's transfers, newest first.
                    const qsizetype added = std::min<qsizetype>(count - rowsBefore, rows.size());
                    for (qsizetype i = 0; fault.isEmpty() && i + 1 < added; ++i) {
                        // Row i + 1 is the older one, so its closing balance must be the opening
                        // balance of row i. If the older row ended at 51.00, the newer has to
                        // start at 51.00. A transfer that worked from an outdated balance would
                        // break this chain.
                        const QString started =
                            rows.at(i).toObject().value(QStringLiteral("lastPrice")).toString();
                        const QString ended =
                            rows.at(i + 1).toObject().value(QStringLiteral("backPrice")).toString();
                        if (started != ended)
                            fault =
                                QStringLiteral("row %1 starts at %2, the one before ended at %3")
                                    .arg(i)
                                    .arg(started, ended);
                    }
                    if (!fault.isEmpty()) {
                        // Several readers may find a fault at once, and QStringList does not
                        // protect itself against that.
                        std::lock_guard lock(mismatchMutex);
                        mismatches << fault;
                    }
                } while (writersLeft.load() > 0);
            });
        }
        for (auto &thread : threads)
            thread.join();

        QVERIFY2(mismatches.isEmpty(), qPrintable(mismatches.join(QLatin1Char('\n'))));
        // Not one transfer may have been refused; otherwise equal balances could simply mean that
        // little had happened.
        QCOMPARE(transfers.load(), kWriters * kTransfersEach);
        // 100 transfers of 1 and 100 of -1 cancel out, so any update that was lost would leave a
        // difference here.
        QCOMPARE(balanceOf(demo), demoBefore);
        QCOMPARE(balanceOf(sub), subBefore);
        const Reply log = chargeLog(sub, 1, 100);
        // Each transfer has to leave one row in the sub-agent's log, 200 in all.
        QCOMPARE(log.json.value(QStringLiteral("count")).toInt(),
                 rowsBefore + kWriters * kTransfersEach);
        // The log sends texts with two decimals, so the balance is written the same way: 394
        // becomes "394.00".
        QCOMPARE(
            log.data().toArray().first().toObject().value(QStringLiteral("backPrice")).toString(),
            QString::number(subBefore, 'f', 2));
    }

    void agentCannotTouchAnotherTreesRecords()
    {
        // Two trees take part: demo01 with demosub01 and agentb01 with agentb0101. Each agent has
        // its own session, so the same card can be tried by different callers.
        ServiceClient demo = loggedIn(QStringLiteral("demo01"));
        ServiceClient other = loggedIn(QStringLiteral("agentb01"));
        ServiceClient otherSub = loggedIn(QStringLiteral("agentb0101"));
        ServiceClient demoSub = loggedIn(QStringLiteral("demosub01"));
        const double demoBefore = balanceOf(demo);

        // agentb01's card for its own sub-agents: refused to demo01 as if it did not
        // exist, and still unused afterwards for the agent it was meant for.
        Reply foreign = renew(demo, QStringLiteral("AGENTBRECHARGE000000000000000201"));
        QCOMPARE(foreign.status(), 1014);
        // A refusal must not have moved any money either.
        QCOMPARE(balanceOf(demo), demoBefore);
        QCOMPARE(renew(otherSub, QStringLiteral("AGENTBRECHARGE000000000000000201")).status(), 200);

        // demo01's card for its sub-agents: not for demo01 itself, nor for the other tree.
        QCOMPARE(renew(demo, QStringLiteral("DEMORECHARGE00000000000000000102")).status(), 1014);
        QCOMPARE(renew(otherSub, QStringLiteral("DEMORECHARGE00000000000000000102")).status(),
                 1014);
        // The rightful agent comes last on purpose. Had it redeemed the card first, the two
        // refusals above could have been due to a used card and not to the caller.
        QCOMPARE(renew(demoSub, QStringLiteral("DEMORECHARGE00000000000000000102")).status(), 200);

        // Transaction logs do not overlap.
        auto idsOf = [this](ServiceClient &client) {
            // Collects the ids of up to 100 rows, the largest page asked for in these tests, so
            // that two logs can be compared with a single intersects call.
            QSet<qint64> ids;
            const QJsonArray rows = chargeLog(client, 1, 100).data().toArray();
            for (const QJsonValue &row : rows)
                ids.insert(row.toObject().value(QStringLiteral("id")).toInteger());
            return ids;
        };
        QSet<qint64> demoIds = idsOf(demo);
        // An empty set overlaps with nothing, so without this check the next two would pass on an
        // empty log.
        QVERIFY(!demoIds.isEmpty());
        QVERIFY(!demoIds.intersects(idsOf(other)));
        QVERIFY(!demoIds.intersects(idsOf(demoSub)));

        // Nor do the dashboards: agentb01 counts none of demo01's users.
        const QJsonObject home =
            other.callWithSession(QStringLiteral("getHomeInfo"), {}).data().toObject();
        QVERIFY(home.value(QStringLiteral("user")).toInt() < 30);
        QCOMPARE(home.value(QStringLiteral("agent")).toInt(), 1);
    }

    // "*" stands for the correct old password, which is only known at run time. The other columns
    // hold the new password, its repetition and the exact message expected.
    void refusedPasswordChangesKeepTheOldPassword_data()
    {
        QTest::addColumn<QString>("old");
        QTest::addColumn<QString>("fresh");
        QTest::addColumn<QString>("again");
        QTest::addColumn<QString>("message");
        QTest::newRow("wrong old password") << "wrong-one"
                                            << "abcdef1"
                                            << "abcdef1"
                                            << "原密码错误.";
        // The new password is too short here as well, yet the message asks for the old one: a
        // missing old password is reported before the length of the new one.
        QTest::newRow("empty old password") << ""
                                            << "abc12"
                                            << "abc12"
                                            << "请输入原密码.";
        // Just below the shortest length allowed, as the next row is just above the longest. Both
        // repeat the password correctly, so the length is the only thing wrong.
        QTest::newRow("five bytes") << "*"
                                    << "abc12"
                                    << "abc12"
                                    << "新密码长度范围在6-16位之间.";
        QTest::newRow("seventeen bytes") << "*"
                                         << "abcdefghijklmnopq"
                                         << "abcdefghijklmnopq"
                                         << "新密码长度范围在6-16位之间.";
        // Both texts have seven characters, a permitted length, so what remains is that they
        // differ.
        QTest::newRow("again differs") << "*"
                                       << "abcdef1"
                                       << "abcdef2"
                                       << "两次输入的新密码不一致.";
    }

    void refusedPasswordChangesKeepTheOldPassword()
    {
        QFETCH(QString, old);
        QFETCH(QString, fresh);
        QFETCH(QString, again);
        QFETCH(QString, message);
        // Logs in directly and not through loggedIn, because here a failed login should end the
        // test at once.
        ServiceClient client(service);
        QVERIFY(client.logIn(QStringLiteral("demosub02"), service.demoPassword()));
        const Reply reply = client.callWithSession(
            QStringLiteral("setPersonalPwd"),
            {{QStringLiteral("data"),
              QJsonObject{{QStringLiteral("pwd"), old == "*" ? service.demoPassword() : old},
                          {QStringLiteral("pwdn"), fresh},
                          {QStringLiteral("pwds"), again}}}});
        QVERIFY(reply.status() != 200);
        QCOMPARE(reply.msg(), message);
        // A new client with a new login: the session above would not show whether the stored
        // password had changed.
        ServiceClient later(service);
        QVERIFY(later.logIn(QStringLiteral("demosub02"), service.demoPassword()));
    }

    void aPasswordChangeEndsTheAgentsOtherSessions()
    {
        const QString agent = QStringLiteral("demosub11");
        ServiceClient changing(service);
        ServiceClient other(service);
        QVERIFY(changing.logIn(agent, service.demoPassword()));
        QVERIFY(other.logIn(agent, service.demoPassword()));
        const Reply reply = changing.callWithSession(
            QStringLiteral("setPersonalPwd"),
            {{QStringLiteral("data"), QJsonObject{{QStringLiteral("pwd"), service.demoPassword()},
                                                  {QStringLiteral("pwdn"), "changed99"},
                                                  {QStringLiteral("pwds"), "changed99"}}}});
        QCOMPARE(reply.status(), 200);
        QCOMPARE(other.callWithSession(QStringLiteral("getHomeInfo"), {}).status(), 1001);
        QCOMPARE(changing.callWithSession(QStringLiteral("getHomeInfo"), {}).status(), 200);
        ServiceClient later(service);
        QVERIFY(later.logIn(agent, QStringLiteral("changed99")));
    }

    void personalInfoIsTheAgentsOwn()
    {
        ServiceClient client(service);
        QVERIFY(client.logIn(QStringLiteral("demosub01"), service.demoPassword()));
        const QJsonObject info =
            client.callWithSession(QStringLiteral("getPersonalInfo"), {}).data().toObject();
        QCOMPARE(info.value(QStringLiteral("userid")).toInt(), 2);
        QCOMPARE(info.value(QStringLiteral("agentid")).toInt(), 1);
        QCOMPARE(info.value(QStringLiteral("name")).toString(), QStringLiteral("华东分销小王"));
        // A missing key also reads as an empty text, so this accepts both forms of having no time.
        QCOMPARE(info.value(QStringLiteral("activeTime")).toString(), QString());
        // The value itself is not fixed, so only a least length is asked for.
        QVERIFY(info.value(QStringLiteral("userkey")).toString().size() >= 16);
        // Keys the shop form sends as numbers must come as numbers.
        const Reply refused = client.callWithSession(
            QStringLiteral("setPersonalStore"),
            {{QStringLiteral("data"), QJsonObject{{QStringLiteral("name"), QStringLiteral("x")},
                                                  {QStringLiteral("qq"), QString()},
                                                  {QStringLiteral("notice"), QString()},
                                                  {QStringLiteral("type"), QStringLiteral("1")},
                                                  {QStringLiteral("alipay"), 1},
                                                  {QStringLiteral("wxpay"), 1}}}});
        // type is sent as the text "1" while alipay and wxpay are numbers, so this one field is
        // what the refusal is about.
        QCOMPARE(refused.status(), 1007);
    }
};

// Runs the slots with a QCoreApplication and needs no display, since the tests talk to the service
// and create no widgets.
QTEST_GUILESS_MAIN(AccountTest)
#include "account_test.moc"
