/*
 * Answers the client in place of the service: the handler set in the constructor forwards a
 * request through webAccess and hands the reply's status and body back. The recording itself is
 * done by server_, whose request list mark() and sent() read, so a count taken earlier serves as
 * the start index for a later look.
 */
#include "recording_proxy.h"

#include "net/web_access.h"

namespace {

QString actionOf(const RecordedRequest &request)
{
    return QString::fromUtf8(request.target).section(QLatin1Char('/'), -1);
}

JsonDocument bodyOf(const RecordedRequest &request)
{
    JsonDocument envelope;
    envelope.load(request.body);
    JsonDocument body;
    // The text under data is hex: 7B7D decodes to {}.
    body.load(QByteArray::fromHex(envelope.getText(QStringLiteral("data")).toLatin1()));
    return body;
}

} // namespace

RecordingProxy::RecordingProxy(int servicePort)
    : service_(QStringLiteral("http://127.0.0.1:%1").arg(servicePort))
{
    server_.setHandler([this](const RecordedRequest &request) {
        WebAccessOptions options;
        options.method = request.method == "POST" ? 1 : 0;
        options.postBytes = request.body;
        options.cookies = QString::fromUtf8(request.header("Cookie"));
        options.reuseConnection = false;
        WebAccessReply reply;
        webAccess(service_ + QString::fromUtf8(request.target), options, &reply);
        CannedReply answer;
        // A status of 0 from webAccess becomes 502, so the client still gets a proper HTTP answer
        // when the forward yields no status.
        answer.status = reply.status == 0 ? 502 : reply.status;
        answer.headers = {{"Content-Type", "application/json; charset=utf-8"}};
        answer.body = reply.body;
        return answer;
    });
}

QString RecordingProxy::url() const
{
    return server_.url();
}

int RecordingProxy::mark() const
{
    return int(server_.requests().size());
}

QList<JsonDocument> RecordingProxy::sent(const QString &action, int since) const
{
    QList<JsonDocument> bodies;
    const QList<RecordedRequest> all = server_.requests();
    for (int i = since; i < all.size(); ++i)
        if (actionOf(all[i]) == action)
            bodies.append(bodyOf(all[i]));
    return bodies;
}

QString keyOrder(const JsonDocument &object, const QString &path)
{
    return object.keys(path).join(QLatin1Char(' '));
}
