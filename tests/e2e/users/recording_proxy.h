#pragma once
// Stands between the client and orvandel-service and keeps what the client sent: every request
// is passed on unchanged and the service's reply comes back unchanged, so the client still talks
// to the real service; the test reads the decoded bodies (the envelope's "data").
#include "loopback_http_server.h"
#include "json/json_document.h"

#include <QList>
#include <QString>

class RecordingProxy
{
  public:
    explicit RecordingProxy(int servicePort);

    QString url() const; // the base URL to give the client, ending in "/"
    // Requests so far; a mark to count from.
    int mark() const;
    // The decoded bodies of one action sent since the mark, in order.
    QList<JsonDocument> sent(const QString &action, int since = 0) const;

  private:
    QString service_;
    LoopbackHttpServer server_;
};

// The keys of an object in their order, joined by spaces.
QString keyOrder(const JsonDocument &object, const QString &path = {});
