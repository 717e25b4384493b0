#include "net/request_dispatcher.h"

#include "net/brief_look.h"
#include "net/reply_memory.h"
#include "net/service_call.h"
#include "net/web_access.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QPointer>

#include <system_error>

namespace {
QPointer<RequestDispatcher> g_instance;

// Built on first use, so installing a source does not depend on the order of static
// initialization.
EndpointSource &endpointSource()
{
    static EndpointSource source;
    return source;
}
} // namespace

void setEndpointSource(EndpointSource source)
{
    endpointSource() = std::move(source);
}

RequestDispatcher::RequestDispatcher(int maxWorkers, QObject *parent)
    : QObject(parent), maxWorkers_(qMax(1, maxWorkers)),
      startThread_([](std::function<void()> run) { return std::thread(std::move(run)); })
{
    if (auto *events = QAbstractEventDispatcher::instance(thread()))
        connect(events, &QAbstractEventDispatcher::aboutToBlock, this,
                &RequestDispatcher::lookForReply, Qt::DirectConnection);
}

RequestDispatcher::~RequestDispatcher()
{
    // The threads use this object, and a joinable std::thread must not be destroyed, so they are
    // joined before the members go.
    shutdown();
}

RequestDispatcher *RequestDispatcher::instance()
{
    if (!g_instance) {
        auto *app = QCoreApplication::instance();
        g_instance = new RequestDispatcher(4, app);
        if (app)
            QObject::connect(app, &QCoreApplication::aboutToQuit, g_instance.data(),
                             &RequestDispatcher::shutdown);
    }
    return g_instance;
}

void RequestDispatcher::setThreadStarter(ThreadStarter starter)
{
    std::lock_guard lock(mutex_);
    startThread_ = std::move(starter);
}

int RequestDispatcher::workerCount() const
{
    std::lock_guard lock(mutex_);
    return int(workers_.size());
}

int RequestDispatcher::transfersRunning() const
{
    return network_.running();
}

template <typename Done, typename Result> void RequestDispatcher::deliver(Done done, Result result)
{
    // Queued to the dispatcher: once it is gone, nothing more is delivered.
    QMetaObject::invokeMethod(
        this,
        [done = std::move(done), result = std::move(result)] {
            if (done)
                done(result);
        },
        Qt::QueuedConnection);
    delivered_.fetch_add(1, std::memory_order_release);
}

void RequestDispatcher::lookForReply()
{
    if (lookUntil_ == std::chrono::steady_clock::time_point{})
        return;
    // Any result handed over since the call was sent ends the look: the loop has work.
    lookBriefly(lookUntil_,
                [this] { return delivered_.load(std::memory_order_acquire) != deliveredAtSend_; });
    lookUntil_ = {};
}

std::uint64_t RequestDispatcher::startTransfer(std::unique_ptr<WebTransfer> transfer,
                                               ReplyHandler done)
{
    ThreadStarter starter;
    {
        std::lock_guard lock(mutex_);
        if (closing_)
            return 0;
        starter = startThread_;
    }
    std::uint64_t id = 0;
    if (network_.start(starter)) {
        // Shared so that a transfer the network thread drops (cancelled, stopped) drops done too.
        auto shared = std::make_shared<ReplyHandler>(std::move(done));
        id = network_.add(std::move(transfer), [this, shared](WebTransfer &t, int result) {
            std::optional<QByteArray> body = t.finish(result);
            ServiceReply reply =
                body ? ServiceReply{ServiceReply::Outcome::Answered, std::move(*body)}
                     : ServiceReply{ServiceReply::Outcome::TransportFailed, {}};
            std::lock_guard lock(mutex_);
            if (!closing_)
                deliver(std::move(*shared), std::move(reply));
        });
        if (id)
            return id;
        done = std::move(*shared);
    }
    deliver(std::move(done), ServiceReply{});
    return 0;
}

