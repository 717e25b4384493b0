// The service's front door under slow peers, floods and odd bodies: workers, body limits for
// every encoding, the envelope read before any work, login throttling, captcha cookies, one
// service per port and private database files.

#include "service_harness.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonDocument>
#include <QProcess>
#include <QtTest>

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <vector>

using namespace servicetest;

namespace {

// The body limit these tests probe: one byte more is expected to be refused with 1009, while
// bodies a few bytes short of it must get past the size check.
constexpr int kMiB = 1024 * 1024;

// A body of getClientInfo that fills the envelope to about the given size.
QByteArray envelopeOfSize(const ServiceClient &client, int bytes)
{
    // envelope() writes the text as hex, so each padding character costs two bytes of the body.
    // For 600 KiB (614400) the padding is 307160, the JSON text 307170 and its hex 614340, to
    // which the nonce, timestamp, signature and keys are added. The max keeps a small size from
    // giving a negative count.
    const int padding = std::max(0, bytes / 2 - 40);
    return client.envelope("{\"ver\":\"" + QByteArray(padding, 'a') + "\"}");
}

Reply toReply(const httplib::Result &result)
{
    Reply reply;
    // No HTTP answer at all (refused, timed out, cut off) leaves the Reply as constructed, so the
    // caller's checks fail instead of reading a missing result.
    if (!result)
        return reply;
    reply.httpStatus = result->status;
    reply.body = QByteArray::fromStdString(result->body);
    const QJsonDocument doc = QJsonDocument::fromJson(reply.body);
    // A parse failure gives a null document, so isJson is true only for a JSON object; an array or
    // plain text counts as no JSON.
    reply.isJson = doc.isObject();
    reply.json = doc.object();
    return reply;
}

// Posts the body with chunked transfer encoding, in pieces of at most 64 KiB.
Reply postChunked(int port, const QString &action, const QByteArray &body)
{
    // A content provider without a length makes httplib send chunks, so the service can't learn
    // the total size from a header. Post returns only when the exchange is over, which is why the
    // lambda may hold the body by reference.
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(30, 0);
    return toReply(
        client.Post(("/proxy/" + action).toStdString(),
                    [&body](size_t offset, httplib::DataSink &sink) {
                        // httplib calls this again with the count of bytes written so far. A body
                        // of 1 MiB + 1 goes out as 16 full pieces and one of a single byte; the
                        // next call finds nothing left and ends the body with done().
                        if (offset < size_t(body.size()))
                            sink.write(body.constData() + offset,
                                       std::min<size_t>(64 * 1024, size_t(body.size()) - offset));
                        else
                            sink.done();
                        return true;
                    },
                    "application/x-www-form-urlencoded"));
}

// A plain TCP connection to the service, closed when it goes.
class Peer
{
  public:
    explicit Peer(int port)
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(quint16(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // A failed socket() is caught here too, so one check of connected() covers both steps.
        connected_ =
            fd_ >= 0 && ::connect(fd_, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    }
    ~Peer()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    // A copy would close the same descriptor a second time, perhaps after the number had been
    // given to another connection.
    Peer(const Peer &) = delete;
    Peer &operator=(const Peer &) = delete;
    bool connected() const { return connected_; }
    bool send(const QByteArray &bytes)
    {
        // Without MSG_NOSIGNAL, writing to a connection the service has already closed would raise
        // SIGPIPE and end the whole test program. A partial write also counts as failure.
        return ::send(fd_, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL) == bytes.size();
    }
    // Waits up to the given time for the service to end the connection; what it sent before
    // goes to received.
    bool closedWithin(int milliseconds, QByteArray *received)
    {
        pollfd p{fd_, POLLIN, 0};
        // The time covers only the wait for the first byte or for the close. A time-out and a poll
        // error both give false.
        if (::poll(&p, 1, milliseconds) <= 0)
            return false;
        char buffer[4096];
        // Once something has arrived, this reads on, blocking, until the connection ends. Both an
        // orderly end (0) and a reset (-1) count as closed, and bytes read before either are kept.
        for (;;) {
            const ssize_t got = ::recv(fd_, buffer, sizeof buffer, 0);
            if (got <= 0)
                return true;
            received->append(buffer, int(got));
        }
    }

  private:
    int fd_ = -1;
    bool connected_ = false;
};

} // namespace

class FrontDoorTest : public QObject
{
    Q_OBJECT

  private:
    ServiceUnderTest service;

