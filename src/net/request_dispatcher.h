#pragma once
// Runs service requests (and other blocking work such as downloads) on a bounded pool of worker
// threads and hands each result back on the UI thread.
//
// Every request gets exactly one call of its handler on the UI thread, in the order in which
// the requests complete. The reply text is the service's body, or "请求错误" when the exchange
// failed; it is EMPTY only when the request could not be started at all (see ReplyHandler).
//
// The application owns one dispatcher (instance()); when it goes (or the application is about
// to quit) running transfers are aborted, queued work is dropped and the workers are joined:
// from then on nothing reaches the UI.
#include <QByteArray>
#include <QObject>
#include <QString>

#include "net/service_call.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// Receives the reply of one request on the UI thread. An empty reply means the request was not
// sent (no worker could be started): pages show "当前客户端请求异常." (see ui/reply.h).
using ReplyHandler = std::function<void(const QString &reply)>;

class RequestDispatcher : public QObject
{
  public:
    explicit RequestDispatcher(int maxWorkers = 4, QObject *parent = nullptr);
    ~RequestDispatcher() override;

    // The application's dispatcher, made on first use as a child of the application object.
    static RequestDispatcher *instance();

    // Signs and posts body for action on a worker; handler gets the reply on the UI thread.
    void send(const QString &action, const QString &body, ReplyHandler handler);

    // Runs work on a worker, then done(result) on the UI thread, once; done gets empty bytes
    // when no worker could be started. Work must not touch widgets.
    void runOnWorker(std::function<QByteArray()> work,
                     std::function<void(const QByteArray &)> done);

    // Aborts running transfers, drops queued work and joins the workers. Idempotent.
    void shutdown();

    // Workers started so far (at most maxWorkers).
    int workerCount() const;

    // For tests: how the pool starts a thread; throwing std::system_error means it cannot.
    using ThreadStarter = std::function<std::thread(std::function<void()>)>;
    void setThreadStarter(ThreadStarter starter);

  private:
    struct Task
    {
        std::function<QByteArray()> work;
        std::function<void(const QByteArray &)> done;
    };
    void workerLoop();
    void deliver(std::function<void(const QByteArray &)> done, QByteArray result);

    const int maxWorkers_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Task> queue_;
    std::vector<std::thread> workers_;
    int idle_ = 0;
    bool closing_ = false;
    std::atomic_bool abort_{false};
    ThreadStarter startThread_;
};

// Where requests go: asked on the UI thread each time a request is sent. The program installs
// one that reads its settings; without one, requests go nowhere (an empty base URL).
using EndpointSource = std::function<ServiceEndpoint()>;
void setEndpointSource(EndpointSource source);

// Sends a request through the application's dispatcher (UI thread only).
void sendRequest(const QString &action, const QString &body, ReplyHandler handler);
