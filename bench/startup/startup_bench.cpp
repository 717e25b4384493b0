// Start-up to the first paint: the program's main window at the login page (startup_probe)
// against a minimal Qt program showing a 1280x800 window (startup_minimal) and the same login
// window's widgets in plain Qt without a style sheet (startup_plain), each started as a new
// process per iteration, offscreen. Counters: the median wall time until the first paint, the
// median processor time the process used until then, and its resident memory (KB).
#include "common/bench_main.h"
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

void startUp(benchmark::State &state, const QString &program)
{
    const QString probe = QDir(QCoreApplication::applicationDirPath()).filePath(program);
    QTemporaryDir config; // the client's per-user files
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    // Nothing listens there: the login page's captcha request fails quietly after the paint.
    env.insert(QStringLiteral("ORVANDEL_BASE_URL"), QStringLiteral("http://127.0.0.1:9/"));
    std::vector<double> ms;
    std::vector<double> cpuMs;
    long rss = 0;
    for (auto _ : state) {
        QProcess process;
        process.setProcessEnvironment(env);
        QElapsedTimer t;
        t.start();
        process.start(probe);
        if (!process.waitForReadyRead(10000)) {
            state.SkipWithError("the probe did not paint");
            process.kill();
            process.waitForFinished();
            return;
        }
        ms.push_back(t.nsecsElapsed() / 1e6);
        const QList<QByteArray> report = process.readAllStandardOutput().trimmed().split(' ');
        rss = report.value(0).toLong();
        cpuMs.push_back(report.value(1).toLong() / 1e3);
        process.waitForFinished();
    }
    std::sort(ms.begin(), ms.end());
    std::sort(cpuMs.begin(), cpuMs.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["cpu_ms"] = cpuMs[cpuMs.size() / 2];
    state.counters["rss_kb"] = double(rss);
    state.SetLabel(program.toStdString());
}

void BM_StartUpClient(benchmark::State &state)
{
    startUp(state, QStringLiteral("startup_probe"));
}
void BM_StartUpMinimal(benchmark::State &state)
{
    startUp(state, QStringLiteral("startup_minimal"));
}
void BM_StartUpPlainLogin(benchmark::State &state)
{
    startUp(state, QStringLiteral("startup_plain"));
}
BENCHMARK(BM_StartUpMinimal)->Iterations(15)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StartUpPlainLogin)->Iterations(15)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StartUpClient)->Iterations(15)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return bench::runBenchmarks(argc, argv);
}