  private slots:
    // A request's line and headers may take 1 s in all here (5 s by default).
    void initTestCase()
    {
        // When this check fails, Qt Test runs none of the other slots, so they can rely on a
        // running service and a known port.
        QVERIFY2(service.start({QStringLiteral("--header-deadline"), QStringLiteral("1")}),
                 qPrintable(service.error()));
    }

    void slowAndIdlePeersLeaveOthersServed()
    {
        // Peers that send part of their headers and stop, and peers that never send a byte:
        // each holds a connection (and so a worker) until its time-out.
        std::vector<std::unique_ptr<Peer>> peers;
        // Sixteen peers stop in the middle of a header name and sixteen stay silent. The vector
        // keeps them all connected until the slot ends; Peer can't be copied or moved, hence the
        // pointers.
        for (int i = 0; i < 32; ++i) {
            auto peer = std::make_unique<Peer>(service.port());
            QVERIFY(peer->connected());
            if (i % 2 == 0)
                QVERIFY(peer->send(
                    "POST /proxy/getClientInfo HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-"));
            peers.push_back(std::move(peer));
        }
        // A real client is answered at once, not after the slow peers' time-outs (5 s each);
        // the bound leaves room for a loaded machine.
        httplib::Client client("127.0.0.1", service.port());
        // Both limits are well below the 5 s named above, so a request stuck behind the slow peers
        // fails here instead of passing late.
        client.set_connection_timeout(2, 0);
        client.set_read_timeout(2, 0);
        // Used only to sign: its own postRaw would wait up to 30 s for an answer and hide the
        // delay this test looks for.
        ServiceClient signer(service);
        const Reply reply =
            toReply(client.Post("/proxy/getClientInfo", signer.envelope("{}").toStdString(),
                                "application/x-www-form-urlencoded"));
        QCOMPARE(reply.status(), 200);
    }

    void trickledHeadersEndAtTheDeadline()
    {
        // A header byte every 200 ms: no single read waits long, yet the headers never end.
        Peer slow(service.port());
        QVERIFY(slow.connected());
        QVERIFY(slow.send("POST /proxy/getClientInfo HTTP/1.1\r\nHost: 127.0.0.1\r\n"));
        const QByteArray header = "X-Trickle: " + QByteArray(4000, 'a');
        ServiceClient client(service);
        QByteArray answer;
        bool closed = false;
        QElapsedTimer bound;
        bound.start();
        // The header is 4011 bytes long, over 13 minutes at this pace, so the loop ends by the
        // service closing, a failed send or the 30 s bound, not by running out of bytes.
        for (int sent = 0; !closed && sent < header.size() && bound.elapsed() < 30000; ++sent) {
            if (!slow.send(header.mid(sent, 1)))
                break;
            // Meanwhile signed requests are served.
            if (sent == 1)
                QCOMPARE(client.call(QStringLiteral("getClientInfo"), {}).status(), 200);
            // This wait also sets the pace of one byte per 200 ms, and it collects the refusal
            // that comes before the close.
            closed = slow.closedWithin(200, &answer);
        }
        QVERIFY2(closed, "the service kept the trickling connection");
        // The peer has to be told why; a connection dropped without this text fails the test.
        QVERIFY2(answer.contains(QStringLiteral("请求发送过慢,请重试.").toUtf8()),
                 answer.constData());
        QCOMPARE(client.call(QStringLiteral("getClientInfo"), {}).status(), 200);
    }

    void bodiesOfEveryEncodingShareOneLimit_data()
    {
        QTest::addColumn<bool>("chunked");
        // The body size in bytes that the row aims at; the status beside it is the expected
        // reply.status().
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("expectedStatus");
        QTest::newRow("length, 600 KiB") << false << 600 * 1024 << 200;
        QTest::newRow("chunked, 600 KiB") << true << 600 * 1024 << 200;
        QTest::newRow("length, 1 MiB + 1") << false << kMiB + 1 << 1009;
        // A body with a length can be refused from its header alone, whereas a chunked one has to
        // be counted as it arrives. Each size near the limit is therefore tried both ways.
        QTest::newRow("chunked, 1 MiB + 1") << true << kMiB + 1 << 1009;
        QTest::newRow("chunked, 3 MiB") << true << 3 * kMiB << 1009;
    }

