// Start-up to the first paint: the program's main window at the login page (startup_probe)
// against a minimal Qt program showing a 1280x800 window (startup_minimal) and the same login
// window's widgets in plain Qt without a style sheet (startup_plain), each started as a new
// process per iteration, offscreen. Counters: the median wall time until the first paint, the
// median processor time the process used until then, and its resident memory (KB). The client
// and the plain login window also run in turn in one benchmark, with their ratio. For counts
// that do not depend on the machine's load, run each probe once under an instruction counter
// (valgrind --tool=callgrind build-bench/bin/startup_probe, and the same for startup_plain).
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

QProcessEnvironment probeEnvironment(const QTemporaryDir &config)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    // Nothing listens there: the login page's captcha request fails quietly after the paint.
    env.insert(QStringLiteral("ORVANDEL_BASE_URL"), QStringLiteral("http://127.0.0.1:9/"));
    return env;
}

// One start of a program until its first paint: false when it did not paint.
struct Start
{
    double ms = 0, cpuMs = 0;
    long rss = 0;
};
bool startOnce(const QString &program, const QProcessEnvironment &env, Start &start)
{
    const QString probe = QDir(QCoreApplication::applicationDirPath()).filePath(program);
    QProcess process;
    process.setProcessEnvironment(env);
    QElapsedTimer t;
    t.start();
    process.start(probe);
    if (!process.waitForReadyRead(10000)) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    start.ms = t.nsecsElapsed() / 1e6;
    const QList<QByteArray> report = process.readAllStandardOutput().trimmed().split(' ');
    start.rss = report.value(0).toLong();
    start.cpuMs = report.value(1).toLong() / 1e3;
    process.waitForFinished();
    return true;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

void startUp(benchmark::State &state, const QString &program)
{
    QTemporaryDir config; // the client's per-user files
    const QProcessEnvironment env = probeEnvironment(config);
    std::vector<double> ms;
    std::vector<double> cpuMs;
    long rss = 0;
    for (auto _ : state) {
        Start start;
        if (!startOnce(program, env, start)) {
            state.SkipWithError("the probe did not paint");
            return;
        }
        ms.push_back(start.ms);
        cpuMs.push_back(start.cpuMs);
        rss = start.rss;
    }
    state.counters["median_ms"] = median(ms);
    state.counters["cpu_ms"] = median(cpuMs);
    state.counters["rss_kb"] = double(rss);
    state.SetLabel(program.toStdString());
}

// The client and the plain login window started in turn, one of each per iteration, so that a
// change in the machine's load falls on both alike: their medians and the client's share.
void BM_StartUpClientBesidePlainLogin(benchmark::State &state)
{
    QTemporaryDir config;
    const QProcessEnvironment env = probeEnvironment(config);
    std::vector<double> client, plain, clientCpu, plainCpu;
    for (auto _ : state) {
        Start c, p;
        if (!startOnce(QStringLiteral("startup_probe"), env, c) ||
            !startOnce(QStringLiteral("startup_plain"), env, p)) {
            state.SkipWithError("a probe did not paint");
            return;
        }
        client.push_back(c.ms);
        plain.push_back(p.ms);
        clientCpu.push_back(c.cpuMs);
        plainCpu.push_back(p.cpuMs);
    }
    state.counters["client_ms"] = median(client);
    state.counters["plain_ms"] = median(plain);
    state.counters["client_cpu_ms"] = median(clientCpu);
    state.counters["plain_cpu_ms"] = median(plainCpu);
    state.counters["ratio"] = median(plain) > 0 ? median(client) / median(plain) : 0;
    state.counters["cpu_ratio"] = median(plainCpu) > 0 ? median(clientCpu) / median(plainCpu) : 0;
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
BENCHMARK(BM_StartUpClientBesidePlainLogin)
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return bench::runBenchmarks(argc, argv);
}
