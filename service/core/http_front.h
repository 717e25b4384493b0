#pragma once
// The HTTP side of the service (cpp-httplib):
//   POST /proxy/<action>  signed envelope in, JSON reply out
//   GET  /code/<digits>   captcha PNG, tied to the browser by a cookie

#include "core/client_address.h"

#include <QString>

#include <chrono>
#include <cstddef>
#include <memory>

namespace httplib {
class Server;
}

namespace service {

class ServiceCore;

// What the front door allows a peer (service/README.md states them).
struct FrontLimits
{
    // Each connection holds a worker while it is open; far more than the connections of the
    // busiest office, so that a few slow or idle peers leave the others served.
    int workers = 96;
    int backlog = 1024;
    size_t maxBodyBytes = 1024 * 1024;
    // A body over the limit is read on (and dropped) up to this much more, so that its sender
    // gets the refusal rather than a reset connection.
    size_t drainBytes = 4 * 1024 * 1024;
    // The request line and headers, however they trickle in: from the connection's start for
    // its first request, from the first byte for a later one.
    std::chrono::milliseconds headerDeadline{5000};
    std::chrono::milliseconds bodyDeadline{10000}; // the whole body, from the headers' end
    std::chrono::milliseconds readTimeout{5000};   // any read waiting for data
    std::chrono::milliseconds writeTimeout{5000};  // any write waiting for the peer
    std::chrono::milliseconds idleTimeout{5000};   // a kept-alive connection between requests
    size_t requestsPerConnection = 100000;         // then the connection is closed and made again
    // Peers whose X-Forwarded-For names the client; every other peer is the client itself.
    TrustedProxies trustedProxies;
};

class HttpFront
{
  public:
    explicit HttpFront(ServiceCore &core, FrontLimits limits = {});
    ~HttpFront();

    // Binds the address; returns the port (the chosen one for port 0), or -1 (for example when
    // another program, another service included, listens there).
    int bind(const QString &host, int port);
    // Serves until stop(); returns false when serving failed.
    bool run();
    void stop();

  private:
    ServiceCore &core_;
    FrontLimits limits_;
    std::unique_ptr<httplib::Server> server_;
    int listenSocket_ = -1;
};

} // namespace service
