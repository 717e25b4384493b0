#pragma once
// The HTTP side of the service (cpp-httplib):
//   POST /proxy/<action>  signed envelope in, JSON reply out
//   GET  /code/<digits>   captcha PNG, tied to the browser by a cookie

#include <QString>

#include <memory>

namespace httplib {
class Server;
}

namespace service {

class ServiceCore;

class HttpFront
{
  public:
    explicit HttpFront(ServiceCore &core);
    ~HttpFront();

    // Binds the address; returns the port (the chosen one for port 0), or -1.
    int bind(const QString &host, int port);
    // Serves until stop(); returns false when serving failed.
    bool run();
    void stop();

  private:
    ServiceCore &core_;
    std::unique_ptr<httplib::Server> server_;
};

} // namespace service
