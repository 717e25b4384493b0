#pragma once
// A recording stand-in between the client and orvandel-service for end-to-end tests: every
// service request is passed on unchanged and its decoded body kept, so a test can check exactly
// what the client sent (keys, order, JSON types). A test may also hold replies back (to see
// what the client does meanwhile) or script one reply where the service cannot produce the case.
#include "json/json_document.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

class LoopbackHttpServer;

namespace servicetest {
class ServiceUnderTest;
}

namespace driver {

class RecordingProxy
{
  public:
    explicit RecordingProxy(const servicetest::ServiceUnderTest &service);
    ~RecordingProxy();

    // Where the client should send its requests instead ("http://127.0.0.1:PORT/").
    QString baseUrl() const;
    // Points the client at the proxy; call after configureClient().
    void configureClient() const;

    // The number of requests seen so far, as a mark for sent().
    int mark() const;
    // Bodies of one action sent since the mark, in order.
    QList<JsonDocument> sent(const QString &action, int since = 0) const;

    // While held, replies wait (the requests have reached the service or the script).
    // holdReplies(false) also ends holdFrom.
    void holdReplies(bool hold);
    // Replies to the requests from this mark on wait; those before it pass.
    void holdFrom(int mark);
    // The next request of the action gets this reply instead of the service's.
    void scriptNext(const QString &action, const QByteArray &reply);

  private:
    struct State;
    std::shared_ptr<State> state_;
    std::unique_ptr<LoopbackHttpServer> server_;
};

// The body inside a signed envelope.
JsonDocument bodyOfEnvelope(const QByteArray &envelope);

} // namespace driver
