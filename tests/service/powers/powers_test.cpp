// The power an action declares is checked by the service before the action runs: an
// agent without it is refused, an agent holding it is not refused for it. The actions
// come from the service's own registry, so each action added later is covered as soon
// as it is registered.

#include "service_harness.h"

#include <QCoreApplication>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

using namespace servicetest;

namespace {

// The power_<key> columns of agents (schema.sql).
const QStringList kPowerKeys = {QStringLiteral("agent"),    QStringLiteral("msg"),
                                QStringLiteral("userData"), QStringLiteral("mac"),
                                QStringLiteral("pwd"),      QStringLiteral("pwds"),
                                QStringLiteral("online"),   QStringLiteral("renew"),
                                QStringLiteral("userDel"),  QStringLiteral("outCard")};
const QString kAgent = QStringLiteral("demo01");

constexpr int kNotAllowed = 1015;
constexpr int kSessionExpired = 1001;
const QString kMissingPower = QStringLiteral("没有此操作的权限,请联系上级代理.");

bool isMissingPower(const Reply &reply)
{
    return reply.status() == kNotAllowed && reply.msg() == kMissingPower;
}

class ActionPowersTest : public ::testing::Test
{
  protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "service_powers_test";
        static char *argv[] = {name, nullptr};
        app_ = std::make_unique<QCoreApplication>(argc, argv);
        service_ = std::make_unique<ServiceUnderTest>();
        // A failure here is reported by the test itself: gtest would only skip it.
        if (!service_->start())
            startError_ =
                service_->error().isEmpty() ? QStringLiteral("not started") : service_->error();
    }
    static void TearDownTestSuite()
    {
        service_.reset();
        app_.reset();
    }

    // Sets every power flag of the test agent: key to keyFlag, all others to the opposite.
    static bool setPowers(const QString &key, int keyFlag)
    {
        QStringList assignments;
        for (const QString &k : kPowerKeys)
            assignments
                << QStringLiteral("power_%1 = %2").arg(k).arg(k == key ? keyFlag : 1 - keyFlag);
        return service_->execSql(QStringLiteral("UPDATE agents SET %1 WHERE userName = '%2'")
                                     .arg(assignments.join(QStringLiteral(", ")), kAgent));
    }

    static std::unique_ptr<QCoreApplication> app_;
    static std::unique_ptr<ServiceUnderTest> service_;
    static QString startError_;
};

std::unique_ptr<QCoreApplication> ActionPowersTest::app_;
std::unique_ptr<ServiceUnderTest> ActionPowersTest::service_;
QString ActionPowersTest::startError_;

TEST_F(ActionPowersTest, EveryDeclaredPowerIsRequiredAndSuffices)
{
    ASSERT_TRUE(startError_.isEmpty()) << startError_.toStdString();
    QString error;
    const QList<RegisteredAction> actions = ServiceUnderTest::registeredActions(&error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    // The listing is the registry the requests reach.
    QStringList names;
    for (const RegisteredAction &action : actions)
        names << action.name;
    ASSERT_TRUE(names.contains(QStringLiteral("login")) &&
                names.contains(QStringLiteral("getHomeInfo")))
        << names.join(QLatin1Char(' ')).toStdString();

    ServiceClient client(*service_);
    ASSERT_TRUE(client.logIn(kAgent, service_->demoPassword()));

    for (const RegisteredAction &action : actions) {
        if (action.power.isEmpty())
            continue;
        SCOPED_TRACE((action.name + QStringLiteral(" needs ") + action.power).toStdString());
        EXPECT_TRUE(action.session);
        ASSERT_TRUE(kPowerKeys.contains(action.power));

        // Every power but the declared one: refused, whatever the body.
        ASSERT_TRUE(setPowers(action.power, 0));
        const Reply without = client.callWithSession(action.name, {});
        EXPECT_TRUE(isMissingPower(without)) << without.body.toStdString();

        // The declared power alone: the action goes on to its own checks.
        ASSERT_TRUE(setPowers(action.power, 1));
        const Reply with = client.callWithSession(action.name, {});
        EXPECT_TRUE(with.isJson) << with.body.toStdString();
        EXPECT_FALSE(isMissingPower(with)) << with.body.toStdString();
        EXPECT_NE(with.status(), kSessionExpired) << with.body.toStdString();
    }
}

} // namespace
