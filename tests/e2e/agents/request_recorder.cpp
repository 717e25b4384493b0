/*
 * Forwards each request under /proxy/ to the service, answers with the service's reply, and lets
 * the loopback server's own request list serve as the recording. Queries decode that list on
 * demand and filter it from a given index, so a test takes mark() before an action and passes it
 * to bodies() or actions() afterwards.
 */
#include "request_recorder.h"

#include "service_harness.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace {

// The action is what follows the last slash: "/proxy/getX" gives "getX".
QString actionOf(const RecordedRequest &request)
{
    return QString::fromUtf8(request.target).section(QLatin1Char('/'), -1);
}

QString bodyOf(const RecordedRequest &request)
{
    // The JSON text travels hex-encoded in "data"; a body without that string decodes to "".
    const QString hex =
        QJsonDocument::fromJson(request.body).object().value(QStringLiteral("data")).toString();
    QString body = QString::fromUtf8(QByteArray::fromHex(hex.toLatin1()));
    // With a fixed token, expected bodies can be written as constants.
    static const QRegularExpression token(QStringLiteral("\"token\":\"[^\"]*\""));
    return body.replace(token, QStringLiteral("\"token\":\"T\""));
}

} // namespace

RequestRecorder::RequestRecorder(const servicetest::ServiceUnderTest &service)
    : service_(service), server_([this](const RecordedRequest &request) {
          CannedReply reply;
          if (!request.target.startsWith("/proxy/")) {
              reply.status = 404;
              return reply;
          }
          servicetest::ServiceClient client(service_);
          const servicetest::Reply forwarded = client.postRaw(actionOf(request), request.body);
          // Without a positive status from the service the client gets 502.
          reply.status = forwarded.httpStatus > 0 ? forwarded.httpStatus : 502;
          reply.headers = {{"Content-Type", "application/json; charset=utf-8"}};
          reply.body = forwarded.body;
          return reply;
      })
{
}

QString RequestRecorder::url() const
{
    return server_.url();
}

int RequestRecorder::mark() const
{
    return int(server_.requests().size());
}

QStringList RequestRecorder::bodies(const QString &action, int since) const
{
    QStringList found;
    const QList<RecordedRequest> all = server_.requests();
    for (int i = since; i < all.size(); ++i)
        if (actionOf(all[i]) == action)
            found.append(bodyOf(all[i]));
    return found;
}

QStringList RequestRecorder::actions(int since) const
{
    QStringList found;
    const QList<RecordedRequest> all = server_.requests();
    for (int i = since; i < all.size(); ++i)
        found.append(actionOf(all[i]));
    return found;
}
