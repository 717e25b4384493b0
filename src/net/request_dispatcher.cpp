#include "net/request_dispatcher.h"

#include "net/service_call.h"
#include "net/web_access.h"

#include <QCoreApplication>
#include <QPointer>

#include <system_error>

namespace {
QPointer<RequestDispatcher> g_instance;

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
}

RequestDispatcher::~RequestDispatcher()
{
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

void RequestDispatcher::send(const QString &action, const QString &body, ReplyHandler handler)
{
    const ServiceEndpoint endpoint = endpointSource() ? endpointSource()() : ServiceEndpoint{};
    runOnWorker([endpoint, action, body] { return callService(endpoint, action, body); },
                [handler = std::move(handler)](const QByteArray &reply) {
                    if (handler)
                        handler(QString::fromUtf8(reply));
                });
}

void RequestDispatcher::runOnWorker(std::function<QByteArray()> work,
                                    std::function<void(const QByteArray &)> done)
{
    bool started = true;
    {
        std::lock_guard lock(mutex_);
        if (closing_)
            return;
        if (idle_ == 0 && int(workers_.size()) < maxWorkers_) {
            try {
                workers_.push_back(startThread_([this] { workerLoop(); }));
            } catch (const std::system_error &) {
                // Queued work still runs when another worker exists.
                started = !workers_.empty();
            }
        }
        if (started)
            queue_.push_back({std::move(work), std::move(done)});
    }
    if (started)
        wake_.notify_one();
    else
        deliver(std::move(done), QByteArray());
}

void RequestDispatcher::deliver(std::function<void(const QByteArray &)> done, QByteArray result)
{
    // Queued to the dispatcher: once it is gone, nothing more is delivered.
    QMetaObject::invokeMethod(
        this,
        [done = std::move(done), result = std::move(result)] {
            if (done)
                done(result);
        },
        Qt::QueuedConnection);
}

void RequestDispatcher::workerLoop()
{
    TransferAbortScope abortScope(&abort_);
    std::unique_lock lock(mutex_);
    for (;;) {
        ++idle_;
        wake_.wait(lock, [this] { return closing_ || !queue_.empty(); });
        --idle_;
        if (closing_)
            return;
        Task task = std::move(queue_.front());
        queue_.pop_front();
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
        workers.swap(workers_);
    }
    wake_.notify_all();
    for (std::thread &worker : workers)
        if (worker.joinable())
            worker.join();
}

void sendRequest(const QString &action, const QString &body, ReplyHandler handler)
{
    RequestDispatcher::instance()->send(action, body, std::move(handler));
}
