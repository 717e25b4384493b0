/*
 * Serves the client from a local HTTP server and passes requests on to the service's port, unless
 * a script answers them. The work happens in State::pass(), called by the server, while the test
 * changes the hold and the scripts under the same mutex. Bodies are returned as text instead of
 * parsed documents, so key order and number spelling stay as the client wrote them.
 */
#include "support/service_tap.h"

#include "loopback_http_server.h"
#include "service_harness.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

#include <httplib.h>

#include <mutex>

namespace driver {

namespace {

QString actionOf(const RecordedRequest &request)
{
    // The action is what follows the last slash of the target.
    return QString::fromUtf8(request.target).section(QLatin1Char('/'), -1);
}

QString bodyOf(const RecordedRequest &request)
{
    // A body that is not a JSON object gives an empty text here, not an error.
    const QJsonObject envelope = QJsonDocument::fromJson(request.body).object();
    return QString::fromUtf8(
        QByteArray::fromHex(envelope.value(QStringLiteral("data")).toString().toLatin1()));
}

} // namespace

struct ServiceTap::State
{
    int port = 0;
    mutable std::mutex mutex;
    QString held;
    QHash<QString, QByteArray> scripted;
    std::unique_ptr<LoopbackHttpServer> server;

    CannedReply pass(const RecordedRequest &request)
    {
        const QString action = actionOf(request);
        QByteArray scriptedBody;
        {
            std::lock_guard lock(mutex);
            // Read before the hold, so a script set or removed while this request waits does not
            // affect it. value() leaves the entry in place, and it goes on answering later
            // requests.
            scriptedBody = scripted.value(action);
        }
        while (true) {
            // The lock is taken anew on each round and dropped before sleeping, so release() can
            // get in between. A held request stops here, before the service has seen it; an empty
            // name means no hold.
            std::unique_lock lock(mutex);
            if (held.isEmpty() || held != action)
                break;
            lock.unlock();
            QThread::msleep(5);
        }
        CannedReply reply;
        if (!scriptedBody.isEmpty()) {
            reply.body = scriptedBody;
            return reply;
        }
        httplib::Client client("127.0.0.1", port);
        // Thirty seconds for a read; running out of time ends in the 502 below.
        client.set_read_timeout(30, 0);
        httplib::Headers headers;
        const QByteArray cookie = request.header("Cookie");
        // Passing the cookie on, and Set-Cookie back, keeps the client's session with the service
        // intact.
        if (!cookie.isEmpty())
            headers.emplace("Cookie", cookie.toStdString());
        const std::string target = request.target.toStdString();
        // GET is sent as GET, and other methods go out as POST with their body and content type.
        const auto result = request.method == "GET"
                                ? client.Get(target, headers)
                                : client.Post(target, headers, request.body.toStdString(),
                                              request.header("Content-Type").toStdString());
        if (!result) {
            reply.status = 502;
            return reply;
        }
        reply.status = result->status;
        reply.body = QByteArray::fromStdString(result->body);
        // Other headers are dropped, as they describe the service's own connection and the local
        // server frames its reply itself.
        for (const auto &[name, value] : result->headers)
            if (name == "Set-Cookie" || name == "Content-Type")
                reply.headers.append(
                    {QByteArray::fromStdString(name), QByteArray::fromStdString(value)});
        return reply;
    }
};

ServiceTap::ServiceTap(const servicetest::ServiceUnderTest &service)
    : state_(std::make_unique<State>())
{
    state_->port = service.port();
    // A plain pointer is enough because State owns the server; a shared one captured here would
    // form a cycle.
    State *state = state_.get();
    state_->server = std::make_unique<LoopbackHttpServer>(
        [state](const RecordedRequest &request) { return state->pass(request); });
}

ServiceTap::~ServiceTap()
{
    // The order matters: waiting handlers must leave their loop before the server stops, and the
    // server must be gone before the mutex they lock.
    release();
    state_->server.reset();
}

QString ServiceTap::baseUrl() const
{
    return state_->server->url();
}

void ServiceTap::routeClient() const
{
    qputenv("ORVANDEL_BASE_URL", baseUrl().toUtf8());
}

int ServiceTap::mark() const
{
    return int(state_->server->requests().size());
}

QStringList ServiceTap::sent(const QString &action, int since) const
{
    QStringList bodies;
    const QList<RecordedRequest> all = state_->server->requests();
    for (int i = since; i < all.size(); ++i)
        if (actionOf(all[i]) == action)
            bodies.append(bodyOf(all[i]));
    return bodies;
}

void ServiceTap::hold(const QString &action)
{
    std::lock_guard lock(state_->mutex);
    // One action is held at a time, so naming another lets the earlier one's requests go on at
    // their next check.
    state_->held = action;
}

void ServiceTap::release()
{
    std::lock_guard lock(state_->mutex);
    state_->held.clear();
}

void ServiceTap::script(const QString &action, const QByteArray &replyBody)
{
    std::lock_guard lock(state_->mutex);
    // An empty body cannot serve as a script, since pass() reads it as having none.
    if (replyBody.isEmpty())
        state_->scripted.remove(action);
    else
        state_->scripted.insert(action, replyBody);
}

} // namespace driver
