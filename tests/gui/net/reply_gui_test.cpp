// The reply skeleton on the real shell: what the user sees for each kind of reply, and that a
// reply for a page that has gone is dropped without a trace.
#include "app/startup.h"
#include "loopback_http_server.h"
#include "shell/layers.h"
#include "shell/routes.h"
#include "shell/views.h"
#include "support/screenshot.h"
#include "support/toast.h"
#include "toolkit/widgets.h"
#include "ui/reply.h"

#include "net/request_dispatcher.h"

#include <QApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

using namespace driver;

namespace {

// Waits until the toast has its final place (its animation ends within a second), then saves the
// window.
void screenshotOnceToastSettles(const QString &name)
{
    QPointer<QWidget> box = childById(toastRoot(), 2);
    QTRY_VERIFY(box && box->width() > 100);
    QPoint last;
    QTRY_VERIFY([&] {
        const QPoint now = box->pos();
        const bool still = now == last;
        last = now;
        return still;
    }());
    screenshot(name);
}

// The text of the shown toast in its plain form; null when no plain toast is shown.
QString plainTipsText()
{
    QWidget *box = childById(toastRoot(), 2);
    return box && box->isVisible() ? elementText(childById(box, 2)) : QString();
}

void dropToast()
{
    if (QWidget *root = toastRoot())
        destroyElement(root);
}

struct Outcome
{
    QStringList calls;
    int dataX = -1;
};

ServiceReply answered(const QByteArray &body)
{
    return {ServiceReply::Outcome::Answered, body};
}
const ServiceReply kNotSent{ServiceReply::Outcome::NotSent, {}};
const ServiceReply kTransportFailed{ServiceReply::Outcome::TransportFailed, {}};

ReplySteps recordingSteps(Outcome &outcome, std::function<bool()> alive = {})
{
    return ReplySteps{
        .pageAlive = std::move(alive),
        .success =
            [&outcome](const JsonDocument &reply) {
                outcome.calls << "success";
                outcome.dataX = reply.getInt("data.x");
            },
        .failure = [&outcome](const JsonDocument &) { outcome.calls << "failure"; },
        .unreachable = [&outcome] { outcome.calls << "unreachable"; },
    };
}

} // namespace

class ReplyGuiTest : public QObject
{
    Q_OBJECT

    Element page;
    // A page of its own under "main": navigating to it closes the login page.
    class TestPage : public PageFlow
    {
      public:
        explicit TestPage(Element &page) : page_(page) {}
        void load() override
        {
            unload();
            loadView(elementByName("@main:body"), page_, "layerSure.xml");
        }
        void unload() override { closePage(page_); }

      private:
        Element &page_;
    } testPage{page};
    // The pages opened here (the login page) send requests that stay unanswered, so that no
    // toast of theirs covers the one under test.
    LoopbackHttpServer silentService{[](const RecordedRequest &) {
        CannedReply reply;
        reply.neverAnswer = true;
        return reply;
    }};

  private slots:
    void initTestCase()
    {
        setScreenshotPrefix("net_reply_");
        qputenv("ORVANDEL_BASE_URL", silentService.url().toUtf8());
        QVERIFY(openMainWindow(QApplication::arguments()));
        QVERIFY(QTest::qWaitForWindowExposed(mainWindow()));
        mainWindow()->resize(1024, 768);
        QList<Route> routes = routeTable();
        routes.append({.parent = "main", .path = "netTestPage", .page = &testPage});
        setRoutes(routes);
    }

    void init()
    {
        QVERIFY(navigate("main", "netTestPage"));
        QVERIFY(isLive(page));
        dropToast();
        QVERIFY(beginLoading());
    }

    void eachReplyKindShowsWhatItShould_data()
    {
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<QStringList>("calls");
        const int came = int(ServiceReply::Outcome::Answered);
        QTest::newRow("success") << came
                                 << QByteArray(R"({"status":200,"msg":"done","data":{"x":7}})")
                                 << QString() << QStringList{"success"};
        QTest::newRow("refused") << came << QByteArray(R"({"status":500,"msg":"余额不足"})")
                                 << "余额不足" << QStringList{"failure"};
        QTest::newRow("no status")
            << came << QByteArray(R"({"msg":"无状态"})") << "无状态" << QStringList{"failure"};
        QTest::newRow("no msg") << came << QByteArray(R"({"status":3})") << ""
                                << QStringList{"failure"};
        QTest::newRow("transport failure")
            << int(ServiceReply::Outcome::TransportFailed) << QByteArray()
            << "当前网络异常,请稍后再试." << QStringList{"unreachable"};
        QTest::newRow("error page")
            << came << QByteArray("<html><body>502 Bad Gateway</body></html>")
            << "当前网络异常,请稍后再试." << QStringList{"unreachable"};
        QTest::newRow("empty reply")
            << came << QByteArray() << "当前网络异常,请稍后再试." << QStringList{"unreachable"};
        QTest::newRow("not sent") << int(ServiceReply::Outcome::NotSent) << QByteArray()
                                  << "当前客户端请求异常." << QStringList{"unreachable"};
    }
    void eachReplyKindShowsWhatItShould()
    {
        QFETCH(int, outcome);
        QFETCH(QByteArray, reply);
        QFETCH(QString, toast);
        QFETCH(QStringList, calls);
        Outcome recorded;
        replyHandler(recordingSteps(recorded, [this] { return isLive(page); }))(
            {ServiceReply::Outcome(outcome), reply});
        QVERIFY(!isLoading());
        QCOMPARE(recorded.calls, calls);
        if (calls == QStringList{"success"}) {
            QCOMPARE(recorded.dataX, 7);
            QVERIFY(!toastRoot());
        } else {
            QVERIFY(toastRoot());
            QCOMPARE(plainTipsText(), toast);
        }
        if (QTest::currentDataTag() == QLatin1String("transport failure"))
            screenshotOnceToastSettles("network_message");
    }

