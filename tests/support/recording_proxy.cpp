/*
 * Runs a local HTTP server whose handler notes a request, obtains its reply from a script or from
 * the service, and then waits while replies are held. The handler runs on the server's side while
 * the test calls the public methods, so both work on one shared State: a mutex guards the request
 * list and the scripts, and the hold switches are atomics. Bodies are kept as raw envelopes and
 * decoded when sent() asks for them.
 */
#include "support/recording_proxy.h"

#include "loopback_http_server.h"
#include "service_harness.h"

#include <QHash>
#include <QThread>

#include <atomic>
#include <mutex>

namespace driver {

struct RecordingProxy::State
{
    explicit State(const servicetest::ServiceUnderTest &s) : service(s) {}
    // Held by reference, so the service must outlive the proxy.
    const servicetest::ServiceUnderTest &service;
    std::atomic_bool hold{false};
    std::atomic_int holdFrom{-1}; // requests from this index on wait; -1: none
    mutable std::mutex mutex;
    QList<std::pair<QString, QByteArray>> requests; // action, envelope
    QHash<QString, QByteArray> scripted;
};

JsonDocument bodyOfEnvelope(const QByteArray &envelope)
{
    JsonDocument outer;
    outer.load();
    outer.parse(envelope);
    JsonDocument body;
    body.load();
    // The envelope's "data" is hex text of the inner JSON: "7b7d" becomes "{}".
    body.parse(QByteArray::fromHex(outer.getText(QStringLiteral("data")).toLatin1()));
    return body;
}

RecordingProxy::RecordingProxy(const servicetest::ServiceUnderTest &service)
    : state_(std::make_shared<State>(service))
{
    // The handler keeps its own shared pointer to the state and so does not depend on the proxy
    // object itself.
    std::shared_ptr<State> state = state_;
    server_ = std::make_unique<LoopbackHttpServer>([state](const RecordedRequest &request) {
        CannedReply reply;
        const QString target = QString::fromUtf8(request.target);
        if (!target.startsWith(QStringLiteral("/proxy/"))) {
            // The login page's captcha image: the service's own.
            servicetest::ServiceClient client(state->service);
            QString type;
            const servicetest::Reply image = client.fetchCaptcha(&type);
            // A status of 0 means no HTTP answer came, which the client sees as 502.
            reply.status = image.httpStatus ? image.httpStatus : 502;
            reply.body = image.body;
            reply.headers.append(std::pair<QByteArray, QByteArray>("Content-Type", type.toUtf8()));
            return reply;
        }
        const QString action = target.section(QLatin1Char('/'), -1);
        QByteArray scripted;
        int index = 0;
        {
            // Index and append share one lock, so a request's index is its place in the list and
            // can be compared with a mark. take() removes the script, which makes it serve one
            // request.
            std::lock_guard lock(state->mutex);
            index = int(state->requests.size());
            state->requests.append({action, request.body});
            scripted = state->scripted.take(action);
        }
        if (!scripted.isEmpty()) {
            reply.body = scripted;
        } else {
            servicetest::ServiceClient client(state->service);
            const servicetest::Reply forwarded = client.postRaw(action, request.body);
            reply.status = forwarded.httpStatus ? forwarded.httpStatus : 502;
            reply.body = forwarded.body;
        }
        reply.headers.append(
            std::pair<QByteArray, QByteArray>("Content-Type", "application/json; charset=utf-8"));
        // Checked after the reply is ready, so a held request has already taken effect in the
        // service. With holdFrom(3), indexes 0 to 2 pass and index 3 waits.
        auto held = [&] {
            const int from = state->holdFrom.load();
            return state->hold.load() || (from >= 0 && index >= from);
        };
        while (held())
            QThread::msleep(5);
        return reply;
    });
}

RecordingProxy::~RecordingProxy()
{
    // Clears both switches before the members are destroyed, since a handler still polling them
    // would not return while the server is being torn down.
    state_->hold = false;
    state_->holdFrom = -1;
}

QString RecordingProxy::baseUrl() const
{
    return server_->url(QStringLiteral("/"));
}

void RecordingProxy::configureClient() const
{
    qputenv("ORVANDEL_BASE_URL", baseUrl().toUtf8());
}

int RecordingProxy::mark() const
{
    std::lock_guard lock(state_->mutex);
    return int(state_->requests.size());
}

QList<JsonDocument> RecordingProxy::sent(const QString &action, int since) const
{
    std::lock_guard lock(state_->mutex);
    QList<JsonDocument> bodies;
    for (int i = since; i < state_->requests.size(); ++i)
        if (state_->requests[i].first == action)
            bodies.append(bodyOfEnvelope(state_->requests[i].second));
    return bodies;
}

void RecordingProxy::holdReplies(bool hold)
{
    state_->hold = hold;
    if (!hold)
        state_->holdFrom = -1;
}

void RecordingProxy::holdFrom(int mark)
{
    state_->holdFrom = mark;
}

void RecordingProxy::scriptNext(const QString &action, const QByteArray &reply)
{
    std::lock_guard lock(state_->mutex);
    state_->scripted.insert(action, reply);
}

} // namespace driver
