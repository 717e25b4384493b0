// The service's door: envelope checks, sessions, captcha and login.

#include "service_harness.h"

#include <QJsonDocument>
#include <QtTest>

using namespace servicetest;

namespace {

// One character is enough. The range 0x4E00 to 0x9FFF is the CJK Unified Ideographs block, so
// full-width punctuation such as U+FF0C does not count, and an empty text gives false.
bool hasChinese(const QString &text)
{
    for (QChar c : text)
        if (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF)
            return true;
    return false;
}

// Pastes the four texts into the JSON without escaping them. The timestamp goes in without quotes,
// so a caller chooses its JSON type: plain digits make a number, digits with their own quotes make
// a string, as the "timestamp as text" row does.
QByteArray rawEnvelope(const QString &nonce, const QString &timestamp, const QString &data,
                       const QString &sign)
{
    // The arg overload with several strings fills the places in one pass, so a percent sign inside
    // a value is not taken for another place.
    return QStringLiteral("{\"nonce\":\"%1\",\"timestamp\":%2,\"data\":\"%3\",\"sign\":\"%4\"}")
        .arg(nonce, timestamp, data, sign)
        .toUtf8();
}

// An envelope signed correctly over whatever data text it carries.
QByteArray signedOver(const QByteArray &secret, const QString &data, qint64 timestamp)
{
    // A new nonce for each envelope, so that no row can be refused as the replay of another.
    const QString nonce = newNonce();
    // The signature covers the data text as it stands, even when it is not valid hex. The
    // signature check therefore has nothing to object to, and the refusal has to come from the
    // data or the timestamp.
    return rawEnvelope(nonce, QString::number(timestamp), data,
                       signOf(nonce, secret, timestamp, data));
}

} // namespace

// All tests share one service process and one database, and Qt Test runs the slots in the order
// they are declared. What a slot changes with execSql, such as an aged session or a locked agent,
// stays for the slots after it; this is why several tests use demo agents of their own.
class ProtocolTest : public QObject
{
    Q_OBJECT

  private:
    ServiceUnderTest service;

    // A refusal must be JSON with a non-200 status and a Chinese message.
    void verifyRefusal(const Reply &reply, int expectedStatus)
    {
        // Checked first because status() gives -1 for a body that is not JSON, which would hide
        // the real reply. By default a failed check returns from this helper only, so the calling
        // test goes on to its next line.
        QVERIFY2(reply.isJson, reply.body.constData());
        // This is the "status" field inside the JSON, not the HTTP status, which Reply keeps apart
        // in httpStatus.
        QCOMPARE(reply.status(), expectedStatus);
        QVERIFY2(hasChinese(reply.msg()), qPrintable(reply.msg()));
    }

  private slots:
    // Qt Test runs this before all other slots and skips them when it fails, so none of them has
    // to check that the service is up.
    void initTestCase() { QVERIFY2(service.start(), qPrintable(service.error())); }

    void goodRequestPasses()
    {
        ServiceClient client(service);
        Reply reply = client.call(QStringLiteral("getClientInfo"),
                                  {{QStringLiteral("ver"), QStringLiteral("2022.6.18")}});
        QCOMPARE(reply.status(), 200);
        const QJsonObject data = reply.data().toObject();
        QVERIFY(data.value(QStringLiteral("ver")).isString());
        QCOMPARE(data.value(QStringLiteral("ver")).toString(), QStringLiteral("2022.6.18"));
        QVERIFY(data.value(QStringLiteral("data")).isString());

        // Chinese text in the body (three UTF-8 bytes, six hex digits each) and a
        // timestamp well inside the window pass as well.
        Reply chinese = client.postRaw(
            QStringLiteral("getClientInfo"),
            client.envelope(QStringLiteral("{\"ver\":\"版本\"}").toUtf8(), unixNow() - 250));
        QCOMPARE(chinese.status(), 200);
    }

