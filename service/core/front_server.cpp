#include "core/front_server.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

namespace service {

namespace {

using Clock = std::chrono::steady_clock;

// One connection as httplib reads and writes it. Reads come from a buffer filled a few KiB at a
// time (httplib reads headers byte by byte); each wait for data ends at the read time-out or at
// the request's deadline, whichever comes first. Writes are gathered and sent together before
// the next wait for the peer and after each reply, so a reply's head and body leave in one send.
class DeadlineStream final : public httplib::Stream
{
  public:
    DeadlineStream(socket_t sock, const ConnectionTimes &times) : sock_(sock), times_(times) {}

    void setDeadline(Clock::time_point deadline) { deadline_ = deadline; }
    bool timedOut() const { return timedOut_; }
    bool closeRequested() const { return closeRequested_; }
    void requestClose() { closeRequested_ = true; }

    // Waits up to the idle time-out for the next request's first byte; gives up early when
    // the server stops.
    template <typename Running> bool waitForRequest(Running running)
    {
        if (inBegin_ < inEnd_)
            return true;
        const auto end = Clock::now() + times_.idleTimeout;
        constexpr std::chrono::milliseconds kSlice{200};
        while (running()) {
            const auto left = end - Clock::now();
            if (left <= Clock::duration::zero())
                return false;
            const auto wait = std::min<Clock::duration>(left, kSlice);
            pollfd p{sock_, POLLIN, 0};
            const int ready = ::poll(&p, 1, int(ceilMillis(wait)));
            if (ready > 0)
                return true;
            if (ready < 0 && errno != EINTR)
                return false;
        }
        return false;
    }

    bool flush()
    {
        const bool sent = sendAll(out_.data(), out_.size());
        out_.clear();
        return sent;
    }

    bool is_readable() const override { return inBegin_ < inEnd_ || waitReadable(); }

    bool is_writable() const override
    {
        pollfd p{sock_, POLLOUT, 0};
        return ::poll(&p, 1, int(times_.writeTimeout.count())) > 0 &&
               !(p.revents & (POLLERR | POLLHUP | POLLNVAL));
    }

    ssize_t read(char *ptr, size_t size) override
    {
        if (inBegin_ < inEnd_)
            return ssize_t(takeBuffered(ptr, size));
        if (!flush())
            return -1;
        // A large read goes straight into the caller's buffer.
        if (size >= sizeof in_)
            return receive(ptr, size);
        const ssize_t got = receive(in_, sizeof in_);
        if (got <= 0)
            return got;
        inBegin_ = 0;
        inEnd_ = size_t(got);
        return ssize_t(takeBuffered(ptr, size));
    }

    ssize_t write(const char *ptr, size_t size) override
    {
        if (out_.size() + size <= kGatherBytes) {
            out_.append(ptr, size);
            return ssize_t(size);
        }
        if (!flush() || !sendAll(ptr, size))
            return -1;
        return ssize_t(size);
    }

    void get_remote_ip_and_port(std::string &ip, int &port) const override
    {
        if (!remote_)
            remote_ = addressOf(&getpeername);
        ip = remote_->ip;
        port = remote_->port;
    }

    void get_local_ip_and_port(std::string &ip, int &port) const override
    {
        if (!local_)
            local_ = addressOf(&getsockname);
        ip = local_->ip;
        port = local_->port;
    }

    socket_t socket() const override { return sock_; }

  private:
    static constexpr size_t kGatherBytes = 64 * 1024;

    struct Address
    {
        std::string ip;
        int port = 0;
    };

    static long long ceilMillis(Clock::duration d)
    {
        return std::chrono::ceil<std::chrono::milliseconds>(d).count();
    }

    size_t takeBuffered(char *ptr, size_t size)
    {
        const size_t n = std::min(size, inEnd_ - inBegin_);
        std::memcpy(ptr, in_ + inBegin_, n);
        inBegin_ += n;
        return n;
    }

