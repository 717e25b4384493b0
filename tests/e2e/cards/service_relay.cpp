/*
 * Stands between client and service as a local HTTP server, recording requests and forwarding them
 * unless script() has left a reply for their action. Tests take mark(), act, then read the decoded
 * bodies with sent(). The hold, the scripted replies and the answer count are shared with the
 * request handler under one mutex.
 */
#include "service_relay.h"

#include "net/web_access.h"
#include "service_harness.h"
#include "shell/settings.h"

namespace {

QString actionOf(const RecordedRequest &request)
{
    // Takes the part after the last slash: "/a/getAppCardLog" gives "getAppCardLog".
    return QString::fromUtf8(request.target).section(u'/', -1);
}

// The page body inside the signed envelope.
JsonDocument bodyOf(const RecordedRequest &request)
{
    JsonDocument envelope;
    envelope.load(request.body);
    JsonDocument body;
    body.load(QByteArray::fromHex(envelope.getText(QStringLiteral("data")).toLatin1()));
    return body;
}

} // namespace

ServiceRelay::ServiceRelay(const servicetest::ServiceUnderTest &service)
    : serviceUrl_(QStringLiteral("http://127.0.0.1:%1").arg(service.port())),
      server_([this](const RecordedRequest &request) { return relay(request); })
{
}

ServiceRelay::~ServiceRelay()
{
    // Wakes a handler still waiting on a held action before the members it uses are destroyed.
    release();
}

QString ServiceRelay::url() const
{
    return server_.url(QStringLiteral("/"));
}

void ServiceRelay::attachClient() const
{
    GlobalSettings s = settings();
    s.baseUrl = url();
    overrideSettings(s);
}

int ServiceRelay::mark() const
{
    return int(server_.requests().size());
}

QList<JsonDocument> ServiceRelay::sent(const QString &action, int since) const
{
    QList<JsonDocument> bodies;
    const QList<RecordedRequest> all = server_.requests();
    for (int i = since; i < all.size(); ++i)
        if (actionOf(all[i]) == action)
            bodies.append(bodyOf(all[i]));
    return bodies;
}

bool ServiceRelay::idle() const
{
    std::lock_guard lock(mutex_);
    return answered_ == int(server_.requests().size());
}

void ServiceRelay::hold(const QString &action)
{
    std::lock_guard lock(mutex_);
    held_ = action;
}

void ServiceRelay::release()
{
    {
        std::lock_guard lock(mutex_);
        held_.clear();
    }
    released_.notify_all();
}

void ServiceRelay::script(const QString &action, const QByteArray &reply)
{
    std::lock_guard lock(mutex_);
    scripted_.insert(action, reply);
}

CannedReply ServiceRelay::relay(const RecordedRequest &request)
{
    const QString action = actionOf(request);
    CannedReply reply;
    {
        std::unique_lock lock(mutex_);
        // Scripted actions wait here too. After release() held_ is empty, so a named action
        // passes.
        released_.wait(lock, [&] { return held_ != action; });
        if (scripted_.contains(action)) {
            // take() removes the reply, so it serves one request and the next is forwarded.
            reply.body = scripted_.take(action);
            ++answered_;
            return reply;
        }
    }
    // The lock is already gone here, so a slow service doesn't block hold() or release().
    WebAccessOptions options;
    options.method = request.method == "POST" ? 1 : 0;
    options.postBytes = request.body;
    WebAccessReply answer;
    webAccess(serviceUrl_ + QString::fromUtf8(request.target), options, &answer);
    // A status of 0 is passed on as 502, Bad Gateway.
    reply.status = answer.status == 0 ? 502 : answer.status;
    reply.body = answer.body;
    std::lock_guard lock(mutex_);
    ++answered_;
    return reply;
}
