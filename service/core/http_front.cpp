#include "core/http_front.h"

#include "core/action.h"
#include "core/front_server.h"
#include "core/reply_status.h"
#include "core/service_core.h"

#include <httplib.h>

#include <QStringList>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

namespace service {

namespace {

const char *const kJson = "application/json; charset=utf-8";

// The client's address (core/client_address), from every X-Forwarded-For header in order.
QString requestClient(const httplib::Request &req, const TrustedProxies &trusted)
{
    const QString peer = QString::fromStdString(req.remote_addr);
    if (trusted.isEmpty())
        return peer;
    QStringList hops;
    const size_t headers = req.get_header_value_count("X-Forwarded-For");
    for (size_t i = 0; i < headers; ++i)
        hops << QString::fromLatin1(req.get_header_value("X-Forwarded-For", i));
    return clientAddress(peer, hops.join(QLatin1Char(',')), trusted);
}

QString cookieValue(const httplib::Request &req, const char *name)
{
    const QString header = QString::fromStdString(req.get_header_value("Cookie"));
    const QString prefix = QString::fromLatin1(name) + QLatin1Char('=');
    for (const QString &part : header.split(QLatin1Char(';'))) {
        const QString item = part.trimmed();
        if (item.startsWith(prefix))
            return item.mid(prefix.size());
    }
    return {};
}

void sendJson(httplib::Response &res, const QByteArray &json)
{
    res.set_content(json.constData(), size_t(json.size()), kJson);
}

// Reads a request body of any encoding (length, chunked, form) up to the limit (the stream holds
// it to its deadline). A body over the limit is still drained for a while, so that its sender
// can read the refusal, but never kept.
struct BodyRead
{
    std::string body;
    bool tooLarge = false;
    bool tooSlow = false;
    bool whole = false; // read to its end (a refused body too, when drained)
};

BodyRead readBody(const httplib::ContentReader &reader, const FrontLimits &limits)
{
    BodyRead read;
    size_t seen = 0;
    read.whole = reader([&](const char *data, size_t length) {
        seen += length;
        if (seen > limits.maxBodyBytes) {
            read.tooLarge = true;
            read.body.clear();
            read.body.shrink_to_fit();
            return seen <= limits.maxBodyBytes + limits.drainBytes;
        }
        read.body.append(data, length);
        return true;
    });
    read.tooSlow = !read.whole && !read.tooLarge && FrontServer::deadlinePassed();
    return read;
}

} // namespace

HttpFront::HttpFront(ServiceCore &core, FrontLimits limits)
    : core_(core), limits_(limits),
      server_(std::make_unique<FrontServer>(ConnectionTimes{.headerDeadline = limits.headerDeadline,
                                                            .bodyDeadline = limits.bodyDeadline,
                                                            .readTimeout = limits.readTimeout,
                                                            .writeTimeout = limits.writeTimeout,
                                                            .idleTimeout = limits.idleTimeout}))
{
    auto &server = *server_;
    // The body limit is the handler's, for every encoding; httplib's own count covers only
    // bodies with a length and would answer them before the handler can log them.
    server.set_payload_max_length(std::numeric_limits<size_t>::max());
    server.set_keep_alive_max_count(limits_.requestsPerConnection);
    server.set_tcp_nodelay(true);
    const int workers = limits_.workers;
    server.new_task_queue = [workers] { return new httplib::ThreadPool(size_t(workers)); };
    // Replies go out at once (no Nagle wait behind the client's delayed ACK); the port is ours
    // alone (SO_REUSEADDR only, never SO_REUSEPORT: a second service on the port fails to bind).
    server.set_socket_options([this](socket_t sock) {
        const int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        listenSocket_ = sock;
    });

    server.Post(R"(/proxy/([A-Za-z0-9_]{1,64}))", [this](const httplib::Request &req,
                                                         httplib::Response &res,
                                                         const httplib::ContentReader &reader) {
        const QString action = QString::fromStdString(req.matches[1]);
        const QString ip = requestClient(req, limits_.trustedProxies);
        BodyRead read = readBody(reader, limits_);
        // What would follow on the connection is the rest of this body, not a request.
        if (read.tooLarge || !read.whole) {
            FrontServer::closeAfterReply();
            res.set_header("Connection", "close");
        }
        if (read.tooLarge || read.tooSlow) {
            sendJson(res, core_.refuseAtDoor(action, ip, read.tooLarge));
            return;
        }
        const QByteArray body = QByteArray::fromStdString(read.body);
        read.body = {};
        sendJson(res,
                 core_.handleAction(action, body, cookieValue(req, ServiceCore::kCookieName), ip));
    });

    server.Get(R"(/code/([0-9]{1,32}))", [this](const httplib::Request &req,
                                                httplib::Response &res) {
        ServiceCore::Captcha captcha = core_.newCaptcha(cookieValue(req, ServiceCore::kCookieName),
                                                        requestClient(req, limits_.trustedProxies));
        res.set_header("Set-Cookie",
                       (QString::fromLatin1(ServiceCore::kCookieName) + QLatin1Char('=') +
                        captcha.cookie + QStringLiteral("; Path=/; HttpOnly; SameSite=Lax"))
                           .toStdString());
        res.set_header("Cache-Control", "no-store");
        res.set_content(captcha.png.constData(), size_t(captcha.png.size()), "image/png");
    });

    // Whatever else goes wrong still answers JSON (the client shows its "msg") and is logged.
    server.set_error_handler([](const httplib::Request &req, httplib::Response &res) {
        Reply reply =
            FrontServer::deadlinePassed()
                ? Reply::refuse(status::kBadEnvelope, QStringLiteral("请求发送过慢,请重试."))
            : res.status == 413 ? Reply::refuse(status::kTooLarge, QStringLiteral("请求数据过大."))
            : res.status == 404
                ? Reply::refuse(status::kUnknownAction, QStringLiteral("不支持的请求."))
                : Reply::refuse(status::kBadEnvelope, QStringLiteral("请求格式错误."));
        logRequest(QString::fromStdString(req.remote_addr), QString::fromStdString(req.path),
                   reply.status);
        sendJson(res, reply.toJson());
    });
    server.set_exception_handler([](const httplib::Request &, httplib::Response &res,
                                    std::exception_ptr) {
        res.status = 500;
        sendJson(res, Reply::refuse(status::kInternal, QStringLiteral("服务器内部错误,请稍后再试."))
                          .toJson());
    });
}

HttpFront::~HttpFront() = default;

int HttpFront::bind(const QString &host, int port)
{
    const std::string address = host.toStdString();
    const int bound = port == 0 ? server_->bind_to_any_port(address)
                                : (server_->bind_to_port(address, port) ? port : -1);
    // httplib listens with a backlog of 5; listening again on the same socket raises it, so that
    // a burst of new connections waits in the kernel instead of being refused.
    if (bound > 0 && listenSocket_ >= 0)
        ::listen(listenSocket_, limits_.backlog);
    return bound;
}

bool HttpFront::run()
{
    return server_->listen_after_bind();
}

void HttpFront::stop()
{
    server_->stop();
}

} // namespace service
