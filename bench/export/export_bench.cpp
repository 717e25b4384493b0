// "导出全部" of the transaction log with 5,000 rows (100 pages of 50) against a local
// orvandel-service, until the file is committed, next to a reference: the same 100 pages fetched
// one after another by a plain signed client (no UI, no file). Counters: the longest stall of the
// UI thread while the export runs (a 1 ms timer's longest gap between ticks), and the client's
// peak resident memory during the run (the high-water mark is reset before each run). The
// longest stall is also given for the start (exportList itself: the layer loaded, the file
// opened, page 1 asked), the pages (later gaps that end while the progress layer is up) and the
// finish (gaps that end after the layer has closed: the file committed, the toast, the repaint).
// A gap is wall time: on a loaded machine it holds the time the UI thread waited for a core as
// well; ui_busy_* give the UI thread's own CPU time within one gap (time blocked on the disk
// shows only in the wall time).
#include "app/startup.h"
#include "common/bench_main.h"
#include "pages/account/charge_log.h"
#include "service_harness.h"
#include "shell/layers.h"
#include "shell/routes.h"
#include "shell/settings.h"
#include "ui/list_export.h"
#include "ui/list_page.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>

namespace {

constexpr int kRows = 5000;

struct Setup
{
    servicetest::ServiceUnderTest service;
    QTemporaryDir dir;
    bool ready = false;
};

Setup &setup()
{
    static Setup s;
    if (!s.ready) {
        if (!s.service.start()) {
            qFatal("service: %s", qPrintable(s.service.error()));
        }
        // The demo agent's log, filled up to kRows transactions.
        const QString fill =
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                           "WHERE i < %1 - (SELECT count(*) FROM charge_log WHERE agentId = "
                           "(SELECT id FROM agents WHERE userName = '%2'))) "
                           "INSERT INTO charge_log(agentId, lastPrice, price, backPrice, "
                           "remarks) SELECT (SELECT id FROM agents WHERE userName = '%2'), "
                           "100.00, -1.50, 98.50, '购买卡密, 第 ' || i || ' 张 \"月卡\"' "
                           "FROM n")
                .arg(kRows)
                .arg(s.service.demoUser());
        if (!s.service.execSql(fill))
            qFatal("could not fill the log");
        // The client against it, logged in as the demo agent, on the log's page.
        qputenv("ORVANDEL_BASE_URL",
                QStringLiteral("http://127.0.0.1:%1/").arg(s.service.port()).toUtf8());
        qputenv("ORVANDEL_SECRET", s.service.secret());
        qputenv("XDG_CONFIG_HOME", s.dir.filePath(QStringLiteral("config")).toUtf8());
        servicetest::ServiceClient agent(s.service);
        if (!agent.logIn(s.service.demoUser(), s.service.demoPassword()) ||
            !openMainWindow(QApplication::arguments(), false))
            qFatal("client did not start");
        mainWindow()->resize(1280, 800);
        session().user = agent.user;
        session().token = agent.token;
        session().power = agent.power;
        navigate(QStringLiteral("main"), QStringLiteral("back"));
        if (!QTest::qWaitFor([] { return !isLoading(); }, 20000))
            qFatal("the frame did not open");
        chargeLogPage().load();
        if (!QTest::qWaitFor([] { return !isLoading(); }, 20000))
            qFatal("the log did not open");
        s.ready = true;
    }
    return s;
}

// CPU time of the calling thread, in nanoseconds.
qint64 threadCpuNs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

qint64 statusKiB(const char *key)
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qstrlen(key) + 1).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