void RequestDispatcher::send(const QString &action, const QString &body, ReplyHandler handler)
{
    const ServiceEndpoint endpoint = endpointSource() ? endpointSource()() : ServiceEndpoint{};
    auto transfer = WebTransfer::forServiceCall(serviceCallUrl(endpoint, action),
                                                serviceCallOptions(endpoint, body));
    deliveredAtSend_ = delivered_.load(std::memory_order_relaxed);
    lookUntil_ = std::chrono::steady_clock::now() + kBriefLook;
    startTransfer(std::move(transfer), [handler = std::move(handler)](const ServiceReply &reply) {
        if (handler)
            handler(reply);
        releaseReplyMemory(std::size_t(reply.body.size()));
    });
}

void RequestDispatcher::fetch(const QString &url, const WebAccessOptions &options,
                              std::function<void(const QByteArray &)> done,
                              const QString &supersedeKey)
{
    if (supersedeKey.isEmpty()) {
        startTransfer(WebTransfer::forWebAccess(url, options),
                      [done = std::move(done)](const ServiceReply &reply) {
                          if (done)
                              done(reply.body);
                      });
        return;
    }
    if (const std::uint64_t older = latestFetch_.value(supersedeKey))
        network_.cancel(older);
    // The older one may have finished already, its reply on the way: only the newest is handed
    // on.
    auto id = std::make_shared<std::uint64_t>(0);
    *id =
        startTransfer(WebTransfer::forWebAccess(url, options),
                      [this, id, supersedeKey, done = std::move(done)](const ServiceReply &reply) {
                          if (*id != 0 && latestFetch_.value(supersedeKey) != *id)
                              return;
                          latestFetch_.remove(supersedeKey);
                          if (done)
                              done(reply.body);
                      });
    if (*id)
        latestFetch_.insert(supersedeKey, *id);
}

void RequestDispatcher::runOnWorker(std::function<QByteArray()> work,
                                    std::function<void(const QByteArray &)> done)
{
    bool started = true;
    {
        std::lock_guard lock(mutex_);
        if (closing_)
            return;
        // A worker is added only when none is idle and the pool is below its limit: with 4 allowed
        // and all 4 busy, a fifth task waits in queue_.
        if (idle_ == 0 && int(workers_.size()) < maxWorkers_) {
            try {
                workers_.push_back(startThread_([this] { workerLoop(); }));
            } catch (const std::system_error &) {
                // Queued work still runs when another worker exists.
                started = !workers_.empty();
            }
        }
        // A worker started above cannot miss this task: it needs mutex_ to look at the queue, and
        // it checks the queue before it sleeps.
        if (started)
            queue_.push_back({std::move(work), std::move(done)});
    }
    if (started)
        wake_.notify_one();
    else
        deliver(std::move(done), QByteArray());
}

void RequestDispatcher::workerLoop()
{
    TransferAbortScope abortScope(&abort_);
    std::unique_lock lock(mutex_);
    for (;;) {
        // idle_ counts the workers inside the wait, which returns with the lock held again, so the
        // count changes only under mutex_.
        ++idle_;
        wake_.wait(lock, [this] { return closing_ || !queue_.empty(); });
        --idle_;
        if (closing_)
            return;
        Task task = std::move(queue_.front());
        queue_.pop_front();
        // Work runs unlocked so that callers and other workers can use the queue meanwhile.
        lock.unlock();
        QByteArray result = task.work ? task.work() : QByteArray();
        lock.lock();
        if (closing_)
            return;
        // Posting under the lock keeps shutdown from finishing between the check and the post.
        deliver(std::move(task.done), std::move(result));
    }
}

void RequestDispatcher::shutdown()
{
    std::vector<std::thread> workers;
    {
        std::lock_guard lock(mutex_);
        closing_ = true;
        abort_ = true;
        queue_.clear();
        // Leaves workers_ empty, so a second shutdown has no worker to join.
        workers.swap(workers_);
    }
    // mutex_ is free by now because the threads need it to end: a transfer's callback and a worker
    // back from its task both lock it to see closing_.
    wake_.notify_all();
    network_.stop();
    for (std::thread &worker : workers)
        if (worker.joinable())
            worker.join();
}

void sendRequest(const QString &action, const QString &body, ReplyHandler handler)
{
    RequestDispatcher::instance()->send(action, body, std::move(handler));
}
