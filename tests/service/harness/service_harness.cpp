#include "service_harness.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QUuid>

#include <httplib.h>
#include <sqlite3.h>

namespace servicetest {

// Asks the service to stop and gives it 10 s before killing it. This happens before the members
// are destroyed, so the process is gone before its temporary folder is.
ServiceUnderTest::~ServiceUnderTest()
{
    if (process_.state() != QProcess::NotRunning) {
        process_.terminate();
        if (!process_.waitForFinished(10000)) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }
}

QString ServiceUnderTest::serviceProgram()
{
    // Every program of the build lands in one folder: the service is found beside the test.
    const QString named = qEnvironmentVariable("ORVANDEL_SERVICE");
    // The variable wins over the program beside the test and is not checked for existence; a wrong
    // path shows up later, when launch() can't start it. An empty result means that neither was
    // found.
    if (!named.isEmpty())
        return named;
    const QString beside =
        QCoreApplication::applicationDirPath() + QStringLiteral("/orvandel-service");
    return QFileInfo::exists(beside) ? beside : QString();
}

bool ServiceUnderTest::start(const QStringList &extraArgs)
{
    const QString program = serviceProgram();
    if (program.isEmpty()) {
        error_ =
            QStringLiteral("no orvandel-service beside the test and ORVANDEL_SERVICE is not set");
        return false;
    }
    if (!dir_.isValid()) {
        error_ = QStringLiteral("no temporary folder");
        return false;
    }
    // Two 64-bit numbers in hex, at most 32 digits; leading zeros are not written, so the length
    // can vary.
    secret_ = QByteArray::number(QRandomGenerator::system()->generate64(), 16) +
              QByteArray::number(QRandomGenerator::system()->generate64(), 16);
    QFile secretFile(dir_.filePath(QStringLiteral("secret")));
    // The file ends with a line break that secret_ does not contain, and clients sign with secret_
    // alone.
    if (!secretFile.open(QIODevice::WriteOnly) || secretFile.write(secret_ + "\n") < 0) {
        error_ = QStringLiteral("cannot write the secret file");
        return false;
    }
    secretFile.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // QFile buffers its writes, so the file must be closed before launch() or the service could
    // read an empty secret.
    secretFile.close();

    process_.setStandardErrorFile(dir_.filePath(QStringLiteral("stderr.log")));
    // Port 0 lets the system pick a free one, so test programs can run side by side; launch()
    // reads the real number back. The fixed captcha gives tests the answer to every image.
    QStringList args{QStringLiteral("--listen"),
                     QStringLiteral("127.0.0.1:0"),
                     QStringLiteral("--db"),
                     databasePath(),
                     QStringLiteral("--secret-file"),
                     secretFile.fileName(),
                     QStringLiteral("--fixed-captcha"),
                     kCaptcha,
                     QStringLiteral("--seed"),
                     QStringLiteral("demo")};
    // Kept so that restartAfterKill() runs the service with the same options, database and secret.
    args_ = args + extraArgs;
    return launch(args_, true);
}

bool ServiceUnderTest::restartAfterKill()
{
    // A kill gives the service no chance to shut down in order, so the next launch meets the
    // database just as it was left. The wait matters because QProcess can't start again while the
    // old process runs.
    process_.kill();
    process_.waitForFinished(10000);
    // Append keeps the first run's lines, so log() covers both runs. The arguments still ask for
    // port 0, so the port may change and clients made before the restart hold the old one.
    process_.setStandardErrorFile(dir_.filePath(QStringLiteral("stderr.log")), QIODevice::Append);
    return launch(args_, false);
}

// Starts the service and waits for its port (and, when it seeds the database, the demo login).
bool ServiceUnderTest::launch(const QStringList &args, bool seeded)
{
    const QString program = serviceProgram();
    process_.start(program, args);
    if (!process_.waitForStarted(10000)) {
        error_ = QStringLiteral("cannot start %1: %2").arg(program, process_.errorString());
        return false;
    }

    static const QRegularExpression listening(
        QStringLiteral("listening on http://127\\.0\\.0\\.1:(\\d+)/"));
    static const QRegularExpression demo(QStringLiteral("Demo login: user=(\\S+) password=(\\S+)"));
    // Gathers all output so far, because a line can arrive in pieces and the two lines at
    // different times; both patterns are tried on the whole text each round.
    QByteArray out;
    QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired()) {
        const QString text = QString::fromUtf8(out);
        auto portMatch = listening.match(text);
        auto demoMatch = demo.match(text);
        // With seeding, both lines are needed, in either order. Without it the port is enough, and
        // the demo user and password from the first start stay as they are.
        if (portMatch.hasMatch() && (demoMatch.hasMatch() || !seeded)) {
            port_ = portMatch.captured(1).toInt();
            if (seeded) {
                demoUser_ = demoMatch.captured(1);
                demoPassword_ = demoMatch.captured(2);
            }
            return true;
        }
        // Checked only after matching, so output read just before the process ended still counts.
        // A service that exits early fails at once instead of using up the 30 s.
        if (process_.state() == QProcess::NotRunning)
            break;
        // The deadline can pass between the loop's check and this call; the lower bound keeps the
        // wait at 1 ms or more.
        process_.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())));
        out += process_.readAllStandardOutput();
    }
    error_ = QStringLiteral("the service did not report its port and demo login: %1 %2")
                 .arg(QString::fromUtf8(out), log());
    return false;
}

