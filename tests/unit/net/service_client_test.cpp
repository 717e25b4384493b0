// The signed envelope and the request dispatcher against a loopback server that records what
// arrives, with the UI thread's event loop running the reply handlers.
#include "loopback_http_server.h"
#include "net/http_text.h"
#include "net/request_dispatcher.h"
#include "net/service_call.h"
#include "net/web_access.h"
#include "json/json_document.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QRegularExpression>
#include <QtTest>

#include <system_error>

namespace {

// Goes into the signature only and must not appear in what is sent.
const QByteArray kSecret = "test-secret-7f3a";

// The four fields as text taken from the wire; data stays in its hex form.
struct Envelope
{
    QString nonce;
    qint64 timestamp = 0;
    QString data;
    QString sign;
};

// Reads the envelope the way the service must: by its exact compact text.
bool readEnvelope(const QByteArray &body, Envelope &out)
{
    // Being anchored at both ends, the pattern also fixes the order of the fields and allows no
    // blanks. The third group of the nonce is in lower case while the others are in upper case,
    // and data is upper-case hex while the signature is lower-case.
    static const QRegularExpression shape(QString::fromUtf8(
        R"re(^\{"nonce":"([0-9A-F]{8}-[0-9A-F]{4}-[0-9a-f]{4}-[0-9A-F]{4}-[0-9A-F]{12})",)re"
        R"re("timestamp":(\d{10}),"data":"([0-9A-F]*)","sign":"([0-9a-f]{32})"\}$)re"));
    const QRegularExpressionMatch match = shape.match(QString::fromUtf8(body));
    // On a mismatch the output is left untouched, so callers must check the result first.
    if (!match.hasMatch())
        return false;
    out = {match.captured(1), match.captured(2).toLongLong(), match.captured(3), match.captured(4)};
    return true;
}

// Recomputes the signature on its own: the MD5 of nonce, secret, timestamp and data joined without
// separators. The data enters as the hex text that was sent, not as the decoded body.
QString expectedSign(const Envelope &e)
{
    const QByteArray text =
        e.nonce.toUtf8() + kSecret + QByteArray::number(e.timestamp) + e.data.toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Md5).toHex());
}

QString decodedData(const Envelope &e)
{
    return QString::fromUtf8(QByteArray::fromHex(e.data.toLatin1()));
}

} // namespace

class ServiceClientTest : public QObject
{
    Q_OBJECT

  private:
    // The endpoint source reads this whenever it is asked, so changing it redirects later
    // requests.
    QString baseUrl_;

    void pointAt(const QString &baseUrl) { baseUrl_ = baseUrl; }

  private slots:
    // Qt Test runs this before every test function, so no test inherits cookies from the one
    // before.
    void init()
    {
        // The lambda captures the object, not the address, so a test can call pointAt() after this
        // has run.
        setEndpointSource([this] { return ServiceEndpoint{baseUrl_, kSecret}; });
        clearSharedCookies();
    }

    void nonceAndDataFormats()
    {
        const QRegularExpression guid(
            QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9a-f]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
        const QString first = makeNonce();
        QVERIFY2(guid.match(first).hasMatch(), qPrintable(first));
        // Two nonces in a row must differ.
        QVERIFY(first != makeNonce());
        // The text is encoded as UTF-8 and then as hex: three bytes for each Chinese character and
        // one for the letter make 7 bytes, or 14 digits.
        QCOMPARE(encodeData(QStringLiteral("中文a")), QStringLiteral("E4B8ADE6968761"));
        QCOMPARE(encodeData(QString()), QString());
        // Seconds since the epoch have 10 digits and milliseconds 13.
        QCOMPARE(makeTimestamp().size(), 10);
        QCOMPARE(makeTimestamp(false).size(), 13);
    }

