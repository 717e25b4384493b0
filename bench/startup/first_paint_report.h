#pragma once
// What both start-up programs do at the first paint of their window: write the resident memory
// (KB) and the processor time used so far (user + system, microseconds; steadier than the wall
// time on a busy machine) to stdout and leave at once (with STARTUP_PICTURE set, after saving the
// window as painted to that file: to compare the first pictures of two builds).
#include "common/resident_memory.h"

#include <QEvent>
#include <QObject>
#include <QWidget>

#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>

namespace bench {

// Reports once the window's first paint has been done; install it on the application.
class FirstPaintReport : public QObject
{
  public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget *>(watched)->isWindow()) {
            // After the rest of this paint cycle (the children are painted after the window).
            QMetaObject::invokeMethod(
                this,
                [window = static_cast<QWidget *>(watched)] {
                    rusage usage{};
                    getrusage(RUSAGE_SELF, &usage);
                    const long cpuUs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000L +
                                       usage.ru_utime.tv_usec + usage.ru_stime.tv_usec;
                    std::printf("%ld %ld\n", residentKb(), cpuUs);
                    std::fflush(stdout);
                    if (const QString picture = qEnvironmentVariable("STARTUP_PICTURE");
                        !picture.isEmpty())
                        window->grab().save(picture);
                    _exit(0);
                },
                Qt::QueuedConnection);
        }
        return false;
    }
};

} // namespace bench