    // A quiet background fill: neither a refusal nor an unreachable service shows a toast, and
    // the page's own steps still run.
    void aQuietFillShowsNothingOnAnyFailure()
    {
        for (const ServiceReply &reply :
             {answered(R"({"status":500,"msg":"x"})"), kTransportFailed, kNotSent}) {
            Outcome outcome;
            ReplySteps steps = recordingSteps(outcome, [this] { return isLive(page); });
            steps.showMessage = false;
            steps.showUnreachable = false;
            replyHandler(steps)(reply);
            QCOMPARE(outcome.calls.size(), 1);
            QVERIFY(!toastRoot());
        }
    }

    // Real exchanges with peers that misbehave, through the application's dispatcher, while a
    // request to a peer that never answers stays on the wire.
    void misbehavingPeersShowTheNetworkMessage_data()
    {
        QTest::addColumn<QString>("peer");
        QTest::newRow("refused") << "refused";
        QTest::newRow("garbage") << "garbage";
        QTest::newRow("HTML 502") << "html502";
        QTest::newRow("reply over the cap") << "overCap";
    }
    void misbehavingPeersShowTheNetworkMessage()
    {
        QFETCH(QString, peer);
        QString baseUrl;
        QTcpServer raw;
        std::unique_ptr<LoopbackHttpServer> http;
        if (peer == QLatin1String("refused")) {
            QVERIFY(raw.listen(QHostAddress::LocalHost));
            baseUrl = QStringLiteral("http://127.0.0.1:%1/").arg(raw.serverPort());
            raw.close(); // nobody listens there now
        } else if (peer == QLatin1String("garbage")) {
            QVERIFY(raw.listen(QHostAddress::LocalHost));
            connect(&raw, &QTcpServer::newConnection, &raw, [&raw] {
                QTcpSocket *socket = raw.nextPendingConnection();
                static const char kGarbage[] = "\x00\x7f not a reply \r\n\r\n";
                socket->write(kGarbage, sizeof kGarbage - 1);
                socket->disconnectFromHost();
            });
            baseUrl = QStringLiteral("http://127.0.0.1:%1/").arg(raw.serverPort());
        } else {
            const bool overCap = peer == QLatin1String("overCap");
            http = std::make_unique<LoopbackHttpServer>([overCap](const RecordedRequest &) {
                CannedReply reply;
                reply.status = overCap ? 200 : 502;
                reply.body = overCap ? QByteArray(65 * 1024 * 1024, '{')
                                     : QByteArray("<html><body>502 Bad Gateway</body></html>");
                return reply;
            });
            baseUrl = http->url();
        }

        // One request that stalls, then the one under test: the second is not held up.
        setEndpointSource([this] { return ServiceEndpoint{silentService.url(), "s"}; });
        // Shared: the stalled request ends (by its time-out) after this test has returned.
        auto stalledHandled = std::make_shared<int>(0);
        sendRequest(QStringLiteral("stalls"), QStringLiteral("{}"),
                    [stalledHandled](const ServiceReply &) { ++*stalledHandled; });
        setEndpointSource([baseUrl] { return ServiceEndpoint{baseUrl, "s"}; });
        Outcome outcome;
        sendRequest(QStringLiteral("getHomeInfo"), QStringLiteral("{}"),
                    replyHandler(recordingSteps(outcome, [this] { return isLive(page); })));
        QTRY_COMPARE_WITH_TIMEOUT(outcome.calls, QStringList{"unreachable"}, 20000);
        QVERIFY(!isLoading());
        QCOMPARE(plainTipsText(), QStringLiteral("当前网络异常,请稍后再试."));
        QCOMPARE(*stalledHandled, 0);
        setEndpointSource([this] { return ServiceEndpoint{silentService.url(), "s"}; });
        if (peer == QLatin1String("garbage"))
            screenshotOnceToastSettles("garbage_peer");
    }

    void replyForAClosedPageIsDroppedSilently()
    {
        closePage(page);
        for (const ServiceReply &reply : {answered(R"({"status":500,"msg":"x"})"), kTransportFailed,
                                          answered(R"({"status":200})"), kNotSent}) {
            Outcome outcome;
            replyHandler(recordingSteps(outcome, [this] { return isLive(page); }))(reply);
            QVERIFY(outcome.calls.isEmpty());
            QVERIFY(!toastRoot());
            QVERIFY(!isLoading());
        }
    }

    void sessionExpiredReturnsToLoginBeforeTheMessage()
    {
        Outcome outcome;
        replyHandler(recordingSteps(outcome, [this] { return isLive(page); }))(
            answered(R"({"status":1001,"msg":"登录已过期,请重新登录"})"));
        QVERIFY(isLive(elementByName("@login:user")));
        QVERIFY(!isLive(page)); // the login page replaced it...
        QCOMPARE(plainTipsText(),
                 QStringLiteral("登录已过期,请重新登录")); // ...and the message is on top
        QVERIFY(outcome.calls.isEmpty()); // no failure work for the page that has gone
        screenshotOnceToastSettles("session_expired");
    }
};

QTEST_MAIN(ReplyGuiTest)
#include "reply_gui_test.moc"