    void envelopeArrivesSignedAsWritten()
    {
        LoopbackHttpServer server([](const RecordedRequest &) {
            CannedReply reply;
            reply.body = R"({"status":200,"msg":"好"})";
            return reply;
        });
        pointAt(server.url(QStringLiteral("/api/")));
        const QString body =
            QString::fromUtf8(R"({"user":"agent01","token":"t","remarks":"备注 <H> 第二段<H>"})");
        const qint64 before = QDateTime::currentSecsSinceEpoch();
        QList<ServiceReply> replies;
        sendRequest(QStringLiteral("getChargeLog"), body,
                    [&](const ServiceReply &reply) { replies << reply; });
        QTRY_COMPARE(replies.size(), 1);
        QCOMPARE(replies.first().outcome, ServiceReply::Outcome::Answered);
        QCOMPARE(replies.first().body, QByteArray(R"({"status":200,"msg":"好"})"));

        const RecordedRequest request = server.requests().value(0);
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.target, QByteArray("/api/proxy/getChargeLog"));
        QCOMPARE(request.header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
        QCOMPARE(request.header("Referer"),
                 server.url(QStringLiteral("/api/proxy/getChargeLog")).toUtf8());
        QCOMPARE(request.header("Accept-Language"), QByteArray("zh-cn"));
        QCOMPARE(request.header("User-Agent"), QByteArray(kDefaultUserAgent));

        Envelope envelope;
        QVERIFY2(readEnvelope(request.body, envelope), request.body.constData());
        QCOMPARE(envelope.sign, expectedSign(envelope));
        QCOMPARE(decodedData(envelope), body); // "<H>" and Chinese text intact
        QCOMPARE(envelope.data.size(), body.toUtf8().size() * 2);
        QVERIFY(envelope.timestamp >= before &&
                envelope.timestamp <= QDateTime::currentSecsSinceEpoch());
        QVERIFY(!request.body.contains(kSecret));
    }

    // Calls run on kept handles: each still goes out as a fresh one would, with its own target,
    // headers and body, on the one connection, also after a call that failed; and the reply's
    // bytes reach a handler that takes them exactly as they came.
    void keptHandlesSendEachCallAsItsOwn()
    {
        LoopbackHttpServer server([](const RecordedRequest &request) {
            CannedReply reply;
            reply.body = "{\"target\":\"" + request.target + "\",\"raw\":\"\xff\xfe\"}";
            return reply;
        });
        pointAt(server.url(QStringLiteral("/")));
        const QStringList actions = {"getChargeLog", "getHomeInfo", "getChargeLog",
                                     "refused",      "getCardList", "getChargeLog"};
        QList<ServiceReply> replies;
        for (int i = 0; i < actions.size(); ++i) {
            if (actions[i] == QLatin1String("refused"))
                pointAt(QStringLiteral("http://127.0.0.1:1/"));
            const QString body = QStringLiteral(R"({"action":"%1","pad":"%2"})")
                                     .arg(actions[i], QString(i * 7, QLatin1Char('x')));
            sendRequest(actions[i], body, [&](const ServiceReply &reply) { replies << reply; });
            QTRY_COMPARE(replies.size(), i + 1);
            pointAt(server.url(QStringLiteral("/")));
        }
        const QList<RecordedRequest> requests = server.requests();
        QCOMPARE(requests.size(), actions.size() - 1);
        int at = 0;
        for (int i = 0; i < actions.size(); ++i) {
            if (actions[i] == QLatin1String("refused")) {
                QCOMPARE(replies[i].outcome, ServiceReply::Outcome::TransportFailed);
                QCOMPARE(replies[i].body, QByteArray());
                continue;
            }
            const RecordedRequest &request = requests[at++];
            const QByteArray target = "/proxy/" + actions[i].toUtf8();
            QCOMPARE(request.target, target);
            QCOMPARE(request.header("Referer"), server.url(QString::fromUtf8(target)).toUtf8());
            QCOMPARE(request.headerNames(), requests[0].headerNames());
            QCOMPARE(request.connection, 1);
            Envelope envelope;
            QVERIFY(readEnvelope(request.body, envelope));
            QCOMPARE(envelope.sign, expectedSign(envelope));
            QCOMPARE(decodedData(envelope), QStringLiteral(R"({"action":"%1","pad":"%2"})")
                                                .arg(actions[i], QString(i * 7, QLatin1Char('x'))));
            QCOMPARE(replies[i].outcome, ServiceReply::Outcome::Answered);
            QCOMPARE(replies[i].body, "{\"target\":\"" + target + "\",\"raw\":\"\xff\xfe\"}");
        }
    }