    // Waits for data until the read time-out or the deadline; false (and timed out) when
    // neither brought any.
    bool waitReadable() const
    {
        const auto now = Clock::now();
        const auto end = std::min(now + times_.readTimeout, deadline_);
        for (auto left = end - now; left > Clock::duration::zero(); left = end - Clock::now()) {
            pollfd p{sock_, POLLIN, 0};
            const int ready = ::poll(&p, 1, int(ceilMillis(left)));
            if (ready > 0)
                return true;
            if (ready < 0 && errno != EINTR)
                return false;
        }
        timedOut_ = true;
        return false;
    }

    ssize_t receive(char *buffer, size_t size)
    {
        for (;;) {
            const ssize_t got = ::recv(sock_, buffer, size, MSG_DONTWAIT);
            if (got >= 0)
                return got;
            if (errno == EINTR)
                continue;
            if ((errno != EAGAIN && errno != EWOULDBLOCK) || !waitReadable())
                return -1;
        }
    }

    bool sendAll(const char *data, size_t size)
    {
        while (size > 0) {
            const ssize_t sent = ::send(sock_, data, size, MSG_DONTWAIT | MSG_NOSIGNAL);
            if (sent >= 0) {
                data += sent;
                size -= size_t(sent);
                continue;
            }
            if (errno == EINTR)
                continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK)
                return false;
            pollfd p{sock_, POLLOUT, 0};
            if (::poll(&p, 1, int(times_.writeTimeout.count())) <= 0)
                return false;
        }
        return true;
    }

    Address addressOf(int (*name)(int, sockaddr *, socklen_t *)) const
    {
        Address address;
        sockaddr_storage storage{};
        socklen_t length = sizeof storage;
        if (name(sock_, reinterpret_cast<sockaddr *>(&storage), &length) != 0)
            return address;
        char host[NI_MAXHOST] = {};
        char port[NI_MAXSERV] = {};
        if (getnameinfo(reinterpret_cast<sockaddr *>(&storage), length, host, sizeof host, port,
                        sizeof port, NI_NUMERICHOST | NI_NUMERICSERV) == 0) {
            address.ip = host;
            address.port = std::atoi(port);
        }
        return address;
    }

    socket_t sock_;
    const ConnectionTimes &times_;
    Clock::time_point deadline_ = Clock::time_point::max();
    mutable bool timedOut_ = false;
    bool closeRequested_ = false;
    char in_[4096];
    size_t inBegin_ = 0;
    size_t inEnd_ = 0;
    std::string out_;
    mutable std::optional<Address> remote_;
    mutable std::optional<Address> local_;
};

// The connection the calling worker serves (a worker serves one at a time, handlers included).
thread_local DeadlineStream *currentStream = nullptr;

} // namespace

bool FrontServer::deadlinePassed()
{
    return currentStream && currentStream->timedOut();
}

void FrontServer::closeAfterReply()
{
    if (currentStream)
        currentStream->requestClose();
}

bool FrontServer::process_and_close_socket(socket_t sock)
{
    bool served = false;
    {
        DeadlineStream stream(sock, times_);
        currentStream = &stream;
        auto running = [this] { return svr_sock_ != INVALID_SOCKET; };
        // The first request's headers count from the connection's start, a later one's from
        // its first byte.
        auto requestStart = Clock::now();
        for (size_t count = 0; count < keep_alive_max_count_ && running(); ++count) {
            if (count > 0) {
                if (!stream.waitForRequest(running))
                    break;
                requestStart = Clock::now();
            }
            stream.setDeadline(requestStart + times_.headerDeadline);
            bool peerCloses = false;
            served = process_request(stream, count + 1 == keep_alive_max_count_, peerCloses,
                                     [this, &stream](httplib::Request &) {
                                         stream.setDeadline(Clock::now() + times_.bodyDeadline);
                                     });
            served = stream.flush() && served;
            // After a time-out what is left of the request would be read as the next one.
            if (!served || peerCloses || stream.timedOut() || stream.closeRequested())
                break;
        }
        currentStream = nullptr;
    }
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return served;
}

} // namespace service