QString ServiceUnderTest::log() const
{
    QFile file(dir_.filePath(QStringLiteral("stderr.log")));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Opens a second connection to the database file while the service may be using it. The busy
// time-out waits up to 5 s for a lock instead of failing at once.
bool ServiceUnderTest::execSql(const QString &sql)
{
    sqlite3 *db = nullptr;
    bool ok = sqlite3_open(databasePath().toUtf8().constData(), &db) == SQLITE_OK;
    if (ok) {
        sqlite3_busy_timeout(db, 5000);
        ok = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    // Also right after a failed open: SQLite usually hands out a handle even then, and closing a
    // null one does nothing.
    sqlite3_close(db);
    return ok;
}

QStringList ServiceUnderTest::rowsOf(const QString &sql) const
{
    QStringList rows;
    sqlite3 *db = nullptr;
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_open_v2(databasePath().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
            SQLITE_OK &&
        sqlite3_busy_timeout(db, 5000) == SQLITE_OK &&
        sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            QStringList columns;
            for (int c = 0; c < sqlite3_column_count(stmt); ++c)
                columns << QString::fromUtf8(
                    reinterpret_cast<const char *>(sqlite3_column_text(stmt, c)));
            rows << columns.join(QLatin1Char(' '));
        }
    } else {
        rows << QStringLiteral("error: ") + QString::fromUtf8(sqlite3_errmsg(db));
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

QList<RegisteredAction> ServiceUnderTest::registeredActions(QString *error)
{
    const QString program = serviceProgram();
    if (program.isEmpty()) {
        *error =
            QStringLiteral("no orvandel-service beside the test and ORVANDEL_SERVICE is not set");
        return {};
    }
    QProcess process;
    process.start(program, {QStringLiteral("--list-actions")});
    // waitForFinished is also false when the program could not be started, so this one condition
    // covers a failed start, a time-out, a crash and an error code.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        *error = QStringLiteral("%1 --list-actions failed: %2 %3")
                     .arg(program, process.errorString(),
                          QString::fromUtf8(process.readAllStandardError()));
        return {};
    }
    QList<RegisteredAction> actions;
    const QStringList lines = QString::fromUtf8(process.readAllStandardOutput())
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        // "name access [power]"
        const QStringList fields = line.split(QLatin1Char(' '));
        // Empty fields are kept by the split, so a doubled space makes a line unknown. One such
        // line discards the whole list, so a changed format can't pass as a shorter list.
        const bool known =
            fields.size() >= 2 && fields.size() <= 3 &&
            (fields[1] == QLatin1String("session") || fields[1] == QLatin1String("public"));
        if (!known) {
            *error = QStringLiteral("unexpected line from --list-actions: %1").arg(line);
            return {};
        }
        // value(2) gives an empty string when the third field is absent, where fields[2] would be
        // out of range: "foo session" becomes foo, true and an empty power.
        actions.append({fields[0], fields[1] == QLatin1String("session"), fields.value(2)});
    }
    return actions;
}

QJsonObject data(const QJsonObject &fields)
{
    return {{QStringLiteral("data"), fields}};
}

QString newNonce()
{
    // GUID text with only the third group in lower case, as the client writes it.
    QStringList groups =
        QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper().split(QLatin1Char('-'));
    // For example 3F2504E0-4F89-41D3-9A0C-0305E82C3301 becomes
    // 3F2504E0-4F89-41d3-9A0C-0305E82C3301.
    groups[2] = groups[2].toLower();
    return groups.join(QLatin1Char('-'));
}

QString hexOf(const QByteArray &utf8)
{
    // Upper case matters because the signature covers the hex text itself: {} is signed as 7B7D,
    // and 7b7d would give another hash.
    return QString::fromLatin1(utf8.toHex().toUpper());
}

QString signOf(const QString &nonce, const QByteArray &secret, qint64 timestamp,
               const QString &data)
{
    // The parts are joined in this order with no separators, and data is the hex text, not the
    // JSON behind it. The secret enters only the hash and is never part of the envelope.
    const QByteArray text = nonce.toUtf8() + secret + QByteArray::number(timestamp) + data.toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Md5).toHex());
}

qint64 unixNow()
{
    return QDateTime::currentSecsSinceEpoch();
}

ServiceClient::ServiceClient(const ServiceUnderTest &service)
    : port_(service.port()), secret_(service.secret())
{
}

