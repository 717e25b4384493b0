// One fill of the transaction log's list (the reply already parsed) until the window is
// painted, against a QTableWidget with the same six columns and cells.
#include "app/startup.h"
#include "common/bench_main.h"
#include "shell/views.h"
#include "toolkit/element.h"
#include "toolkit/layout_loader.h"
#include "toolkit/names.h"
#include "toolkit/theme.h"
#include "toolkit/widgets.h"
#include "ui/list_binding.h"
#include "json/json_document.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QTableWidget>
#include <benchmark/benchmark.h>

namespace {

// The order here is the column order of both lists, and the plain table's header labels must
// follow it.
const QStringList kKeys = {"id", "createdTime", "lastPrice", "price", "backPrice", "remarks"};

// Builds the parsed reply for the given number of rows. With 0 it writes no data rows and a count
// of 0, which the benchmarks use to clear the list.
JsonDocument reply(int rows)
{
    JsonDocument d;
    d.load();
    d.setInt("status", 200);
    for (int i = 0; i < rows; ++i) {
        const QString row = QStringLiteral("data[%1].").arg(i);
        d.setInt64(row + "id", 1000 + i);
        // The day stays within 1 to 28 and the minute within 0 to 59, so every row has a valid
        // time: row 30 gets 2026-12-03 10:30:00.
        d.setText(row + "createdTime", QStringLiteral("2026-12-%1 10:%2:00")
                                           .arg(1 + i % 28, 2, 10, QChar('0'))
                                           .arg(i % 60, 2, 10, QChar('0')));
        // The balances form a chain: row 0 goes from 5000.00 to 4996.50, and row 1 starts at
        // 4996.50.
        d.setText(row + "lastPrice", QString::number(5000.0 - i * 3.5, 'f', 2));
        d.setText(row + "price", QString::number(-3.5, 'f', 2));
        d.setText(row + "backPrice", QString::number(5000.0 - (i + 1) * 3.5, 'f', 2));
        d.setText(row + "remarks",
                  QStringLiteral("购买卡密:极速文件传输 月卡 × %1").arg(1 + i % 9));
    }
    d.setInt("count", rows);
    return d;
}

// Paints the window the way the screen would get it.
void paint(QWidget *window, QImage &target)
{
    // One turn of the event loop: pending layout requests, and the rows replaced by the fill
    // are deleted (deferred deletion happens only there).
    QCoreApplication::processEvents();
    // Sent explicitly because processEvents, called outside a running event loop, leaves deferred
    // deletions queued; replaced rows would otherwise pile up over the iterations.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QPainter p(&target);
    window->render(&p);
}

// Creates the window on first use and shares it among the bound-list benchmarks, so loading the
// layout stays outside their timing loops. Call it before looking up the list by name, because the
// element comes from this layout. If the window is ever destroyed, the QPointer turns null and the
// next call builds a new one.
QWidget *listWindow()
{
    static QPointer<QWidget> window;
    if (!window) {
        window = loadLayoutFile(QDir(viewsDirectory()).filePath("chargeSlist.xml"), nullptr);
        window->resize(1040, 720);
        window->show();
        QWidget *list = elementByName("@chargeSlist:list");
        setListBinding(list,
                       {.mapping = "chargeSlist", .columns = kKeys, .copyCells = {2, 3, 4, 5, 6}});
        initList(list, QDir(viewsDirectory()).filePath("chargeSlistTemp.xml"));
    }
    return window;
}

void BM_BoundList(benchmark::State &state)
{
    QWidget *window = listWindow();
    QWidget *list = elementByName("@chargeSlist:list");
    const JsonDocument full = reply(int(state.range(0)));
    const JsonDocument empty = reply(0);
    QImage target(window->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        fillList(list, full);
        // Fill and paint are timed together, so layout work and deletions that the fill leaves for
        // the event loop are counted.
        paint(window, target);
        state.PauseTiming();
        // Clearing and repainting are untimed, so the next fill starts from an empty list with the
        // old rows' deletions already delivered.
        fillList(list, empty);
        paint(window, target);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_PlainTable(benchmark::State &state)
{
    static QPointer<QTableWidget> table;
    if (!table) {
        table = new QTableWidget;
        table->setColumnCount(int(kKeys.size()));
        table->setHorizontalHeaderLabels(
            {"编号", "交易时间", "交易前余额", "交易金额", "交易后余额", "备注"});
        // At 40 pixels a row, the 720-pixel table shows at most about 18 rows, so 500 rows add to
        // the filling far more than to the drawing.
        table->verticalHeader()->setDefaultSectionSize(40);
        table->verticalHeader()->hide();
        table->resize(1040, 720);
        table->show();
    }
    const JsonDocument full = reply(int(state.range(0)));
    QImage target(table->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // The same work as the bound list: every cell read from the reply, then painted.
        const int n = full.countOf("data");
        // The rows must exist before setItem, which has no effect outside the table's range. The
        // table owns the items, and setRowCount(0) below deletes them.
        table->setRowCount(n);
        for (int i = 0; i < n; ++i) {
            const QString row = QStringLiteral("data[%1].").arg(i);
            for (int c = 0; c < kKeys.size(); ++c)
                table->setItem(i, c, new QTableWidgetItem(full.getText(row + kKeys[c])));
        }
        paint(table, target);
        state.PauseTiming();
        table->setRowCount(0);
        paint(table, target);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Times fillList alone: the first paint, with the event processing it includes, falls into the
// pause. Work that the fill defers shows up in BM_BoundList instead.
void BM_FillOnly(benchmark::State &state)
{
    QWidget *window = listWindow();
    QWidget *list = elementByName("@chargeSlist:list");
    const JsonDocument full = reply(int(state.range(0)));
    const JsonDocument empty = reply(0);
    QImage target(window->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        fillList(list, full);
        state.PauseTiming();
        paint(window, target);
        fillList(list, empty);
        paint(window, target);
        state.ResumeTiming();
    }
}
void BM_PaintOnly(benchmark::State &state)
{
    QWidget *window = listWindow();
    QWidget *list = elementByName("@chargeSlist:list");
    const JsonDocument full = reply(int(state.range(0)));
    QImage target(window->size(), QImage::Format_ARGB32_Premultiplied);
    fillList(list, full);
    // This untimed paint settles pending layout requests, so the loop measures only repeated
    // drawing of an unchanged list.
    paint(window, target);
    for (auto _ : state) {
        QPainter p(&target);
        window->render(&p);
    }
}
BENCHMARK(BM_FillOnly)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintOnly)->Arg(50)->Unit(benchmark::kMillisecond);
// Both lists run with the same row counts, so their results can be compared pair by pair.
BENCHMARK(BM_BoundList)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainTable)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Must precede QApplication, which picks its platform plugin on construction; with this one no
    // display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString views = QDir(QCoreApplication::applicationDirPath()).filePath("views");
    // The directory, tags and theme are set up before the benchmarks run, because listWindow loads
    // its layout from inside the first benchmark that needs it.
    setViewsDirectory(views);
    registerAppTags();
    loadTheme(QDir(views).filePath("resource.res"));
    return bench::runBenchmarks(argc, argv);
}