    // Qt Test runs this function once and then the test once for each row, so all envelopes are
    // built before the first is sent. The three 1004 rows share one nonce and still expect 1004,
    // not the replay code 1006: a badly signed envelope must not be answered as a replay.
    void envelopeRefusals_data()
    {
        QTest::addColumn<QByteArray>("envelope");
        QTest::addColumn<int>("expectedStatus");
        const QByteArray secret = service.secret();
        const qint64 now = unixNow();
        const QString body = hexOf("{\"ver\":\"2022.6.18\"}");
        const QString nonce = newNonce();
        const QString sign = signOf(nonce, secret, now, body);
        QString flipped = sign;
        // Changes one character and keeps the length: a sign starting with "a3" becomes "b3", one
        // starting with "7f" becomes "af".
        flipped[0] = flipped[0] == QLatin1Char('a') ? QLatin1Char('b') : QLatin1Char('a');

        QTest::newRow("wrong sign")
            << rawEnvelope(nonce, QString::number(now), body, flipped) << 1004;
        QTest::newRow("signed with another secret")
            << rawEnvelope(nonce, QString::number(now), body,
                           signOf(nonce, "not-the-secret", now, body))
            << 1004;
        // The sign belongs to the body with version 2022.6.18, while the envelope carries another
        // well-formed body, so only the link between the two is broken.
        QTest::newRow("sign over other data")
            << rawEnvelope(nonce, QString::number(now), hexOf("{\"ver\":\"1\"}"), sign) << 1004;
        // Well past the 300 s edges: the rows run a moment after "now" was read.
        QTest::newRow("old timestamp") << signedOver(secret, body, now - 330) << 1005;
        // Passing time brings this stamp closer to the window, unlike the old one. Sent 10 s after
        // "now" was read, it is 320 s ahead and still outside, while the old stamp has grown to
        // 340 s.
        QTest::newRow("timestamp from the future") << signedOver(secret, body, now + 330) << 1005;
        // The length is even, so only the pair ZZ makes this text invalid.
        QTest::newRow("bad hex") << signedOver(secret, QStringLiteral("7B22ZZ7D"), now) << 1003;
        // Three digits give the byte 7B and half of another one.
        QTest::newRow("odd hex") << signedOver(secret, QStringLiteral("7B7"), now) << 1003;
        // Valid hex for three bytes, but FF never occurs in UTF-8, so decoding the text has to
        // fail after decoding the hex has worked.
        QTest::newRow("not UTF-8") << signedOver(secret, QStringLiteral("7BFF7D"), now) << 1003;
        QTest::newRow("bad JSON") << signedOver(secret, hexOf("{\"ver\":"), now) << 1007;
        // Valid JSON, yet refused like broken JSON: the body has to be an object.
        QTest::newRow("JSON array") << signedOver(secret, hexOf("[1,2]"), now) << 1007;
        QTest::newRow("empty data") << signedOver(secret, QString(), now) << 1007;
        QTest::newRow("envelope not JSON") << QByteArray("nonce=1&data=2") << 1002;
        // The sign is correct for this number, since it was made over the same "now". Only the
        // JSON type of the field is wrong, and that is refused as a malformed envelope (1002), not
        // as a bad sign.
        QTest::newRow("timestamp as text")
            << rawEnvelope(nonce, QStringLiteral("\"%1\"").arg(now), body, sign) << 1002;
        QTest::newRow("no sign") << QStringLiteral(
                                        "{\"nonce\":\"%1\",\"timestamp\":%2,\"data\":\"%3\"}")
                                        .arg(newNonce())
                                        .arg(now)
                                        .arg(body)
                                        .toUtf8()
                                 << 1002;
    }

    void envelopeRefusals()
    {
        QFETCH(QByteArray, envelope);
        QFETCH(int, expectedStatus);
        ServiceClient client(service);
        verifyRefusal(client.postRaw(QStringLiteral("getClientInfo"), envelope), expectedStatus);
    }

