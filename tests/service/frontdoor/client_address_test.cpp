// The client of a request: the peer, unless a trusted proxy names it in X-Forwarded-For.

#include "core/client_address.h"

#include <QtTest>

using service::clientAddress;
using service::TrustedProxies;

class ClientAddressTest : public QObject
{
    Q_OBJECT

  private slots:
    void trustedProxiesAreAddressesOrNetworks()
    {
        TrustedProxies trusted;
        QVERIFY(trusted.add("10.0.0.1"));
        QVERIFY(trusted.add("192.168.0.0/16"));
        QVERIFY(trusted.add("fd00::/8"));
        QVERIFY(!trusted.add("10.0.0.0/33"));
        QVERIFY(!trusted.add("proxy.example"));
        QVERIFY(trusted.contains("10.0.0.1"));
        QVERIFY(trusted.contains("::ffff:10.0.0.1"));
        QVERIFY(!trusted.contains("10.0.0.2"));
        QVERIFY(trusted.contains("192.168.44.5"));
        QVERIFY(trusted.contains("fd12::1"));
        QVERIFY(!trusted.contains("fe80::1"));
    }

    void theClientIsTheNearestUntrustedHop_data()
    {
        QTest::addColumn<QString>("peer");
        QTest::addColumn<QString>("forwardedFor");
        QTest::addColumn<QString>("client");
        QTest::newRow("an untrusted peer's header is ignored") << "203.0.113.9"
                                                               << "198.51.100.1"
                                                               << "203.0.113.9";
        QTest::newRow("a trusted peer without the header") << "10.0.0.1"
                                                           << ""
                                                           << "10.0.0.1";
        QTest::newRow("the proxy's entry") << "10.0.0.1"
                                           << "198.51.100.1"
                                           << "198.51.100.1";
        QTest::newRow("what the client wrote itself stays left") << "10.0.0.1"
                                                                 << "6.6.6.6, 198.51.100.1"
                                                                 << "198.51.100.1";
        QTest::newRow("a chain of trusted proxies") << "10.0.0.1"
                                                    << "198.51.100.1, 192.168.1.1"
                                                    << "198.51.100.1";
        QTest::newRow("ports and brackets") << "10.0.0.1"
                                            << "[2001:db8::7]:4711, 198.51.100.1:80"
                                            << "198.51.100.1";
        QTest::newRow("an entry that is no address") << "10.0.0.1"
                                                     << "<script>, 192.168.1.1"
                                                     << "192.168.1.1";
        QTest::newRow("an IPv6 client") << "10.0.0.1"
                                        << "2001:DB8:0::7"
                                        << "2001:db8::7";
    }

    void theClientIsTheNearestUntrustedHop()
    {
        QFETCH(QString, peer);
        QFETCH(QString, forwardedFor);
        QFETCH(QString, client);
        TrustedProxies trusted;
        QVERIFY(trusted.add("10.0.0.1"));
        QVERIFY(trusted.add("192.168.0.0/16"));
        QCOMPARE(clientAddress(peer, forwardedFor, trusted), client);
    }
};

QTEST_GUILESS_MAIN(ClientAddressTest)
#include "client_address_test.moc"
