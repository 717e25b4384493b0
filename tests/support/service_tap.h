#pragma once
// A tap between the client and orvandel-service for end-to-end tests: every request passes
// through to the service as sent, and the test can read the bodies the client sent, hold an
// action's replies until released, or answer an action with a scripted reply where the service
// cannot produce the case.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

namespace servicetest {
class ServiceUnderTest;
}

namespace driver {

class ServiceTap
{
  public:
    explicit ServiceTap(const servicetest::ServiceUnderTest &service);
    ~ServiceTap();

    // The base URL to give the client instead of the service's ("http://127.0.0.1:PORT/").
    QString baseUrl() const;
    // Points a client configured with driver::configureClient at the tap. Call before the
    // client starts.
    void routeClient() const;

    // Requests taken so far; a mark for sent().
    int mark() const;
    // The bodies (the envelope's data, decoded, exactly as sent) of one action since the mark.
    QStringList sent(const QString &action, int since = 0) const;

    // While held, replies to the action wait (the request has reached the tap).
    void hold(const QString &action);
    void release();
    // The action is answered with the body instead of going to the service; an empty body ends it.
    void script(const QString &action, const QByteArray &replyBody);

  private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace driver
