#pragma once
// Runs service requests and fetches on one network thread, all of them at once, and other
// blocking work (downloads) on a bounded pool of worker threads; hands each result back on the UI
// thread.
//
// Every request gets exactly one call of its handler on the UI thread, in the order in which
// the requests complete, with what became of it (ServiceReply: not sent, failed on the way, or
// the service's body as it came).
//
// The application owns one dispatcher (instance()); when it goes (or the application is about
// to quit) running transfers are aborted, queued work is dropped and the threads are joined:
// from then on nothing reaches the UI.
#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>

#include "net/network_thread.h"
#include "net/service_call.h"
#include "net/web_access.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// Receives what became of one request on the UI thread (pages show it through ui/reply.h).
using ReplyHandler = std::function<void(const ServiceReply &reply)>;

class RequestDispatcher : public QObject
{
  public:
    explicit RequestDispatcher(int maxWorkers = 4, QObject *parent = nullptr);
    ~RequestDispatcher() override;

    // The application's dispatcher, made on first use as a child of the application object.
    static RequestDispatcher *instance();

    // Signs and posts body for action on the network thread (connect 10 s, 30 s in all);
    // handler gets the reply on the UI thread. Never waits for other requests.
    void send(const QString &action, const QString &body, ReplyHandler handler);

    // Fetches url as webAccess(url, options) does, on the network thread; done gets the body
    // (empty on any failure) on the UI thread. A fetch with a supersede key cancels the running
    // fetch of the same key: only the newest one's done runs (a new captcha replaces the old).
    void fetch(const QString &url, const WebAccessOptions &options,
               std::function<void(const QByteArray &)> done, const QString &supersedeKey = {});

    // Runs work on a worker, then done(result) on the UI thread, once; done gets empty bytes
    // when no worker could be started. Work must not touch widgets.
    void runOnWorker(std::function<QByteArray()> work,
                     std::function<void(const QByteArray &)> done);

    // Aborts running transfers, drops queued work and joins the threads. Idempotent.
    void shutdown();

    // Workers started so far (at most maxWorkers); the network thread is not one of them.
    int workerCount() const;
    // Transfers on the network thread now.
    int transfersRunning() const;

    // For tests: how the dispatcher starts a thread (the network thread and the workers);
    // throwing std::system_error means it cannot.
    using ThreadStarter = std::function<std::thread(std::function<void()>)>;
    void setThreadStarter(ThreadStarter starter);

  private:
    struct Task
    {
        std::function<QByteArray()> work;
        std::function<void(const QByteArray &)> done;
    };
    void workerLoop();
    // UI thread, as its event loop is about to sleep: right after a service call was sent, looks
    // for a reply a moment first (see brief_look.h).
    void lookForReply();
    // Runs done(result) on the UI thread, unless the dispatcher has gone by then.
    template <typename Done, typename Result> void deliver(Done done, Result result);
    // Runs the transfer on the network thread; done gets its outcome on the UI thread (NotSent
    // at once when the network thread cannot run it). Returns its id (0: not started).
    std::uint64_t startTransfer(std::unique_ptr<WebTransfer> transfer, ReplyHandler done);

    const int maxWorkers_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Task> queue_;
    std::vector<std::thread> workers_;
    int idle_ = 0;
    bool closing_ = false;
    std::atomic_bool abort_{false};
    ThreadStarter startThread_;
    NetworkThread network_;
    QHash<QString, std::uint64_t> latestFetch_; // UI thread: supersede key -> newest fetch
    std::atomic<std::uint64_t> delivered_{0};   // results handed to the UI thread so far
    // UI thread: how many had been handed over when the last service call was sent, and until
    // when its reply is looked for.
    std::uint64_t deliveredAtSend_ = 0;
    std::chrono::steady_clock::time_point lookUntil_{};
};

// Where requests go: asked on the UI thread each time a request is sent. The program installs
// one that reads its settings; without one, requests go nowhere (an empty base URL).
using EndpointSource = std::function<ServiceEndpoint()>;
void setEndpointSource(EndpointSource source);

// Sends a request through the application's dispatcher (UI thread only).
void sendRequest(const QString &action, const QString &body, ReplyHandler handler);
