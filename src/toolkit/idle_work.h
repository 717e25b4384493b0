#pragma once
// Work for the moments the program waits for nothing (deleting a page that was left, building
// one ahead for its next visit). Qt has no idle priority: a task runs when the event loop is
// about to wait, after the events already waiting (a paint included), and only while no hold
// says that something is under way (a request whose reply and paint must come first). One task
// per such moment, so that input and replies always go first.
#include <QObject>

#include <functional>

// Queues a task. With a context object it is dropped when the context is destroyed first.
void whenIdle(std::function<void()> task);
void whenIdle(QObject *context, std::function<void()> task);

// While held() answers true no task runs (one holder; a later call replaces it).
void holdIdleWorkWhile(std::function<bool()> held);

// True while tasks wait (their contexts still alive).
bool idleWorkPending();

// Runs the event loop as the program's own does, waiting for events, until no task waits; false
// when some still wait after timeoutMs. A loop that never waits for events (QTest's waiting,
// processEvents in a loop) leaves the program no idle moment.
bool runUntilIdleWorkDone(int timeoutMs);
