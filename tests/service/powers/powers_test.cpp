// The powers of the action catalogue's power table are checked by the service: an agent without
// an action's power is refused, an agent holding it is not refused for it; every registered
// action declares exactly the power the table gives it, so an action that forgets its power, or
// a new action with one the table lacks, fails.

#include "service_harness.h"

#include <QCoreApplication>
#include <QHash>
#include <QJsonObject>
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

// The power table of the action catalogue: which action needs which power, with a body that
// reaches the check where the power depends on what the body asks (a user's password or its
// safety password). wholeAction: the action declares the power and the service refuses before
// the handler runs.
struct PowerRow
{
    const char *action;
    const char *power;
    bool wholeAction = true;
    QJsonObject body{};
};

const PowerRow kPowerTable[] = {
    {"getAppMessageList", "msg"},
    {"delAppMessageList", "msg"},
    {"setAppUserData", "userData"},
    {"setAppCdkeyData", "userData"},
    {"setAppUserMac", "mac"},
    {"setAppCdkeyMac", "mac"},
    {"setAppUserPwd", "pwd", false, {{"data", QJsonObject{{"type", 0}}}}},
    {"setAppUserPwd", "pwds", false, {{"data", QJsonObject{{"type", 1}}}}},
    {"getAppOnlineList", "online"},
    {"delAppOnlineList", "online"},
    {"delAppUserList", "userDel"},
    {"delAppCdkeyList", "userDel"},
    {"outAppCardList", "outCard"},
    // Managing sub-agents: adding, editing, locking, money, powers, passwords, software, prices.
    {"addAppAgentList", "agent"},
    {"setAppAgentList", "agent"},
    {"setAppAgentState", "agent"},
    {"setAppAgentPrice", "agent"},
    {"setAppAgentPower", "agent"},
    {"setAppAgentPwd", "agent"},
    {"setAppAgentEmpower", "agent"},
    {"setAppAgentCardsPrice", "agent"},
};

TEST_F(ActionPowersTest, EveryActionDeclaresThePowerTheTableGivesIt)
{
    QString error;
    const QList<RegisteredAction> actions = ServiceUnderTest::registeredActions(&error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    QHash<QString, QString> declared;
    for (const RegisteredAction &action : actions)
        declared.insert(action.name, action.power);
    // The listing is the registry the requests reach.
    ASSERT_TRUE(declared.contains(QStringLiteral("login")) &&
                declared.contains(QStringLiteral("getHomeInfo")));

    QHash<QString, QString> expected;
    for (const PowerRow &row : kPowerTable) {
        const QString name = QString::fromLatin1(row.action);
        EXPECT_TRUE(declared.contains(name)) << row.action << " is not registered";
        if (row.wholeAction)
            expected.insert(name, QString::fromLatin1(row.power));
    }
    // An action the table gives no whole-action power declares none, and the others theirs.
    for (auto it = declared.cbegin(); it != declared.cend(); ++it)
        EXPECT_EQ(it.value().toStdString(), expected.value(it.key()).toStdString())
            << it.key().toStdString();
}

TEST_F(ActionPowersTest, EveryPowerOfTheTableIsRequiredAndSuffices)
{
    ASSERT_TRUE(startError_.isEmpty()) << startError_.toStdString();
    ServiceClient client(*service_);
    ASSERT_TRUE(client.logIn(kAgent, service_->demoPassword()));

    for (const PowerRow &row : kPowerTable) {
        const QString power = QString::fromLatin1(row.power);
        SCOPED_TRACE(std::string(row.action) + " needs " + row.power);
        ASSERT_TRUE(kPowerKeys.contains(power));

        // Every power but this one: refused, whatever else the body holds.
        ASSERT_TRUE(setPowers(power, 0));
        const Reply without = client.callWithSession(QString::fromLatin1(row.action), row.body);
        EXPECT_TRUE(isMissingPower(without)) << without.body.toStdString();

        // This power alone: the action goes on to its own checks.
        ASSERT_TRUE(setPowers(power, 1));
        const Reply with = client.callWithSession(QString::fromLatin1(row.action), row.body);
        EXPECT_TRUE(with.isJson) << with.body.toStdString();
        EXPECT_FALSE(isMissingPower(with)) << with.body.toStdString();
        EXPECT_NE(with.status(), kSessionExpired) << with.body.toStdString();
    }
}

} // namespace
