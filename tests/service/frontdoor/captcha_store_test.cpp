// Pending captcha answers: single use within their lifetime, bounded per address and in all,
// the oldest dropped first, read against a clock the test sets.

#include "core/captcha_store.h"

#include <QtTest>

using service::CaptchaLimits;
using service::CaptchaStore;

class CaptchaStoreTest : public QObject
{
    Q_OBJECT

  private slots:
    void anAnswerIsGoodOnceWithinItsLifetime()
    {
        CaptchaStore store(CaptchaLimits{.lifetime = 300});
        store.put("a", "K7MQ", "10.0.0.1", 1000);
        QCOMPARE(store.take("a", 1001), std::optional<QString>("K7MQ"));
        QCOMPARE(store.take("a", 1002), std::nullopt);
        // Spent, the session is still known, and a new image answers again.
        QVERIFY(store.isSession("a", 1002));
        store.put("a", "ABCD", "10.0.0.1", 1003);
        QCOMPARE(store.size(), 1);
        store.put("b", "WXYZ", "10.0.0.1", 1003);
        QCOMPARE(store.take("b", 1303), std::optional<QString>("WXYZ"));
        store.put("c", "WXYZ", "10.0.0.1", 1003);
        QCOMPARE(store.take("c", 1304), std::nullopt);
        QVERIFY(!store.isSession("c", 1304));
        QVERIFY(!store.isSession("never", 1000));
    }

    void anAddressFloodingDropsOnlyItsOwnOldest()
    {
        CaptchaStore store(CaptchaLimits{.perAddress = 3, .total = 1000});
        store.put("other", "OTHR", "10.0.0.2", 100);
        for (int i = 0; i < 50; ++i)
            store.put(QStringLiteral("f%1").arg(i), "FLOD", "10.0.0.1", 100);
        QCOMPARE(store.size(), 4);
        QVERIFY(!store.isSession("f46", 100));
        QVERIFY(store.isSession("f47", 100) && store.isSession("f49", 100));
        QCOMPARE(store.take("other", 101), std::optional<QString>("OTHR"));
        // A session moving to another address is counted there only.
        store.put("f47", "MOVE", "10.0.0.3", 102);
        store.put("f50", "FLOD", "10.0.0.1", 102);
        QVERIFY(store.isSession("f48", 102) && store.isSession("f47", 102));
    }

    void theStoreAsAWholeKeepsItsNewest()
    {
        CaptchaStore store(CaptchaLimits{.perAddress = 100, .total = 10});
        for (int i = 0; i < 500; ++i)
            store.put(QStringLiteral("s%1").arg(i), "ABCD", QStringLiteral("10.1.%1.1").arg(i),
                      200);
        QCOMPARE(store.size(), 10);
        QVERIFY(!store.isSession("s489", 200));
        QVERIFY(store.isSession("s490", 200));
        // The same session asked again and again stays one answer.
        for (int i = 0; i < 500; ++i)
            store.put("again", "ABCD", "10.2.0.1", 201);
        QCOMPARE(store.size(), 10);
        QVERIFY(store.isSession("again", 201));
    }
};

QTEST_GUILESS_MAIN(CaptchaStoreTest)
#include "captcha_store_test.moc"