    // An empty body is a reply like any other (its handler finds it is no JSON); only an
    // exchange that never got a whole reply is a transport failure.
    void failedExchangeIsToldFromAnEmptyReply_data()
    {
        QTest::addColumn<bool>("listening");
        QTest::newRow("empty body") << true;
        QTest::newRow("nobody listening") << false;
    }
    void failedExchangeIsToldFromAnEmptyReply()
    {
        QFETCH(bool, listening);
        LoopbackHttpServer server;
        pointAt(listening ? server.url(QStringLiteral("/"))
                          : QStringLiteral("http://127.0.0.1:1/"));
        QList<ServiceReply> replies;
        sendRequest(QStringLiteral("getHomeInfo"), QStringLiteral("{}"),
                    [&](const ServiceReply &reply) { replies << reply; });
        QTRY_COMPARE(replies.size(), 1);
        QCOMPARE(replies.first().outcome, listening ? ServiceReply::Outcome::Answered
                                                    : ServiceReply::Outcome::TransportFailed);
        QCOMPARE(replies.first().body, QByteArray());
    }

    void repliesReachHandlersInCompletionOrder()
    {
        std::atomic_bool secondHandled{false};
        LoopbackHttpServer server([&](const RecordedRequest &request) {
            CannedReply reply;
            reply.body = request.target.endsWith("first") ? "first" : "second";
            // The first reply waits until the second one has reached its handler.
            if (request.target.endsWith("first"))
                for (int i = 0; i < 1000 && !secondHandled; ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
            return reply;
        });
        pointAt(server.url(QStringLiteral("/")));
        QList<QByteArray> order;
        sendRequest(QStringLiteral("first"), QStringLiteral("{}"),
                    [&](const ServiceReply &reply) { order << reply.body; });
        QTRY_COMPARE(server.requests().size(), 1);
        sendRequest(QStringLiteral("second"), QStringLiteral("{}"), [&](const ServiceReply &reply) {
            order << reply.body;
            secondHandled = true;
        });
        QTRY_COMPARE(order.size(), 2);
        QCOMPARE(order, (QList<QByteArray>{"second", "first"}));
    }

    void handlerRunsOnceWhenNoWorkerStarts()
    {
        RequestDispatcher dispatcher;
        dispatcher.setThreadStarter([](std::function<void()>) -> std::thread {
            throw std::system_error(
                std::make_error_code(std::errc::resource_unavailable_try_again));
        });
        QList<ServiceReply> replies;
        dispatcher.send(QStringLiteral("getHomeInfo"), QStringLiteral("{}"),
                        [&](const ServiceReply &reply) { replies << reply; });
        QTRY_COMPARE(replies.size(), 1);
        QCOMPARE(replies.first().outcome, ServiceReply::Outcome::NotSent);
        QCoreApplication::processEvents();
        QCOMPARE(replies.size(), 1);
        QCOMPARE(dispatcher.workerCount(), 0);
    }

    void poolIsBounded()
    {
        LoopbackHttpServer server;
        const QString url = server.url(QStringLiteral("/download"));
        // At most two workers for eight jobs, so jobs must queue and workers must be used again.
        RequestDispatcher dispatcher(2);
        int handled = 0;
        for (int i = 0; i < 8; ++i)
            dispatcher.runOnWorker([url] { return webAccess(url); },
                                   [&](const QByteArray &) { ++handled; });
        QTRY_COMPARE(handled, 8);
        // The bound is an upper one: a single worker may have done all the jobs.
        QVERIFY(dispatcher.workerCount() <= 2);
        QCOMPARE(server.requests().size(), 8);
    }

    void stalledRequestsDoNotHoldOthersBack()
    {
        LoopbackHttpServer stalling([](const RecordedRequest &) {
            CannedReply reply;
            reply.neverAnswer = true;
            return reply;
        });
        LoopbackHttpServer answering;
        auto *dispatcher = new RequestDispatcher(2);
        int stalledHandled = 0;
        pointAt(stalling.url(QStringLiteral("/")));
        for (int i = 0; i < 6; ++i)
            dispatcher->send(QStringLiteral("stalls"), QStringLiteral("{}"),
                             [&](const ServiceReply &) { ++stalledHandled; });
        // Every request is on the wire at once, more than there are workers.
        QTRY_COMPARE(stalling.requests().size(), 6);

        pointAt(answering.url(QStringLiteral("/")));
        QList<ServiceReply> replies;
        for (int i = 0; i < 3; ++i)
            dispatcher->send(QStringLiteral("answers"), QStringLiteral("{}"),
                             [&](const ServiceReply &reply) { replies << reply; });
        QTRY_COMPARE(replies.size(), 3);
        QCOMPARE(stalledHandled, 0);
        QCOMPARE(dispatcher->transfersRunning(), 6);
        // A later request reuses a connection the three left open.
        const int connections = answering.connectionsAccepted();
        dispatcher->send(QStringLiteral("answers"), QStringLiteral("{}"),
                         [&](const ServiceReply &reply) { replies << reply; });
        QTRY_COMPARE(replies.size(), 4);
        QCOMPARE(answering.connectionsAccepted(), connections);

        delete dispatcher; // aborts the six: nothing of theirs arrives
        QCoreApplication::processEvents();
        QCOMPARE(stalledHandled, 0);
    }

    void aNewerFetchOfTheSameKeyCancelsTheOlder()
    {
        LoopbackHttpServer stalling([](const RecordedRequest &) {
            CannedReply reply;
            reply.neverAnswer = true;
            return reply;
        });
        LoopbackHttpServer answering([](const RecordedRequest &request) {
            CannedReply reply;
            // Echoes the path, so the bytes received show which fetch they belong to.
            reply.body = request.target;
            return reply;
        });
        RequestDispatcher dispatcher;
        QList<QByteArray> images;
        auto keep = [&](const QByteArray &bytes) { images << bytes; };
        dispatcher.fetch(stalling.url(QStringLiteral("/code/1")), {}, keep,
                         QStringLiteral("captcha"));
        // Waits until the first fetch has reached the server, so the next one has to cancel a
        // transfer in progress and not one that has yet to start.
        QTRY_COMPARE(stalling.requests().size(), 1);
        dispatcher.fetch(answering.url(QStringLiteral("/code/2")), {}, keep,
                         QStringLiteral("captcha"));
        QTRY_COMPARE(images.size(), 1);
        QCOMPARE(images.first(), QByteArray("/code/2"));
        QTRY_COMPARE(dispatcher.transfersRunning(), 0); // the older one was dropped, not left

        // Two in a row to a peer that answers: only the newer one is handed on.
        images.clear();
        // No wait follows this fetch, so the newer one may come before or after its reply; in
        // either case only /code/4 may be handed on.
        dispatcher.fetch(answering.url(QStringLiteral("/code/3")), {}, keep,
                         QStringLiteral("captcha"));
        dispatcher.fetch(answering.url(QStringLiteral("/code/4")), {}, keep,
                         QStringLiteral("captcha"));
        QTRY_COMPARE(images.size(), 1);
        QTRY_COMPARE(dispatcher.transfersRunning(), 0);
        // The older reply could have been queued already, so the loop runs once more before the
        // list is compared.
        QCoreApplication::processEvents();
        QCOMPARE(images, (QList<QByteArray>{"/code/4"}));
        // Without a key fetches are independent.
        dispatcher.fetch(answering.url(QStringLiteral("/a")), {}, keep);
        dispatcher.fetch(answering.url(QStringLiteral("/b")), {}, keep);
        // The one image kept from above plus the two fetches without a key make three.
        QTRY_COMPARE(images.size(), 3);
    }

    void shutdownAbortsRunningTransfersAndDeliversNothing()
    {
        LoopbackHttpServer server([](const RecordedRequest &) {
            CannedReply reply;
            reply.neverAnswer = true;
            return reply;
        });
        pointAt(server.url(QStringLiteral("/")));
        auto *dispatcher = new RequestDispatcher(2);
        int handled = 0;
        dispatcher->send(QStringLiteral("slow"), QStringLiteral("{}"),
                         [&](const ServiceReply &) { ++handled; });
        dispatcher->send(QStringLiteral("slow"), QStringLiteral("{}"),
                         [&](const ServiceReply &) { ++handled; });
        dispatcher->send(QStringLiteral("queued"), QStringLiteral("{}"),
                         [&](const ServiceReply &) { ++handled; });
        // All three are on the wire at once: none waits for a worker.
        QTRY_COMPARE(server.requests().size(), 3);
        delete dispatcher; // returns once the transfers are aborted (well before their 30 s
                           // time-out)
        QCoreApplication::processEvents();
        QCOMPARE(handled, 0);
        QCOMPARE(server.requests().size(), 3);
    }
};

// Creates the application object whose event loop the reply handlers need, then runs the test
// functions.
QTEST_MAIN(ServiceClientTest)
#include "service_client_test.moc"