    void bodiesOfEveryEncodingShareOneLimit()
    {
        QFETCH(bool, chunked);
        QFETCH(int, size);
        QFETCH(int, expectedStatus);
        ServiceClient client(service);
        QByteArray body = envelopeOfSize(client, size);
        if (expectedStatus != 200)
            body += QByteArray(size - body.size(), ' '); // exactly the size, the rest blank
        // Checks the test's own arithmetic: if the envelope's layout changed and bodies came out
        // much smaller, the rows would no longer test the sizes they name.
        QVERIFY(body.size() >= size - 100);
        const Reply reply = chunked
                                ? postChunked(service.port(), QStringLiteral("getClientInfo"), body)
                                : client.postRaw(QStringLiteral("getClientInfo"), body);
        // Comes before the status check so that a dropped connection or a non-JSON answer is
        // reported as such, with the start of the body.
        QVERIFY2(reply.isJson, reply.body.left(200).constData());
        QCOMPARE(reply.status(), expectedStatus);
        if (expectedStatus == 1009) {
            QCOMPARE(reply.msg(), QStringLiteral("请求数据过大."));
            // The log is a file written by another process, so the line may appear a little after
            // the answer; QTRY_VERIFY keeps looking for a while.
            QTRY_VERIFY(service.log().contains(QStringLiteral("getClientInfo -> 1009")));
        }
    }

    void unsignedFloodsAreRefusedBeforeAnyWork_data()
    {
        QTest::addColumn<QByteArray>("envelope");
        QTest::addColumn<int>("expectedStatus");
        // Sixteen bytes under 1 MiB: the body passes the size limit, so the 1002 comes from the
        // envelope check and not from the limit. The next row totals 1048570 bytes for the same
        // reason.
        QTest::newRow("brackets") << QByteArray(kMiB - 16, '[') << 1002;
        QTest::newRow("nested nonce")
            << "{\"nonce\":" + QByteArray(kMiB / 2, '[') + QByteArray(kMiB / 2 - 16, ']') + "}"
            << 1002;
        QTest::newRow("an object as data") << QByteArray("{\"nonce\":\"a\",\"timestamp\":1,"
                                                         "\"data\":{},\"sign\":\"b\"}")
                                           << 1002;
        // Many JSON parsers silently keep one of two equal keys; here the repetition itself must
        // be refused.
        QTest::newRow("a key twice") << QByteArray("{\"nonce\":\"a\",\"nonce\":\"b\","
                                                   "\"timestamp\":1,\"data\":\"\",\"sign\":\"c\"}")
                                     << 1002;
        // The one row with an acceptable shape: each key once, plain values, and 7B7D as the hex
        // of {}. It gets past the checks that answer 1002 and is refused with 1004.
        QTest::newRow("unsigned, flat") << QByteArray("{\"nonce\":\"a\",\"timestamp\":1,"
                                                      "\"data\":\"7B7D\",\"sign\":\"0\"}")
                                        << 1004;
    }

    void unsignedFloodsAreRefusedBeforeAnyWork()
    {
        QFETCH(QByteArray, envelope);
        QFETCH(int, expectedStatus);
        ServiceClient client(service);
        // postRaw sends the bytes as they are, with no envelope() around them, so nothing here
        // carries a valid signature.
        const Reply reply = client.postRaw(QStringLiteral("getClientInfo"), envelope);
        QVERIFY2(reply.isJson, reply.body.left(200).constData());
        QCOMPARE(reply.status(), expectedStatus);
    }

    void deepDataIsRefusedAfterTheSignature()
    {
        ServiceClient client(service);
        const QByteArray deep = "{\"a\":" + QByteArray(100, '[') + QByteArray(100, ']') + "}";
        // envelope() signs this text correctly, so the refusal concerns the decoded data, and 1007
        // sets it apart from the envelope's 1002 and the 1004 above. The text nests 101 levels,
        // the one below five, so the limit lies between them.
        QCOMPARE(client.postRaw(QStringLiteral("getClientInfo"), client.envelope(deep)).status(),
                 1007);
        const QByteArray nested = "{\"a\":[[{\"b\":[1]}]]}";
        QCOMPARE(client.postRaw(QStringLiteral("getClientInfo"), client.envelope(nested)).status(),
                 200);
    }

    void manyRequestsOnOneKeptAliveConnection()
    {
        httplib::Client client("127.0.0.1", service.port());
        // By default httplib closes the connection after each request; this makes the loop reuse
        // it. Each pass still signs a new envelope.
        client.set_keep_alive(true);
        ServiceClient signer(service);
        for (int i = 0; i < 30; ++i) {
            const Reply reply =
                toReply(client.Post("/proxy/getClientInfo", signer.envelope("{}").toStdString(),
                                    "application/x-www-form-urlencoded"));
            QCOMPARE(reply.status(), 200);
        }
    }

