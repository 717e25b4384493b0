// The reference of the start-up benchmark: a minimal Qt program showing a 1280x800 window, linked
// to Qt Widgets only. At the first paint of the window it writes its resident memory (KB) to
// stdout and leaves at once.
#include "first_paint_report.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    bench::FirstPaintReport report;
    app.installEventFilter(&report);
    QWidget window;
    window.resize(1280, 800);
    window.show();
    return QApplication::exec();
}
