#pragma once
// A pass-through in front of orvandel-service that keeps what the client sent: the client talks
// to url(), every request goes on to the service unchanged and its reply comes back unchanged,
// and the decoded body of each action stays readable for the test.
#include "loopback_http_server.h"

#include <QString>
#include <QStringList>

namespace servicetest {
class ServiceUnderTest;
}

class RequestRecorder
{
  public:
    explicit RequestRecorder(const servicetest::ServiceUnderTest &service);

    QString url() const; // the base URL for the client, ending in "/"
    // The number of requests so far: a mark for bodies().
    int mark() const;
    // The bodies of one action sent since the mark, as compact JSON texts in the order the
    // client wrote them, with the session token replaced by "T".
    QStringList bodies(const QString &action, int since) const;
    // Every action sent since the mark.
    QStringList actions(int since) const;

  private:
    const servicetest::ServiceUnderTest &service_;
    LoopbackHttpServer server_;
};
