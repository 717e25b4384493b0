#pragma once
// The HTTP server of the front door: cpp-httplib's, serving each connection through a stream
// that bounds the whole of a request's reading, not only each read. httplib's own stream waits
// afresh for every read, so a peer trickling a header byte now and then would hold its worker
// until the header limit; here the headers must be complete within a deadline, and the body
// within another.

#include <httplib.h>

#include <chrono>

namespace service {

struct ConnectionTimes
{
    std::chrono::milliseconds headerDeadline{5000}; // the request line and headers, in all
    std::chrono::milliseconds bodyDeadline{10000};  // the body, in all, from the headers' end
    std::chrono::milliseconds readTimeout{5000};    // any one read waiting for data
    std::chrono::milliseconds writeTimeout{5000};   // any one write waiting for the peer
    std::chrono::milliseconds idleTimeout{5000};    // a kept-alive connection between requests
};

class FrontServer : public httplib::Server
{
  public:
    explicit FrontServer(ConnectionTimes times) : times_(times) {}

    // For the handlers, about the request the calling worker serves: whether a read stopped at
    // the deadline, and a way to end the connection after the reply (when the rest of what the
    // peer sends is no request, as after a refused body).
    static bool deadlinePassed();
    static void closeAfterReply();

  private:
    bool process_and_close_socket(socket_t sock) override;

    ConnectionTimes times_;
};

} // namespace service
