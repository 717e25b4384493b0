// One start-up of the program, as a process of its own: the main window at the login page. At
// the first paint of the window it writes its resident memory (KB) to stdout and leaves at once.
#include "app/startup.h"
#include "first_paint_report.h"
#include "platform/font_setup.h"
#include "platform/heap_reuse.h"

#include <QApplication>

int main(int argc, char **argv)
{
    keepFreedHeapForReuse(); // as the program does
    startFontSetup();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvandel"));
    bench::FirstPaintReport report;
    app.installEventFilter(&report);
    if (!openMainWindow(QApplication::arguments()))
        return 1;
    return QApplication::exec();
}
