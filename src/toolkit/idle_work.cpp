#include "toolkit/idle_work.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QList>
#include <QPointer>
#include <QTimer>

namespace {

struct Task
{
    bool hasContext = false;
    QPointer<QObject> context;
    std::function<void()> run;

    bool dropped() const { return hasContext && !context; }
};

// Receives the event that runs one task; posted at the lowest priority, so that the events
// already waiting (the window's paint is posted at low priority) are handled first.
class IdleRunner : public QObject
{
  public:
    static const QEvent::Type kRunOne;
    bool posted = false;

    bool event(QEvent *e) override
    {
        if (e->type() != kRunOne)
            return QObject::event(e);
        posted = false;
        runOne();
        return true;
    }
    void runOne();
};

const QEvent::Type IdleRunner::kRunOne = QEvent::Type(QEvent::registerEventType());

struct IdleQueue
{
    QList<Task> tasks;
    std::function<bool()> held;
    IdleRunner *runner = nullptr;

    bool isHeld() const { return held && held(); }
    void dropDead()
    {
        tasks.removeIf([](const Task &t) { return t.dropped(); });
    }
};

IdleQueue &queue()
{
    static IdleQueue q;
    return q;
}

void IdleRunner::runOne()
{
    IdleQueue &q = queue();
    if (q.isHeld())
        return;
    q.dropDead();
    if (q.tasks.isEmpty())
        return;
    const Task task = q.tasks.takeFirst();
    task.run();
}

void aboutToWait()
{
    IdleQueue &q = queue();
    if (!q.runner || q.runner->posted || q.tasks.isEmpty() || q.isHeld())
        return;
    q.runner->posted = true;
    QCoreApplication::postEvent(q.runner, new QEvent(IdleRunner::kRunOne),
                                Qt::LowEventPriority - 1);
}

// Listens to the UI thread's dispatcher once the application exists.
void listen()
{
    IdleQueue &q = queue();
    if (q.runner || !QCoreApplication::instance())
        return;
    QAbstractEventDispatcher *dispatcher =
        QAbstractEventDispatcher::instance(QCoreApplication::instance()->thread());
    if (!dispatcher)
        return;
    q.runner = new IdleRunner;
    q.runner->setParent(QCoreApplication::instance());
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, q.runner, aboutToWait);
    QObject::connect(q.runner, &QObject::destroyed, [] { queue().runner = nullptr; });
}

void queueTask(Task task)
{
    listen();
    // A program that never idles (one request after another) keeps no task whose context has
    // gone.
    IdleQueue &q = queue();
    q.dropDead();
    q.tasks.append(std::move(task));
}

} // namespace

void whenIdle(std::function<void()> task)
{
    queueTask({false, nullptr, std::move(task)});
}

void whenIdle(QObject *context, std::function<void()> task)
{
    queueTask({true, context, std::move(task)});
}

void holdIdleWorkWhile(std::function<bool()> held)
{
    queue().held = std::move(held);
}

bool idleWorkPending()
{
    IdleQueue &q = queue();
    q.dropDead();
    return !q.tasks.isEmpty();
}

bool runUntilIdleWorkDone(int timeoutMs)
{
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&loop] {
        if (!idleWorkPending())
            loop.quit();
    });
    poll.start(5);
    // A timer of its own: a single-shot one would outlive the loop until it fires.
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    deadline.start(timeoutMs);
    loop.exec();
    return !idleWorkPending();
}
