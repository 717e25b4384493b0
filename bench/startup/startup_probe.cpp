// One start-up, as a process of its own: "client" opens the program's main window at the login
// page, "minimal" a bare 1280x800 QWidget. At the first paint of the window it writes its
// resident memory (KB) to stdout and leaves at once.
#include "app/startup.h"
#include "common/bench_common.h"
#include "platform/heap_reuse.h"

#include <QApplication>
#include <QFile>
#include <QWidget>

#include <cstdio>
#include <unistd.h>

namespace {

// Reports once the window's first paint has been done.
class FirstPaint : public QObject
{
  public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget *>(watched)->isWindow()) {
            // After the rest of this paint cycle (the children are painted after the window).
            QMetaObject::invokeMethod(
                this,
                [] {
                    std::printf("%ld\n", bench::residentKb());
                    std::fflush(stdout);
                    _exit(0);
                },
                Qt::QueuedConnection);
        }
        return false;
    }
};

} // namespace

int main(int argc, char **argv)
{
    const bool minimal = argc > 1 && qstrcmp(argv[1], "minimal") == 0;
    if (minimal) {
        QApplication app(argc, argv);
        FirstPaint probe;
        app.installEventFilter(&probe);
        QWidget window;
        window.resize(1280, 800);
        window.show();
        return QApplication::exec();
    }
    keepFreedHeapForReuse(); // as the program does
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvandel"));
    FirstPaint probe;
    app.installEventFilter(&probe);
    if (!openMainWindow(QApplication::arguments()))
        return 1;
    return QApplication::exec();
}
