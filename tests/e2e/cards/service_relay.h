#pragma once
// Stands between the client and orvandel-service in the card tests: every request is recorded
// (its action and decoded body) and passed on unchanged, so a test sees exactly what the client
// sent and the client gets the service's own reply. A test may hold the replies of an action
// (to see the loading layer or close a page meanwhile) or script one reply for a case the
// service cannot produce.
#include "loopback_http_server.h"
#include "json/json_document.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <condition_variable>
#include <mutex>

namespace servicetest {
class ServiceUnderTest;
}

class ServiceRelay
{
  public:
    explicit ServiceRelay(const servicetest::ServiceUnderTest &service);
    ~ServiceRelay();

    // The base URL to give the client ("http://127.0.0.1:port/").
    QString url() const;
    // Points the running client at the relay.
    void attachClient() const;

    // Requests recorded so far; bodies of one action since a mark, oldest first.
    int mark() const;
    QList<JsonDocument> sent(const QString &action, int since = 0) const;

    // Every recorded request has had its reply.
    bool idle() const;

    // While held, replies of the action wait (the request is recorded at once).
    void hold(const QString &action);
    void release();
    // The next request of the action gets this reply instead of the service's.
    void script(const QString &action, const QByteArray &reply);

  private:
    CannedReply relay(const RecordedRequest &request);

    QString serviceUrl_;
    mutable std::mutex mutex_;
    std::condition_variable released_;
    QString held_;
    QHash<QString, QByteArray> scripted_;
    int answered_ = 0;
    LoopbackHttpServer server_;
};
