#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for tests and benchmarks: it records every request as it
// arrived (header lines in order) and answers with what the handler returns. Connections are
// kept alive; each one is served on its own thread.
#include <QByteArray>
#include <QList>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

struct RecordedRequest
{
    QByteArray method;
    QByteArray target;             // path and query
    QList<QByteArray> headerLines; // "Name: value", in arrival order
    QByteArray body;
    int connection = 0; // 1 for the first connection accepted, 2 for the next...

    QByteArray header(const QByteArray &name) const; // first value, empty when missing
    QList<QByteArray> headerNames() const;
};

struct CannedReply
{
    int status = 200;
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;
    bool neverAnswer = false; // keep the connection open without a reply
    bool closeAfter = false;  // "Connection: close" and close
};

class LoopbackHttpServer
{
  public:
    using Handler = std::function<CannedReply(const RecordedRequest &)>;

    explicit LoopbackHttpServer(Handler handler = {});
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer &) = delete;
    LoopbackHttpServer &operator=(const LoopbackHttpServer &) = delete;

    void setHandler(Handler handler);
    // Whether requests are kept for requests() (the default); benchmarks that count the memory
    // of many requests turn it off.
    void setRecording(bool on);
    quint16 port() const { return port_; }
    QString url(const QString &path = QStringLiteral("/")) const; // "http://127.0.0.1:port" + path
    QList<RecordedRequest> requests() const;
    int connectionsAccepted() const { return connections_.load(); }

  private:
    void acceptLoop();
    void serve(int fd, int connection);
    bool stopping() const { return stop_.load(); }

    int listenFd_ = -1;
    int wakeFds_[2] = {-1, -1};
    quint16 port_ = 0;
    std::atomic_bool stop_{false};
    std::atomic_int connections_{0};
    std::atomic_bool recording_{true};
    mutable std::mutex mutex_;
    std::condition_variable stopped_;
    Handler handler_;
    QList<RecordedRequest> requests_;
    std::vector<int> openFds_;
    std::vector<std::thread> threads_;
    std::thread acceptThread_;
};