    void replayedNonceIsRefused()
    {
        ServiceClient client(service);
        const QByteArray envelope = client.envelope("{\"ver\":\"2022.6.18\"}");
        QCOMPARE(client.postRaw(QStringLiteral("getClientInfo"), envelope).status(), 200);
        verifyRefusal(client.postRaw(QStringLiteral("getClientInfo"), envelope), 1006);
        // The same nonce with a new timestamp and a valid signature is still a replay.
        const QString nonce = QString::fromUtf8(envelope.mid(10, 36));
        // The nonce is cut out by position: the opening up to the quote before the value takes 10
        // bytes, and the nonce is the next 36. If the envelope text began differently, another
        // string would be sent and pass as fresh. Adding 1 to the time makes the timestamp differ
        // even within the same second.
        verifyRefusal(
            client.postRaw(QStringLiteral("getClientInfo"),
                           client.envelope("{\"ver\":\"2022.6.18\"}", unixNow() + 1, nonce)),
            1006);

        // Killed and started again, the service still knows the nonces it took, of public and
        // session requests alike.
        ServiceClient agent(service);
        QVERIFY(agent.logIn(service.demoUser(), service.demoPassword()));
        // User and token are put in by hand because the finished envelope must be kept for sending
        // it again; callWithSession returns only the reply.
        QJsonObject list{{QStringLiteral("user"), agent.user},
                         {QStringLiteral("token"), agent.token},
                         {QStringLiteral("curr"), 1},
                         {QStringLiteral("limit"), 10}};
        const QByteArray listEnvelope =
            agent.envelope(QJsonDocument(list).toJson(QJsonDocument::Compact));
        QCOMPARE(agent.postRaw(QStringLiteral("getChargeLog"), listEnvelope).status(), 200);
        // The kill leaves no time for a clean stop, so the nonces are known afterwards only if
        // they were stored before it. The secret stays the same and the old timestamps are still
        // inside the 300 s window, which leaves the nonce as the reason for the refusals below.
        QVERIFY2(service.restartAfterKill(), qPrintable(service.error()));
        // The service has a new port, so the earlier clients cannot reach it any more.
        ServiceClient after(service);
        verifyRefusal(after.postRaw(QStringLiteral("getClientInfo"), envelope), 1006);
        verifyRefusal(after.postRaw(QStringLiteral("getChargeLog"), listEnvelope), 1006);
        // A fresh nonce on the same session still works.
        QCOMPARE(after
                     .postRaw(QStringLiteral("getChargeLog"),
                              after.envelope(QJsonDocument(list).toJson(QJsonDocument::Compact)))
                     .status(),
                 200);
    }

    void unknownActionAndOversizeAreRefused()
    {
        ServiceClient client(service);
        verifyRefusal(client.call(QStringLiteral("getNothing"), {}), 1008);
        // A name with a dot in it gets the same answer as a well-formed name that is not
        // registered.
        verifyRefusal(client.postRaw(QStringLiteral("get.Nothing"), client.envelope("{}")), 1008);

        // The body is 1048576 letters plus 10 bytes of JSON, and hex doubles it to 2097172
        // characters in the envelope. It is signed correctly, so size is the only reason to refuse
        // it. The test does not pin down the exact limit.
        QByteArray big = "{\"ver\":\"" + QByteArray(1024 * 1024, 'a') + "\"}";
        verifyRefusal(client.postRaw(QStringLiteral("getClientInfo"), client.envelope(big)), 1009);
    }

    void sessionRefusals()
    {
        ServiceClient client(service);
        QVERIFY(client.logIn(service.demoUser(), service.demoPassword()));
        // Shows that the session works, so each refusal below comes from the one thing changed: no
        // token, a made-up token, or the real token under another agent's name.
        QCOMPARE(client.callWithSession(QStringLiteral("getHomeInfo"), {}).status(), 200);

        const QString user = QStringLiteral("user"), token = QStringLiteral("token");
        verifyRefusal(client.call(QStringLiteral("getHomeInfo"), {{user, client.user}}), 1001);
        verifyRefusal(client.call(QStringLiteral("getHomeInfo"),
                                  {{user, client.user}, {token, QString(64, QLatin1Char('a'))}}),
                      1001);
        verifyRefusal(client.call(QStringLiteral("getHomeInfo"),
                                  {{user, QStringLiteral("agentb01")}, {token, client.token}}),
                      1001);
        // The refusals did not end the real session.
        QCOMPARE(client.callWithSession(QStringLiteral("getHomeInfo"), {}).status(), 200);
    }