    void wrongPasswordsThrottleTheAccount()
    {
        const QString user = QStringLiteral("demosub02");
        ServiceClient client(service);
        for (int i = 0; i < 5; ++i) {
            // A captcha is fetched for every attempt so that the answer is about the password
            // (1011) and not the captcha (1010).
            client.fetchCaptcha();
            QCOMPARE(client.login(user, QStringLiteral("wrong%1").arg(i), kCaptcha).status(), 1011);
        }
        // The sixth attempt waits, even with the right password, and says for how long.
        client.fetchCaptcha();
        // Using the right password shows that the throttle decides before a correct login can
        // succeed.
        const Reply held = client.login(user, service.demoPassword(), kCaptcha);
        QCOMPARE(held.status(), 1016);
        // Start and end are compared separately because the number of seconds between them depends
        // on how much time has passed.
        QVERIFY2(held.msg().startsWith(QStringLiteral("登录失败次数过多,请")),
                 qPrintable(held.msg()));
        QVERIFY(held.msg().endsWith(QStringLiteral("秒后再试.")));
        // The same for a name that does not exist: the refusal does not tell names apart.
        for (int i = 0; i < 5; ++i) {
            client.fetchCaptcha();
            client.login(QStringLiteral("nosuchname"), QStringLiteral("x"), kCaptcha);
        }
        client.fetchCaptcha();
        QCOMPARE(client.login(QStringLiteral("nosuchname"), QStringLiteral("x"), kCaptcha).status(),
                 1016);

        // Another account from the same address still logs in.
        ServiceClient other(service);
        // By now ten wrong logins have come from this address, five for each name, so this also
        // shows that the limit per address is higher than the one per account.
        QVERIFY(other.logIn(QStringLiteral("demosub0101"), service.demoPassword()));
    }

    void wrongCaptchasOfAnAddressLockNobodyOut()
    {
        // 30 wrong answers from this address: its back-off has begun.
        ServiceClient stranger(service);
        for (int i = 0; i < 30; ++i) {
            stranger.fetchCaptcha();
            QCOMPARE(
                stranger
                    .login(QStringLiteral("demosub04"), QStringLiteral("x"), QStringLiteral("ZZZZ"))
                    .status(),
                1010);
        }
        // A wrong password from it now waits; the right one of an untouched account gets in.
        stranger.fetchCaptcha();
        QCOMPARE(stranger.login(QStringLiteral("demosub05"), QStringLiteral("wrong1"), kCaptcha)
                     .status(),
                 1016);
        ServiceClient agent(service);
        QVERIFY(agent.logIn(QStringLiteral("demosub06"), service.demoPassword()));
        QCOMPARE(agent.callWithSession(QStringLiteral("getHomeInfo"), {}).status(), 200);
    }

    void onlyATrustedProxyNamesTheClient()
    {
        ServiceUnderTest behindProxy;
        QVERIFY2(
            behindProxy.start({QStringLiteral("--trusted-proxy"), QStringLiteral("127.0.0.1")}),
            qPrintable(behindProxy.error()));
        const auto post = [](const ServiceUnderTest &to, const char *forwardedFor) {
            httplib::Client client("127.0.0.1", to.port());
            const ServiceClient signer(to);
            return toReply(client.Post("/proxy/getClientInfo", {{"X-Forwarded-For", forwardedFor}},
                                       signer.envelope("{}").toStdString(),
                                       "application/x-www-form-urlencoded"));
        };
        // The proxy appends the peer it saw; a client's own entries stand left of it.
        QCOMPARE(post(behindProxy, "10.9.9.9, 198.51.100.7").status(), 200);
        QCOMPARE(post(behindProxy, "198.51.100.8, 127.0.0.1").status(), 200);
        QCOMPARE(post(behindProxy, "not an address").status(), 200);
        QTRY_VERIFY(
            behindProxy.log().contains(QStringLiteral("198.51.100.7 getClientInfo -> 200")));
        QVERIFY(behindProxy.log().contains(QStringLiteral("198.51.100.8 getClientInfo -> 200")));
        QVERIFY(behindProxy.log().contains(QStringLiteral("127.0.0.1 getClientInfo -> 200")));
        QVERIFY(!behindProxy.log().contains(QStringLiteral("10.9.9.9")));
        // Without the setting the header names nobody.
        QCOMPARE(post(service, "198.51.100.9").status(), 200);
        QVERIFY(!service.log().contains(QStringLiteral("198.51.100.9")));
    }

