/*
 * Runs a small HTTP server on the loopback address, with one thread that accepts and one more for
 * each connection. A connection thread reads a request, records it, asks the handler for a reply
 * and sends it, then waits for the next request on the same socket. The mutex guards the handler,
 * the recorded requests and the list of open sockets. Shutdown sets a flag and then wakes every
 * place where a thread may block, so that all threads can be joined.
 */
#include "loopback_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

QByteArray RecordedRequest::header(const QByteArray &name) const
{
    for (const QByteArray &line : headerLines) {
        const qsizetype colon = line.indexOf(':');
        // Names compare without regard to case, and a line without a name before its colon is
        // skipped.
        if (colon > 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(colon + 1).trimmed();
    }
    return {};
}

QList<QByteArray> RecordedRequest::headerNames() const
{
    QList<QByteArray> names;
    for (const QByteArray &line : headerLines)
        names << line.left(line.indexOf(':'));
    return names;
}

LoopbackHttpServer::LoopbackHttpServer(Handler handler) : handler_(std::move(handler))
{
    listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port, which getsockname() reports below.
    address.sin_port = 0;
    ::bind(listenFd_, reinterpret_cast<sockaddr *>(&address), sizeof address);
    ::listen(listenFd_, 64);
    socklen_t length = sizeof address;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr *>(&address), &length);
    port_ = ntohs(address.sin_port);
    // The accept thread polls this pipe next to the socket, so one byte written to it ends a wait
    // that has no time-out.
    if (::pipe(wakeFds_) != 0)
        wakeFds_[0] = wakeFds_[1] = -1;
    // Started last, since the thread uses the socket and the pipe set up above.
    acceptThread_ = std::thread([this] { acceptLoop(); });
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    {
        // Setting the flag under the mutex means a thread about to wait on stopped_ cannot miss
        // the notification, and a connection being accepted is either already in openFds_ or sees
        // the flag.
        std::lock_guard lock(mutex_);
        stop_ = true;
        // Shutting down makes a blocked recv() return; closing is left to the serving thread.
        for (int fd : openFds_)
            ::shutdown(fd, SHUT_RDWR);
    }
    stopped_.notify_all();
    if (wakeFds_[1] >= 0)
        (void)!::write(wakeFds_[1], "x", 1);
    // The accept thread is the one that adds to threads_, so it must end before the others are
    // joined.
    acceptThread_.join();
    for (std::thread &thread : threads_)
        thread.join();
    ::close(listenFd_);
    ::close(wakeFds_[0]);
    ::close(wakeFds_[1]);
}

void LoopbackHttpServer::setHandler(Handler handler)
{
    std::lock_guard lock(mutex_);
    handler_ = std::move(handler);
}

QString LoopbackHttpServer::url(const QString &path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(port_).arg(path);
}

void LoopbackHttpServer::setRecording(bool on)
{
    recording_ = on;
}

QList<RecordedRequest> LoopbackHttpServer::requests() const
{
    std::lock_guard lock(mutex_);
    return requests_;
}

void LoopbackHttpServer::acceptLoop()
{
    while (!stopping()) {
        pollfd fds[2] = {{listenFd_, POLLIN, 0}, {wakeFds_[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) <= 0 || (fds[1].revents & POLLIN))
            continue;
        const int fd = ::accept(listenFd_, nullptr, nullptr);
        if (fd < 0)
            continue;
        int yes = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        // Held from the check of stop_ until the thread is stored, so the destructor cannot run
        // between the two and overlook this connection.
        std::lock_guard lock(mutex_);
        if (stop_) {
            ::close(fd);
            break;
        }
        openFds_.push_back(fd);
        const int connection = ++connections_;
        threads_.emplace_back([this, fd, connection] { serve(fd, connection); });
    }
}

void LoopbackHttpServer::serve(int fd, int connection)
{
    // Lives as long as the connection, because a read may bring in the start of the next request
    // along with the current one.
    QByteArray buffer;
    auto readMore = [&]() {
        char chunk[16384];
        const ssize_t got = ::recv(fd, chunk, sizeof chunk, 0);
        if (got <= 0)
            return false;
        buffer.append(chunk, got);
        return true;
    };
    while (!stopping()) {
        qsizetype headEnd;
        while ((headEnd = buffer.indexOf("\r\n\r\n")) < 0)
            if (!readMore())
                goto done;
        {
            RecordedRequest request;
            request.connection = connection;
            const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
            const QList<QByteArray> startLine = lines.value(0).trimmed().split(' ');
            request.method = startLine.value(0);
            request.target = startLine.value(1);
            for (qsizetype i = 1; i < lines.size(); ++i)
                request.headerLines << QByteArray(lines[i]).replace('\r', "");
            buffer.remove(0, headEnd + 4);
            // Without the header this is 0, so the request has no body.
            const qsizetype length = request.header("Content-Length").toLongLong();
            while (buffer.size() < length)
                if (!readMore())
                    goto done;
            request.body = buffer.left(length);
            buffer.remove(0, length);

            // The handler is copied under the lock and called outside it, so a slow handler does
            // not hold up other connections or requests().
            Handler handler;
            {
                std::lock_guard lock(mutex_);
                if (recording_)
                    requests_ << request;
                handler = handler_;
            }
            const CannedReply reply = handler ? handler(request) : CannedReply{};
            if (reply.neverAnswer) {
                std::unique_lock lock(mutex_);
                // Holds the socket open without a reply until the destructor sets the flag; the
                // wait gives up the mutex meanwhile.
                stopped_.wait(lock, [this] { return stop_.load(); });
                break;
            }
            QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.status) + " Status\r\n";
            for (const auto &[name, value] : reply.headers)
                out += name + ": " + value + "\r\n";
            out += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
            out += reply.closeAfter ? "Connection: close\r\n\r\n" : "\r\n";
            // A HEAD reply states the length of the body but must not carry it.
            if (request.method != "HEAD")
                out += reply.body;
            // send() may take only part of the data, so the loop goes on from where it stopped.
            // MSG_NOSIGNAL turns a closed peer into an error result instead of a signal that would
            // end the process.
            for (qsizetype sent = 0; sent < out.size();) {
                const ssize_t n =
                    ::send(fd, out.constData() + sent, size_t(out.size() - sent), MSG_NOSIGNAL);
                if (n <= 0)
                    goto done;
                sent += n;
            }
            if (reply.closeAfter)
                break;
        }
    }
done:
    // The descriptor leaves the list before it is closed, all under the lock; otherwise the
    // destructor could shut down a number the system had already given to another socket.
    std::lock_guard lock(mutex_);
    openFds_.erase(std::remove(openFds_.begin(), openFds_.end(), fd), openFds_.end());
    ::close(fd);
}
