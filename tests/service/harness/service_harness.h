#pragma once
// Test harness for orvandel-service.
//
// ServiceUnderTest starts the program named by env ORVANDEL_SERVICE on
// 127.0.0.1 with a port it picks itself, a temporary database, a random secret,
// the fixed captcha kCaptcha and the demo data, and stops it on destruction.
//
// ServiceClient talks to it the way the protocol says, with its own signer:
// MD5 (QCryptographicHash) over nonce + secret + timestamp + data, the body as
// upper-case hex of its UTF-8 bytes. Replies are read with QJsonDocument, so
// nothing of the program's own JSON or envelope code is involved.

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace servicetest {

inline const QString kCaptcha = QStringLiteral("K7MQ");

// An action as the service registered it (orvandel-service --list-actions).
struct RegisteredAction
{
    QString name;
    bool session = false; // false: public, no token
    QString power;        // the power key the whole action needs, or empty
};

class ServiceUnderTest
{
  public:
    ServiceUnderTest() = default;
    ~ServiceUnderTest();

    // Starts the service and waits for its "listening" line (and the demo login).
    bool start(const QStringList &extraArgs = {});
    // Kills the service outright (no clean stop) and starts it again on the same database and
    // secret; the port changes. Waits for its "listening" line.
    bool restartAfterKill();
    // The service program: ORVANDEL_SERVICE, else the one beside the test program.
    static QString serviceProgram();
    QString error() const { return error_; }

    int port() const { return port_; }
    QByteArray secret() const { return secret_; }
    QString databasePath() const { return dir_.filePath(QStringLiteral("service.sqlite")); }
    QString demoUser() const { return demoUser_; }
    QString demoPassword() const { return demoPassword_; }
    QString log() const; // what the service wrote to stderr

    // Runs SQL on the service's database from outside (to age sessions and the like).
    bool execSql(const QString &sql);
    // Every row of a query on the service's database, one line per row (columns joined by " ");
    // the error as the only line when the query fails.
    QStringList rowsOf(const QString &sql) const;

    // The registry of the program named by ORVANDEL_SERVICE; empty with error set on failure.
    static QList<RegisteredAction> registeredActions(QString *error);

  private:
    bool launch(const QStringList &args, bool seeded);

    QTemporaryDir dir_;
    QProcess process_;
    QStringList args_;
    int port_ = 0;
    QByteArray secret_;
    QString demoUser_;
    QString demoPassword_;
    QString error_;
};

struct Reply
{
    int httpStatus = 0;
    QByteArray body;
    QJsonObject json; // empty when the body is not a JSON object
    bool isJson = false;
    int status() const { return json.value(QStringLiteral("status")).toInt(-1); }
    QString msg() const { return json.value(QStringLiteral("msg")).toString(); }
    QJsonValue data() const { return json.value(QStringLiteral("data")); }
};

// A request body whose "data" is the given fields.
QJsonObject data(const QJsonObject &fields);

// The independent signer.
QString newNonce();
QString hexOf(const QByteArray &utf8);
QString signOf(const QString &nonce, const QByteArray &secret, qint64 timestamp,
               const QString &data);
qint64 unixNow();

class ServiceClient
{
  public:
    explicit ServiceClient(const ServiceUnderTest &service);

    // A fresh, correctly signed envelope around the body's UTF-8 bytes.
    QByteArray envelope(const QByteArray &bodyUtf8, qint64 timestamp = 0,
                        const QString &nonce = {}) const;
    Reply postRaw(const QString &action, const QByteArray &envelopeText);
    Reply call(const QString &action, const QJsonObject &body);
    // Adds "user" and "token" of the session to the body.
    Reply callWithSession(const QString &action, QJsonObject body);

    // GET code/<digits>; keeps the session cookie it sets.
    Reply fetchCaptcha(QString *contentType = nullptr);
    Reply login(const QString &user, const QString &password, const QString &code);
    // Captcha, then login with the fixed answer; on success keeps user, token and powers.
    bool logIn(const QString &user, const QString &password);

    QString user;
    QString token;
    QString power; // the power document's JSON text, as the login reply has it
    QString cookie;

  private:
    int port_;
    QByteArray secret_;
};

// A client of the service logged in as one of its demo accounts (they share the demo password);
// a warning, and a client without a session, when the login fails.
ServiceClient demoLogin(const ServiceUnderTest &service, const QString &user);
// The logged-in agent's balance as the home page shows it; -1 when the request fails.
double balanceOf(ServiceClient &client);

} // namespace servicetest