    void aFloodOfCaptchasIsBoundedAndWritesNothing()
    {
        ServiceClient early(service);
        early.fetchCaptcha();
        // Far more images than one address may have pending: its oldest answers go first.
        for (int i = 0; i < 100; ++i) {
            ServiceClient flood(service);
            QCOMPARE(flood.fetchCaptcha().httpStatus, 200);
        }
        QCOMPARE(
            early.login(QStringLiteral("demosub07"), service.demoPassword(), kCaptcha).status(),
            1010);
        ServiceClient late(service);
        QVERIFY(late.logIn(QStringLiteral("demosub07"), service.demoPassword()));
        // No image is a database row.
        QVERIFY(!service.execSql(QStringLiteral("SELECT count(*) FROM captchas")));
    }

    void captchaCookiesComeOnlyFromTheService()
    {
        ServiceClient client(service);
        const QString madeUp = QStringLiteral("orvandel_sid=") + QString(32, QLatin1Char('a'));
        client.cookie = madeUp;
        // User, password and captcha text are all right; only the cookie is not one the service
        // gave out, and that alone must lead to 1010.
        QCOMPARE(client.login(service.demoUser(), service.demoPassword(), kCaptcha).status(), 1010);
        // An image for a made-up cookie comes with a cookie of the service's own.
        client.fetchCaptcha();
        QVERIFY(client.cookie.startsWith(QStringLiteral("orvandel_sid=")));
        // fetchCaptcha replaces the client's cookie only when the answer sets one, so an unchanged
        // value would mean the service had adopted the made-up one.
        QVERIFY(client.cookie != madeUp);
        // That one is kept across images and attempts.
        const QString issued = client.cookie;
        // A wrong captcha with the right password: the failed attempt must not cost the client its
        // cookie, which the next image and the final login go on using.
        QCOMPARE(client.login(service.demoUser(), service.demoPassword(), QStringLiteral("ZZZZ"))
                     .status(),
                 1010);
        client.fetchCaptcha();
        QCOMPARE(client.cookie, issued);
        QCOMPARE(client.login(service.demoUser(), service.demoPassword(), kCaptcha).status(), 200);
    }

    void aSecondServiceOnThePortRefusesToStart()
    {
        // The second service gets its own database and secret, so the port is the only thing the
        // two can clash over.
        QTemporaryDir dir;
        QFile secret(dir.filePath(QStringLiteral("secret")));
        QVERIFY(secret.open(QIODevice::WriteOnly));
        secret.write("0123456789abcdef\n");
        secret.close();
        QProcess second;
        second.start(qEnvironmentVariable("ORVANDEL_SERVICE"),
                     {QStringLiteral("--listen"),
                      QStringLiteral("127.0.0.1:%1").arg(service.port()), QStringLiteral("--db"),
                      dir.filePath(QStringLiteral("second.sqlite")),
                      QStringLiteral("--secret-file"), secret.fileName()});
        QVERIFY(second.waitForFinished(30000));
        // Tells a deliberate exit with an error code from a crash, which would also end the
        // process.
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QVERIFY(second.exitCode() != 0);
        const QString message = QString::fromUtf8(second.readAllStandardError());
        QVERIFY2(message.contains(QStringLiteral("in use")), qPrintable(message));
        // The first one still answers.
        ServiceClient client(service);
        QCOMPARE(client.call(QStringLiteral("getClientInfo"), {}).status(), 200);
    }

    void databaseFilesAreTheOwnersOnly()
    {
        const QString path = service.databasePath();
        // SQLite keeps the -wal and -shm files beside a database in WAL mode while it is open, so
        // this must run while the service is up. They hold database content or its index and need
        // the same protection.
        for (const QString &file :
             {path, path + QStringLiteral("-wal"), path + QStringLiteral("-shm")}) {
            QFileInfo info(file);
            QVERIFY2(info.exists(), qPrintable(file));
            // The mask keeps only the read and write bits of group and others, and none may be
            // left; the owner's bits and the execute bits are not looked at.
            QCOMPARE(info.permissions() & (QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                           QFileDevice::ReadOther | QFileDevice::WriteOther),
                     QFileDevice::Permissions());
        }
    }
};

// Creates a QCoreApplication, which needs no display and which the harness relies on to find the
// folder of the test program.
QTEST_GUILESS_MAIN(FrontDoorTest)
#include "frontdoor_test.moc"
