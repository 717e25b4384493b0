#include "core/http_front.h"

#include "core/action.h"
#include "core/reply_status.h"
#include "core/service_core.h"

#include <httplib.h>

namespace service {

namespace {

const char *const kJson = "application/json; charset=utf-8";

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

} // namespace

HttpFront::HttpFront(ServiceCore &core) : core_(core), server_(std::make_unique<httplib::Server>())
{
    auto &server = *server_;
    // Bodies over the limit are cut off before they are read in full; the
    // handler refuses those that slip under httplib's own count.
    server.set_payload_max_length(1024 * 1024);
    server.set_read_timeout(15, 0);
    server.set_write_timeout(15, 0);

    // The envelope comes labelled as a form ("application/x-www-form-urlencoded"); read as a
    // form, httplib would refuse any body over 8 KiB (a 500-key batch query is larger), so the
    // body is read as it is, under the payload limit above.
    server.Post(R"(/proxy/([A-Za-z0-9_]{1,64}))", [this](const httplib::Request &req,
                                                         httplib::Response &res,
                                                         const httplib::ContentReader &reader) {
        const QString action = QString::fromStdString(req.matches[1]);
        QByteArray body;
        reader([&body](const char *data, size_t length) {
            body.append(data, qsizetype(length));
            return true;
        });
        sendJson(res, core_.handleAction(action, body, cookieValue(req, ServiceCore::kCookieName),
                                         QString::fromStdString(req.remote_addr)));
    });

    server.Get(R"(/code/([0-9]{1,32}))", [this](const httplib::Request &req,
                                                httplib::Response &res) {
        ServiceCore::Captcha captcha = core_.newCaptcha(cookieValue(req, ServiceCore::kCookieName));
        res.set_header("Set-Cookie",
                       (QString::fromLatin1(ServiceCore::kCookieName) + QLatin1Char('=') +
                        captcha.cookie + QStringLiteral("; Path=/; HttpOnly; SameSite=Lax"))
                           .toStdString());
        res.set_header("Cache-Control", "no-store");
        res.set_content(captcha.png.constData(), size_t(captcha.png.size()), "image/png");
    });

    // Whatever else goes wrong still answers JSON: the client shows its "msg".
    server.set_error_handler([](const httplib::Request &, httplib::Response &res) {
        if (res.status == 413)
            sendJson(res, ServiceCore::tooLargeReply());
        else if (res.status == 404)
            sendJson(
                res,
                Reply::refuse(status::kUnknownAction, QStringLiteral("不支持的请求.")).toJson());
        else
            sendJson(res,
                     Reply::refuse(status::kBadEnvelope, QStringLiteral("请求格式错误.")).toJson());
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
    if (port == 0)
        return server_->bind_to_any_port(address);
    return server_->bind_to_port(address, port) ? port : -1;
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
