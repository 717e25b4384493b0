/*
 * Hands callables to the thread that owns the application object. Without such an object, runOnUi
 * and the postToUi without a context do nothing, and onUiThread answers false.
 */
#include "toolkit/ui_thread.h"

#include <QCoreApplication>
#include <QThread>

bool onUiThread()
{
    auto *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

void runOnUi(const std::function<void()> &fn)
{
    // A blocking queued call to the caller's own thread would deadlock, hence the direct call.
    if (onUiThread()) {
        fn();
        return;
    }
    if (auto *app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, fn, Qt::BlockingQueuedConnection);
}

void postToUi(std::function<void()> fn)
{
    if (auto *app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, std::move(fn), Qt::QueuedConnection);
}

// Runs fn on the thread that owns context; a null context drops it.
void postToUi(QObject *context, std::function<void()> fn)
{
    if (context)
        QMetaObject::invokeMethod(context, std::move(fn), Qt::QueuedConnection);
}
