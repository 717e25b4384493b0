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
    const servicetest::ServiceUnderTest &service;
    std::atomic_bool hold{false};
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
    body.parse(QByteArray::fromHex(outer.getText(QStringLiteral("data")).toLatin1()));
    return body;
}

RecordingProxy::RecordingProxy(const servicetest::ServiceUnderTest &service)
    : state_(std::make_shared<State>(service))
{
    std::shared_ptr<State> state = state_;
    server_ = std::make_unique<LoopbackHttpServer>([state](const RecordedRequest &request) {
        CannedReply reply;
        const QString target = QString::fromUtf8(request.target);
        if (!target.startsWith(QStringLiteral("/proxy/"))) {
            // The login page's captcha image: the service's own.
            servicetest::ServiceClient client(state->service);
            QString type;
            const servicetest::Reply image = client.fetchCaptcha(&type);
            reply.status = image.httpStatus ? image.httpStatus : 502;
            reply.body = image.body;
            reply.headers.append(std::pair<QByteArray, QByteArray>("Content-Type", type.toUtf8()));
            return reply;
        }
        const QString action = target.section(QLatin1Char('/'), -1);
        QByteArray scripted;
        {
            std::lock_guard lock(state->mutex);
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
        while (state->hold.load())
            QThread::msleep(5);
        return reply;
    });
}

RecordingProxy::~RecordingProxy()
{
    state_->hold = false;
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
}

void RecordingProxy::scriptNext(const QString &action, const QByteArray &reply)
{
    std::lock_guard lock(state_->mutex);
    state_->scripted.insert(action, reply);
}

} // namespace driver