// Starts a new peak: the kernel resets VmHWM to the current resident size.
void resetPeakMemory()
{
    QFile clear("/proc/self/clear_refs");
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

void exportAll(benchmark::State &state)
{
    Setup &s = setup();
    const QString path = s.dir.filePath("export.csv");
    setExportFileChooser([path](const QString &) { return path; });
    double longestStall = 0;
    double longestPagesStall = 0;
    double longestStartStall = 0;
    double longestFinishStall = 0;
    double longestBusy = 0;
    double longestFinishBusy = 0;
    double peakMiB = 0;
    for (auto _ : state) {
        QFile::remove(path);
        resetPeakMemory();
        const qint64 before = statusKiB("VmRSS:");
        QElapsedTimer clock;
        qint64 lastTick = 0;
        qint64 stall = 0;
        qint64 stallAt = 0;
        qint64 pagesStall = 0;
        qint64 startStall = -1;
        qint64 finishStall = 0;
        qint64 lastCpu = threadCpuNs();
        qint64 busy = 0;
        qint64 finishBusy = 0;
        QTimer ticker;
        ticker.setTimerType(Qt::PreciseTimer);
        ticker.setInterval(1);
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            if (now - lastTick > stall) {
                stall = now - lastTick;
                stallAt = lastTick;
            }
            const qint64 cpu = threadCpuNs();
            busy = qMax(busy, cpu - lastCpu);
            if (startStall >= 0 && !exportProgressLayer())
                finishBusy = qMax(finishBusy, cpu - lastCpu);
            lastCpu = cpu;
            // The first gap is the start; later ones end during the pages or after them.
            if (startStall < 0)
                startStall = now - lastTick;
            else if (exportProgressLayer())
                pagesStall = qMax(pagesStall, now - lastTick);
            else
                finishStall = qMax(finishStall, now - lastTick);
            lastTick = now;
        });
        clock.start();
        ticker.start();
        exportList(chargeLogPage(), ExportScope::AllPages);
        if (!QTest::qWaitFor([] { return !exportProgressLayer(); }, 120000))
            state.SkipWithError("the export did not end");
        // The finish ends with the window painted: its last gap is measured by later ticks
        // (outside the export's time).
        state.PauseTiming();
        QTest::qWait(20);
        ticker.stop();
        if (clock.nsecsElapsed() - lastTick > stall) {
            stall = clock.nsecsElapsed() - lastTick;
            stallAt = lastTick;
        }
        qInfo("stall %.1f ms at %.1f of %.1f ms", stall / 1e6, stallAt / 1e6,
              clock.nsecsElapsed() / 1e6);
        longestStall = qMax(longestStall, stall / 1e6);
        longestPagesStall = qMax(longestPagesStall, pagesStall / 1e6);
        longestStartStall = qMax(longestStartStall, startStall / 1e6);
        longestFinishStall = qMax(longestFinishStall, finishStall / 1e6);
        longestBusy = qMax(longestBusy, busy / 1e6);
        longestFinishBusy = qMax(longestFinishBusy, finishBusy / 1e6);
        peakMiB = qMax(peakMiB, (statusKiB("VmHWM:") - before) / 1024.0);
        if (QFile(path).size() < kRows * 30)
            state.SkipWithError("the file is incomplete");
        state.ResumeTiming();
    }
    state.counters["ui_stall_max_ms"] = longestStall;
    state.counters["ui_stall_start_ms"] = longestStartStall;
    state.counters["ui_stall_pages_ms"] = longestPagesStall;
    state.counters["ui_stall_finish_ms"] = longestFinishStall;
    state.counters["ui_busy_max_ms"] = longestBusy;
    state.counters["ui_busy_finish_ms"] = longestFinishBusy;
    state.counters["rss_growth_peak_MiB"] = peakMiB;
    state.counters["rows"] = kRows;
}
BENCHMARK(exportAll)
    ->Name("export/all_5000_rows")
    ->Iterations(3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The reference: the same pages, one after another, by a plain signed client.
void fetchPagesOnly(benchmark::State &state)
{
    Setup &s = setup();
    servicetest::ServiceClient agent(s.service);
    if (!agent.logIn(s.service.demoUser(), s.service.demoPassword()))
        state.SkipWithError("login failed");
    for (auto _ : state) {
        for (int page = 1; page <= kRows / 50; ++page) {
            const servicetest::Reply reply =
                agent.callWithSession("getChargeLog", {{"curr", page}, {"limit", 50}});
            if (reply.status() != 200)
                state.SkipWithError("a page was refused");
        }
    }
}
BENCHMARK(fetchPagesOnly)
    ->Name("reference/fetch_100_pages")
    ->Iterations(3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::findServiceBesideProgram();
    bench::runBenchmarks(argc, argv);
    closeMainWindow();
    return 0;
}