QByteArray ServiceClient::envelope(const QByteArray &bodyUtf8, qint64 timestamp,
                                   const QString &nonce) const
{
    // Nonce and time are fixed once and used for both the fields and the signature; making them
    // twice could sign other values than those sent. An empty nonce or a zero timestamp means a
    // new one, so neither can be sent through here.
    const QString n = nonce.isEmpty() ? newNonce() : nonce;
    const qint64 ts = timestamp ? timestamp : unixNow();
    const QString data = hexOf(bodyUtf8);
    return QStringLiteral("{\"nonce\":\"%1\",\"timestamp\":%2,\"data\":\"%3\",\"sign\":\"%4\"}")
        .arg(n)
        .arg(ts)
        .arg(data, signOf(n, secret_, ts, data))
        .toUtf8();
}

namespace {

Reply toReply(const httplib::Result &result)
{
    Reply reply;
    if (!result)
        return reply;
    reply.httpStatus = result->status;
    reply.body = QByteArray::fromStdString(result->body);
    QJsonParseError error;
    QJsonDocument doc = QJsonDocument::fromJson(reply.body, &error);
    reply.isJson = error.error == QJsonParseError::NoError && doc.isObject();
    if (reply.isJson)
        reply.json = doc.object();
    return reply;
}

} // namespace

// Sends the text unchanged, which lets tests post broken or unsigned envelopes. Each call opens
// its own connection, and a cookie set in the answer is not stored; only fetchCaptcha() does that.
Reply ServiceClient::postRaw(const QString &action, const QByteArray &envelopeText)
{
    httplib::Client client("127.0.0.1", port_);
    client.set_read_timeout(30, 0);
    httplib::Headers headers;
    if (!cookie.isEmpty())
        headers.emplace("Cookie", cookie.toStdString());
    return toReply(client.Post(("/proxy/" + action).toStdString(), headers,
                               envelopeText.toStdString(), "application/x-www-form-urlencoded"));
}

Reply ServiceClient::call(const QString &action, const QJsonObject &body)
{
    return postRaw(action, envelope(QJsonDocument(body).toJson(QJsonDocument::Compact)));
}

Reply ServiceClient::callWithSession(const QString &action, QJsonObject body)
{
    // The body is a copy, so the caller's object stays as it was. Insert replaces any user or
    // token already in it, so a test that wants a wrong token changes the client's field instead.
    body.insert(QStringLiteral("user"), user);
    body.insert(QStringLiteral("token"), token);
    return call(action, body);
}

Reply ServiceClient::fetchCaptcha(QString *contentType)
{
    httplib::Client client("127.0.0.1", port_);
    httplib::Headers headers;
    if (!cookie.isEmpty())
        headers.emplace("Cookie", cookie.toStdString());
    auto result = client.Get(
        "/code/" + std::to_string(QRandomGenerator::global()->bounded(1000000, 9999999)) +
            "123456789",
        headers);
    if (result) {
        // Keep "name=value" of the cookie the service sets.
        const QString setCookie = QString::fromStdString(result->get_header_value("Set-Cookie"));
        // "a=b; Path=/" is stored as "a=b", the form the Cookie header takes. An answer without
        // Set-Cookie leaves the present cookie in place.
        if (!setCookie.isEmpty())
            cookie = setCookie.section(QLatin1Char(';'), 0, 0).trimmed();
        if (contentType)
            *contentType = QString::fromStdString(result->get_header_value("Content-Type"));
    }
    return toReply(result);
}

// Only sends the attempt: user, token and power stay unchanged even on success, unlike with
// logIn().
Reply ServiceClient::login(const QString &name, const QString &password, const QString &code)
{
    return call(QStringLiteral("login"), QJsonObject{{QStringLiteral("user"), name},
                                                     {QStringLiteral("pwd"), password},
                                                     {QStringLiteral("code"), code}});
}

bool ServiceClient::logIn(const QString &name, const QString &password)
{
    // The HTTP status is checked here because the answer is an image, not a JSON object with a
    // status of its own.
    if (fetchCaptcha().httpStatus != 200)
        return false;
    Reply reply = login(name, password, kCaptcha);
    if (reply.status() != 200)
        return false;
    const QJsonObject data = reply.data().toObject();
    // The name is taken from the answer, so later calls send it as the service writes it.
    user = data.value(QStringLiteral("user")).toString();
    token = data.value(QStringLiteral("token")).toString();
    power = data.value(QStringLiteral("power")).toString();
    // A 200 without a token is still a failure, since callWithSession() would have nothing to
    // send.
    return !token.isEmpty();
}

double balanceOf(ServiceClient &client)
{
    const Reply home = client.callWithSession(QStringLiteral("getHomeInfo"), {});
    return home.status() == 200
               ? home.data().toObject().value(QStringLiteral("balance")).toDouble(-1)
               : -1;
}

ServiceClient demoLogin(const ServiceUnderTest &service, const QString &user)
{
    ServiceClient client(service);
    if (!client.logIn(user, service.demoPassword()))
        qWarning("login of %s failed", qPrintable(user));
    return client;
}

} // namespace servicetest
