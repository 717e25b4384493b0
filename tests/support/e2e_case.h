#pragma once
// What an end-to-end test class starts from: orvandel-service with its demo data in a temporary
// database, the relay between client and service that keeps what the client sends, and the
// client logged in as the demo agent. A test class derives from it (with its own Q_OBJECT) and
// starts everything in initTestCase.
#include "service_harness.h"
#include "support/service_relay.h"

#include <QObject>
#include <QSize>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace driver {

class E2eCase : public QObject
{
  protected:
    // The service, the relay and the client, logged in, its window at size; the screenshots
    // get the prefix. false when one of them did not start (startError() says which).
    bool startRelayedClient(const QString &screenshotPrefix, QSize size = {1280, 800});
    QString startError() const { return startError_; }
    // The end of a case: held requests go on, an open question closes, the loading layer is gone.
    void endCase();

    servicetest::ServiceUnderTest service;
    QTemporaryDir dir;
    std::unique_ptr<ServiceRelay> relay;
    QString token; // the session's token after the login

  private:
    QString startError_;
};

} // namespace driver
