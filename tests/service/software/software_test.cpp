// The software an agent sells, as its choosers receive it: only the apps it is authorised for
// (a withdrawn authorisation is gone), whatever the tree around it holds.
// Figures come from the demo data (service/sql/demo.sql states them).

#include "service_harness.h"

#include <QtTest>

using namespace servicetest;

class SoftwareTest : public QObject
{
    Q_OBJECT

  private:
    ServiceUnderTest service;

  private slots:
    void initTestCase() { QVERIFY2(service.start(), qPrintable(service.error())); }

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
            QVERIFY2(o.value(QStringLiteral("id")).isDouble(), "ids are JSON integers");
            got << QStringLiteral("%1 %2")
                       .arg(o.value(QStringLiteral("id")).toInteger())
                       .arg(o.value(QStringLiteral("name")).toString());
        }
        QCOMPARE(got.join(QLatin1Char('|')), apps);
    }
};

QTEST_GUILESS_MAIN(SoftwareTest)
#include "software_test.moc"
