/*
 * Answers the client from a local HTTP server, where a request first waits out a hold, then takes
 * a script if there is one, and otherwise goes to the service. Handlers and the test share the
 * hold, the scripts and the counters under one mutex, and a condition variable wakes waiting
 * handlers. The record of requests lives in the server, and marks are positions in it. Set the
 * base URL before the client starts.
 */
#include "support/service_relay.h"

#include "service_harness.h"

#include <QRegularExpression>

#include <httplib.h>

namespace driver {

namespace {

QString actionOf(const RecordedRequest &request)
{
    return QString::fromUtf8(request.target).section(QLatin1Char('/'), -1);
}

// The body inside the signed envelope.
JsonDocument bodyOf(const RecordedRequest &request)
{
    JsonDocument envelope;
    envelope.load(request.body);
    JsonDocument body;
    // The inner JSON travels as hex inside "data", so it is decoded to bytes before parsing.
    body.load(QByteArray::fromHex(envelope.getText(QStringLiteral("data")).toLatin1()));
    return body;
}

} // namespace

ServiceRelay::ServiceRelay(const servicetest::ServiceUnderTest &service)
    : servicePort_(service.port()),
      server_([this](const RecordedRequest &request) { return relay(request); })
{
}

ServiceRelay::~ServiceRelay()
{
    // Wakes waiting handlers first; server_ is destroyed next, and a handler still blocked would
    // hold up its shutdown.
    release();
}

QString ServiceRelay::baseUrl() const
{
    return server_.url(QStringLiteral("/"));
}

void ServiceRelay::routeClient() const
{
    qputenv("ORVANDEL_BASE_URL", baseUrl().toUtf8());
}

int ServiceRelay::mark() const
{
    return int(server_.requests().size());
}

QList<JsonDocument> ServiceRelay::sent(const QString &action, int since) const
{
    QList<JsonDocument> bodies;
    // Works on one list taken at the start, so requests arriving during the loop are left for a
    // later call.
    const QList<RecordedRequest> all = server_.requests();
    for (int i = since; i < all.size(); ++i)
        if (actionOf(all[i]) == action)
            bodies.append(bodyOf(all[i]));
    return bodies;
}

QStringList ServiceRelay::actions(int since) const
{
    QStringList found;
    const QList<RecordedRequest> all = server_.requests();
    for (int i = since; i < all.size(); ++i)
        found.append(actionOf(all[i]));
    return found;
}

bool ServiceRelay::idle() const
{
    std::lock_guard lock(mutex_);
    // A reply counts once relay() has it ready, so the client may still be about to receive it
    // when this turns true.
    return answered_ == int(server_.requests().size());
}

void ServiceRelay::hold(const QString &action)
{
    {
        std::lock_guard lock(mutex_);
        held_ = action;
    }
    released_.notify_all(); // requests of an action held before go on
}

void ServiceRelay::holdFrom(int mark)
{
    std::lock_guard lock(mutex_);
    heldFrom_ = mark;
}

void ServiceRelay::release()
{
    {
        std::lock_guard lock(mutex_);
        held_.clear();
        heldFrom_ = -1;
    }
    released_.notify_all();
}

void ServiceRelay::scriptNext(const QString &action, const QByteArray &reply)
{
    std::lock_guard lock(mutex_);
    scriptedNext_.insert(action, reply);
}

void ServiceRelay::scriptEvery(const QString &action, const QByteArray &reply)
{
    std::lock_guard lock(mutex_);
    scriptedEvery_.insert(action, reply);
}

void ServiceRelay::clearScripts()
{
    std::lock_guard lock(mutex_);
    scriptedNext_.clear();
    scriptedEvery_.clear();
}

CannedReply ServiceRelay::relay(const RecordedRequest &request)
{
    const QString action = actionOf(request);
    CannedReply reply;
    bool scripted = false;
    {
        std::unique_lock lock(mutex_);
        // Numbered before waiting, so held requests keep their order of arrival and later ones get
        // higher numbers.
        const int index = arrived_++;
        // Waiting gives up the mutex, so the test can still call release() or add scripts. With
        // heldFrom_ at 5, number 4 passes and number 5 waits. Scripts are looked up afterwards, so
        // one set during the hold still applies.
        released_.wait(lock,
                       [&] { return held_ != action && (heldFrom_ < 0 || index < heldFrom_); });
        // A one-time script goes before the standing one and uncovers it again once taken. Asking
        // contains() lets an empty body count as a script.
        if (scriptedNext_.contains(action)) {
            reply.body = scriptedNext_.take(action);
            scripted = true;
        } else if (scriptedEvery_.contains(action)) {
            reply.body = scriptedEvery_.value(action);
            scripted = true;
        }
    }
    // Forwarding runs without the mutex, so a slow service does not block other requests or the
    // test's own calls.
    if (scripted)
        reply.headers.append(
            std::pair<QByteArray, QByteArray>("Content-Type", "application/json; charset=utf-8"));
    else
        reply = forward(request);
    std::lock_guard lock(mutex_);
    ++answered_;
    return reply;
}

CannedReply ServiceRelay::forward(const RecordedRequest &request) const
{
    httplib::Client client("127.0.0.1", servicePort_);
    client.set_read_timeout(30, 0);
    httplib::Headers headers;
    // The cookie is carried both ways, with Set-Cookie below, so the service recognises the
    // client's session through the relay.
    const QByteArray cookie = request.header("Cookie");
    if (!cookie.isEmpty())
        headers.emplace("Cookie", cookie.toStdString());
    const std::string target = request.target.toStdString();
    const auto result = request.method == "GET"
                            ? client.Get(target, headers)
                            : client.Post(target, headers, request.body.toStdString(),
                                          request.header("Content-Type").toStdString());
    CannedReply reply;
    // No result means the connection or the read failed; an error status from the service is a
    // result and is passed on as it is.
    if (!result) {
        reply.status = 502;
        return reply;
    }
    reply.status = result->status;
    reply.body = QByteArray::fromStdString(result->body);
    for (const auto &[name, value] : result->headers)
        if (name == "Set-Cookie" || name == "Content-Type")
            reply.headers.append(
                {QByteArray::fromStdString(name), QByteArray::fromStdString(value)});
    return reply;
}

QStringList textsWithTokenT(const QList<JsonDocument> &bodies)
{
    // Tokens can differ between runs, so they are masked to let a test compare whole texts. The
    // pattern needs compact JSON, without a space after the colon.
    static const QRegularExpression token(QStringLiteral("\"token\":\"[^\"]*\""));
    QStringList texts;
    for (const JsonDocument &body : bodies)
        texts.append(body.toJson().replace(token, QStringLiteral("\"token\":\"T\"")));
    return texts;
}

QString keyOrder(const JsonDocument &body, const QString &path)
{
    return body.keys(path).join(QLatin1Char(' '));
}

} // namespace driver
