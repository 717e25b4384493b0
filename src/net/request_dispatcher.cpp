#include "net/request_dispatcher.h"

#include "net/service_call.h"
#include "net/web_access.h"
#include "toolkit/ui_thread.h"

#include <QCoreApplication>
#include <QPointer>

#include <system_error>

namespace {
QPointer<RequestDispatcher> g_instance;
}

RequestDispatcher::RequestDispatcher(int maxWorkers, QObject *parent)
    : QObject(parent), m_maxWorkers(qMax(1, maxWorkers)),
      m_startThread([](std::function<void()> run) { return std::thread(std::move(run)); })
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
            QObject::connect(app, &QCoreApplication::aboutToQuit, g_instance.data(), &RequestDispatcher::shutdown);
    }
    return g_instance;
}

void RequestDispatcher::setThreadStarter(ThreadStarter starter)
{
    std::lock_guard lock(m_mutex);
    m_startThread = std::move(starter);
}

int RequestDispatcher::workerCount() const
{
    std::lock_guard lock(m_mutex);
    return int(m_workers.size());
}

void RequestDispatcher::send(const QString &action, const QString &body, ReplyHandler handler)
{
    runOnWorker([action, body] { return callService(action, body); },
                [handler = std::move(handler)](const QByteArray &reply) {
                    if (handler)
                        handler(QString::fromUtf8(reply));
                });
}

void RequestDispatcher::runOnWorker(std::function<QByteArray()> work, std::function<void(const QByteArray &)> done)
{
    bool started = true;
    {
        std::lock_guard lock(m_mutex);
        if (m_closing)
            return;
        if (m_idle == 0 && int(m_workers.size()) < m_maxWorkers) {
            try {
                m_workers.push_back(m_startThread([this] { workerLoop(); }));
            } catch (const std::system_error &) {
                // Queued work still runs when another worker exists.
                started = !m_workers.empty();
            }
        }
        if (started)
            m_queue.push_back({std::move(work), std::move(done)});
    }
    if (started)
        m_wake.notify_one();
    else
        deliver(std::move(done), QByteArray());
}

void RequestDispatcher::deliver(std::function<void(const QByteArray &)> done, QByteArray result)
{
    // Queued to the dispatcher: once it is gone, nothing more is delivered.
    postToUi(this, [done = std::move(done), result = std::move(result)] {
        if (done)
            done(result);
    });
}

void RequestDispatcher::workerLoop()
{
    TransferAbortScope abortScope(&m_abort);
    std::unique_lock lock(m_mutex);
    for (;;) {
        ++m_idle;
        m_wake.wait(lock, [this] { return m_closing || !m_queue.empty(); });
        --m_idle;
        if (m_closing)
            return;
        Task task = std::move(m_queue.front());
        m_queue.pop_front();
        lock.unlock();
        QByteArray result = task.work ? task.work() : QByteArray();
        lock.lock();
        if (m_closing)
            return;
        // Posting under the lock keeps shutdown from finishing between the check and the post.
        deliver(std::move(task.done), std::move(result));
    }
}

void RequestDispatcher::shutdown()
{
    std::vector<std::thread> workers;
    {
        std::lock_guard lock(m_mutex);
        m_closing = true;
        m_abort = true;
        m_queue.clear();
        workers.swap(m_workers);
    }
    m_wake.notify_all();
    for (std::thread &worker : workers)
        if (worker.joinable())
            worker.join();
}

void sendRequest(const QString &action, const QString &body, ReplyHandler handler)
{
    RequestDispatcher::instance()->send(action, body, std::move(handler));
}