    void idleSessionExpires()
    {
        ServiceClient client(service);
        QVERIFY(client.logIn(QStringLiteral("demosub02"), service.demoPassword()));
        QCOMPARE(client.callWithSession(QStringLiteral("getChargeLog"), {}).status(), 200);
        // Moves the stored time back instead of waiting. 100000 s is more than 27 hours, far
        // beyond the two hours allowed. This relies on the service reading lastUsed from the
        // database at the next request.
        QVERIFY(service.execSql(QStringLiteral(
            "UPDATE agent_sessions SET lastUsed = lastUsed - 100000 "
            "WHERE agentId = (SELECT id FROM agents WHERE userName = 'demosub02')")));
        verifyRefusal(client.callWithSession(QStringLiteral("getChargeLog"), {}), 1001);
        // Gone for good, not revived by a later clock.
        verifyRefusal(client.callWithSession(QStringLiteral("getHomeInfo"), {}), 1001);
    }

    // An hour and a half idle of the two hours allowed, then a request: a list read as well as
    // a refused change starts the idle clock again, so that another such wait leaves the
    // session alive.
    void requestsRestartTheIdleClock_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QJsonObject>("body");
        QTest::newRow("list") << QStringLiteral("getChargeLog") << QJsonObject{};
        QTest::newRow("refused change")
            << QStringLiteral("addHomeRenew")
            << QJsonObject{{QStringLiteral("data"), QJsonObject{{QStringLiteral("cdkey"), ""}}}};
    }

    void requestsRestartTheIdleClock()
    {
        QFETCH(QString, action);
        QFETCH(QJsonObject, body);
        ServiceClient client(service);
        QVERIFY(client.logIn(QStringLiteral("demosub04"), service.demoPassword()));
        // 5400 s is an hour and a half. Applied twice it makes 10800 s, more than the 7200 s
        // allowed, so the last request can succeed only if the one in between reset lastUsed.
        const QString age =
            QStringLiteral("UPDATE agent_sessions SET lastUsed = lastUsed - 5400 "
                           "WHERE agentId = (SELECT id FROM agents WHERE userName = 'demosub04')");
        QVERIFY(service.execSql(age));
        const Reply first = client.callWithSession(action, body);
        // Only an expired session counts as a failure here, because the second row is meant to be
        // refused for its empty key.
        QVERIFY2(first.isJson && first.status() != 1001, first.body.constData());
        QVERIFY(service.execSql(age));
        QCOMPARE(client.callWithSession(QStringLiteral("getHomeInfo"), {}).status(), 200);
    }

    void lockingAnAgentEndsItsSession()
    {
        ServiceClient client(service);
        QVERIFY(client.logIn(QStringLiteral("demosub0101"), service.demoPassword()));
        // The lock is set after the login, to hit a session already open. It is not taken back, so
        // later slots cannot use this agent.
        QVERIFY(service.execSql(
            QStringLiteral("UPDATE agents SET state = 1 WHERE userName = 'demosub0101'")));
        verifyRefusal(client.callWithSession(QStringLiteral("getHomeInfo"), {}), 1001);
    }

    void captchaIsAPngTiedToACookie()
    {
        ServiceClient client(service);
        QString type;
        Reply image = client.fetchCaptcha(&type);
        // An image is not JSON, so status() would be -1 here; the HTTP status is the one to look
        // at.
        QCOMPARE(image.httpStatus, 200);
        QCOMPARE(type, QStringLiteral("image/png"));
        QVERIFY(image.body.startsWith("\x89PNG\r\n\x1a\n"));
        QVERIFY(client.cookie.startsWith(QStringLiteral("orvandel_sid=")));

        // A second image keeps the browser session.
        const QString first = client.cookie;
        client.fetchCaptcha();
        QCOMPARE(client.cookie, first);
    }

    void loginRefusals()
    {
        const QString password = service.demoPassword();
        ServiceClient client(service);

        // Each login attempt uses up the captcha answer, whether it succeeds or not, so every case
        // that is to get past the captcha check needs a new image first.
        client.fetchCaptcha();
        verifyRefusal(client.login(QStringLiteral("demo01"), password, QStringLiteral("ZZZZ")),
                      1010);
        // That answer is spent: the right code without a new image fails too.
        verifyRefusal(client.login(QStringLiteral("demo01"), password, kCaptcha), 1010);

        client.fetchCaptcha();
        Reply wrongPassword =
            client.login(QStringLiteral("demo01"), password + QStringLiteral("x"), kCaptcha);
        verifyRefusal(wrongPassword, 1011);
        // Name, password and code are all right this time; it fails because the wrong password
        // before it spent the answer.
        verifyRefusal(client.login(QStringLiteral("demo01"), password, kCaptcha), 1010);

        client.fetchCaptcha();
        Reply unknownAccount = client.login(QStringLiteral("nosuchagent"), password, kCaptcha);
        verifyRefusal(unknownAccount, 1011);
        QCOMPARE(unknownAccount.msg(), wrongPassword.msg()); // does not tell which was wrong

        client.fetchCaptcha();
        verifyRefusal(client.login(QStringLiteral("demosub03"), password, kCaptcha),
                      1012); // locked

        ServiceClient noCookie(service);
        // This client never fetched an image and has no cookie, so there is no answer its code
        // could match.
        verifyRefusal(noCookie.login(QStringLiteral("demo01"), password, kCaptcha), 1010);

        // The answer is not case-sensitive; a good login spends it as well.
        client.fetchCaptcha();
        QCOMPARE(client.login(QStringLiteral("demo01"), password, kCaptcha.toLower()).status(),
                 200);
        verifyRefusal(client.login(QStringLiteral("demo01"), password, kCaptcha), 1010);
    }

    void loginReplyCarriesTheSessionAndPowersAsText()
    {
        ServiceClient client(service);
        client.fetchCaptcha();
        Reply reply = client.login(QStringLiteral("demosub02"), service.demoPassword(), kCaptcha);
        QCOMPARE(reply.status(), 200);
        QVERIFY(hasChinese(reply.msg()));
        const QJsonObject data = reply.data().toObject();
        QCOMPARE(data.value(QStringLiteral("user")).toString(), QStringLiteral("demosub02"));
        QVERIFY(data.value(QStringLiteral("token")).toString().size() >= 32);

        // "power" is a string holding the power object's JSON, not an object.
        QVERIFY(data.value(QStringLiteral("power")).isString());
        // Text that does not parse gives an empty object, which the size check below then catches.
        const QJsonObject power =
            QJsonDocument::fromJson(data.value(QStringLiteral("power")).toString().toUtf8())
                .object();
        const QStringList keys{"agent", "msg",    "userData", "mac",     "pwd",
                               "pwds",  "online", "renew",    "userDel", "outCard"};
        // Equal counts, together with finding each key as a number, mean that no key is missing
        // and none is extra.
        QCOMPARE(power.keys().size(), keys.size());
        for (const QString &key : keys)
            QVERIFY2(power.value(key).isDouble(), qPrintable(key));
        // One power that is off and one that is on, so a reply with the same value for all of them
        // would fail.
        QCOMPARE(power.value(QStringLiteral("agent")).toInt(), 0);
        QCOMPARE(power.value(QStringLiteral("mac")).toInt(), 1);

        // Each login gets its own token.
        ServiceClient again(service);
        QVERIFY(again.logIn(QStringLiteral("demosub02"), service.demoPassword()));
        QVERIFY(again.token != data.value(QStringLiteral("token")).toString());
    }
};

QTEST_GUILESS_MAIN(ProtocolTest)
#include "protocol_test.moc"
