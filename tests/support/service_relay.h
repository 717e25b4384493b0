#pragma once
// A relay between the client and orvandel-service for end-to-end tests: every request passes
// on to the service as sent and the service's reply comes back as answered, so the client talks
// to the real service while the test reads the bodies the client sent (keys, order, JSON types).
// A test may also hold an action's requests (to see what the client does meanwhile) or script
// an action's reply where the service cannot produce the case.
#include "loopback_http_server.h"
#include "json/json_document.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <condition_variable>
#include <mutex>

namespace servicetest {
class ServiceUnderTest;
}

namespace driver {

class ServiceRelay
{
  public:
    explicit ServiceRelay(const servicetest::ServiceUnderTest &service);
    ~ServiceRelay();

    // The base URL to give the client instead of the service's ("http://127.0.0.1:PORT/").
    QString baseUrl() const;
    // Points the client at the relay: call after driver::configureClient, before it starts.
    void routeClient() const;

    // Requests taken so far; a mark for sent() and actions().
    int mark() const;
    // The bodies (the envelope's data, decoded) of one action sent since the mark, oldest first.
    QList<JsonDocument> sent(const QString &action, int since = 0) const;
    // The action of every request since the mark, oldest first.
    QStringList actions(int since = 0) const;
    // Every request taken has had its reply.
    bool idle() const;

    // While held, requests of the action wait before going on (they are counted at once).
    void hold(const QString &action);
    // Requests from the mark on (any action) wait the same way: the ones before it pass.
    void holdFrom(int mark);
    // Ends hold() and holdFrom().
    void release();

    // The next request of the action gets this reply instead of the service's.
    void scriptNext(const QString &action, const QByteArray &reply);
    // Every request of the action gets this reply until clearScripts().
    void scriptEvery(const QString &action, const QByteArray &reply);
    void clearScripts();

  private:
    CannedReply relay(const RecordedRequest &request);
    CannedReply forward(const RecordedRequest &request) const;

    int servicePort_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable released_;
    QString held_;
    int heldFrom_ = -1; // -1: none
    int arrived_ = 0;   // requests that reached relay(), in order
    QHash<QString, QByteArray> scriptedNext_;
    QHash<QString, QByteArray> scriptedEvery_;
    int answered_ = 0;
    LoopbackHttpServer server_; // last: its threads stop before the state they use goes
};

// Bodies as compact JSON texts in the order the client wrote their keys, with the session
// token replaced by "T".
QStringList textsWithTokenT(const QList<JsonDocument> &bodies);
// The keys of the object at the path, in their order, joined by spaces.
QString keyOrder(const JsonDocument &body, const QString &path = {});

} // namespace driver
