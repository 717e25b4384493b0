#pragma once
// Calls onto the UI thread (the thread that owns the QApplication).
#include <QObject>
#include <functional>

// Runs fn on the UI thread and returns when it has run; on the UI thread it runs at once.
// Must not be called from a worker while the UI thread waits for that worker.
void runOnUi(const std::function<void()> &fn);

// Queues fn for the UI thread and returns at once. With a context object the call is
// dropped when the context has been destroyed before the UI thread gets to it.
void postToUi(std::function<void()> fn);
void postToUi(QObject *context, std::function<void()> fn);

bool onUiThread();
