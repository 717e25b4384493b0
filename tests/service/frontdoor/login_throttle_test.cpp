// Failed logins: free attempts, then a back-off from the last failure that doubles, per account
// and per address, read against a clock the test moves.

#include "core/login_throttle.h"

#include <QtTest>

using service::LoginThrottle;
using service::ThrottlePolicy;

class LoginThrottleTest : public QObject
{
    Q_OBJECT

  private slots:
    void accountWaitsAfterTheFreeFailuresAndTheWaitDoubles()
    {
        LoginThrottle throttle;
        const QString ip = QStringLiteral("10.0.0.1");
        std::int64_t now = 1000;
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(throttle.accountWait(QStringLiteral("demo01"), now), 0);
            throttle.failed(QStringLiteral("demo01"), ip, now);
            now += 2;
        }
        // The sixth attempt waits 30 s from the fifth failure, whatever the name's case.
        const std::int64_t fifth = now - 2;
        QCOMPARE(throttle.accountWait(QStringLiteral("DEMO01"), now), fifth + 30 - now);
        QCOMPARE(throttle.accountWait(QStringLiteral("demo01"), fifth + 29), 1);
        QCOMPARE(throttle.accountWait(QStringLiteral("demo01"), fifth + 30), 0);
        // Another account is not held.
        QCOMPARE(throttle.accountWait(QStringLiteral("demo02"), now), 0);

        // One more failure after the wait: the next wait is twice as long, then capped.
        now = fifth + 30;
        throttle.failed(QStringLiteral("demo01"), ip, now);
        QCOMPARE(throttle.accountWait(QStringLiteral("demo01"), now), 60);
        for (int i = 0; i < 10; ++i)
            throttle.failed(QStringLiteral("demo01"), ip, now);
        QCOMPARE(throttle.accountWait(QStringLiteral("demo01"), now), 900);

        // A good login (after the wait) clears the account.
        throttle.succeeded(QStringLiteral("demo01"));
        QCOMPARE(throttle.accountWait(QStringLiteral("demo01"), now), 0);
    }

    void addressWaitsAfterItsFreeFailuresAcrossNames()
    {
        ThrottlePolicy policy;
        policy.freeAddressFailures = 4;
        LoginThrottle throttle(policy);
        const QString ip = QStringLiteral("10.0.0.2");
        for (int i = 0; i < 3; ++i)
            throttle.failed(QStringLiteral("name%1").arg(i), ip, 100);
        throttle.failedCaptcha(ip, 100);
        QCOMPARE(throttle.addressWait(ip, 101), 29);
        QCOMPARE(throttle.addressWait(QStringLiteral("10.0.0.3"), 101), 0);
        // The names themselves are not held by the address's failures.
        QCOMPARE(throttle.accountWait(QStringLiteral("someoneElse"), 101), 0);
    }

    void oldFailuresAreForgotten()
    {
        LoginThrottle throttle;
        const QString ip = QStringLiteral("10.0.0.4");
        for (int i = 0; i < 4; ++i)
            throttle.failed(QStringLiteral("demo01"), ip, 0);
        // An hour later the count starts again: one more failure is not the fifth.
        throttle.failed(QStringLiteral("demo01"), ip, 3601);
        QCOMPARE(throttle.accountWait(QStringLiteral("demo01"), 3602), 0);
    }

    void aFloodOfNamesNeitherGrowsNorFreesTheAccountsHeld()
    {
        ThrottlePolicy policy;
        policy.maxRecords = 10;
        policy.freeAddressFailures = 1000;
        LoginThrottle throttle(policy);
        for (int i = 0; i < 5; ++i)
            throttle.failed(QStringLiteral("victim"), QStringLiteral("10.0.0.5"), 10);
        for (int i = 0; i < 50; ++i)
            throttle.failed(QStringLiteral("flood%1").arg(i), QStringLiteral("10.0.0.6"), 10);
        QVERIFY(throttle.accountWait(QStringLiteral("victim"), 11) > 0);
    }
};

QTEST_GUILESS_MAIN(LoginThrottleTest)
#include "login_throttle_test.moc"
