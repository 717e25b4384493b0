#pragma once
// One thread that runs every transfer at once on libcurl's multi interface: no request waits for
// another, connections are reused between them, each keeps its own time-outs. A finished
// transfer is reported on this thread, in the order transfers finish.
#include "net/web_access.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

class NetworkThread
{
  public:
    // Runs on the network thread when the transfer has ended (curlResult: its CURLcode).
    using Finished = std::function<void(WebTransfer &transfer, int curlResult)>;
    using ThreadStarter = std::function<std::thread(std::function<void()>)>;

    NetworkThread() = default;
    ~NetworkThread();
    NetworkThread(const NetworkThread &) = delete;
    NetworkThread &operator=(const NetworkThread &) = delete;

    // Starts the thread unless it runs; false when it cannot be started (or was stopped).
    bool start(const ThreadStarter &starter);

    // Runs the transfer alongside all others; 0 when it cannot (stopped, not started). Its
    // finished runs once, unless the transfer is cancelled or the thread stops first.
    std::uint64_t add(std::unique_ptr<WebTransfer> transfer, Finished finished);
    // Drops the transfer; its finished does not run.
    void cancel(std::uint64_t id);
    // Aborts every transfer and joins the thread: returns as soon as the thread wakes. Idempotent.
    void stop();

    // Transfers running now (for tests and diagnostics).
    int running() const;

  private:
    struct Entry
    {
        std::unique_ptr<WebTransfer> transfer;
        Finished finished;
    };
    void loop();
    void wake();
    // After the last transfer has ended, waits a moment for the next one before sleeping.
    bool workArrivesSoon();

    mutable std::mutex mutex_;
    std::thread thread_;
    void *multi_ = nullptr; // CURLM *
    bool started_ = false;
    bool stopping_ = false;
    std::uint64_t nextId_ = 1;
    std::vector<std::pair<std::uint64_t, Entry>> toAdd_;
    std::vector<std::uint64_t> toCancel_;
    std::unordered_map<std::uint64_t, Entry> active_; // network thread only
    int running_ = 0;
    std::atomic_bool work_{false};     // added, cancelled or stopping since the thread last looked
    std::atomic_bool spinning_{false}; // the thread looks at work_ rather than sleeping
};
