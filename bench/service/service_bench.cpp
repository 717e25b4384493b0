// orvandel-service under load, side by side in one run:
//   load/signed_getChargeLog  a logged-in agent's signed list request (the envelope is signed
//                             in the loop, as a client does)
//   load/not_found            GET of a missing path: the same server's cheapest answer
// each on 1, 8 and 32 kept-alive connections (one per thread), with p50/p99 in microseconds;
// and memory/after_floods: the service's resident memory (and peak) after unsigned nesting
// floods and chunked bodies far over the limit.
#include "common/bench_main.h"
#include "service_harness.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <thread>
#include <vector>

using namespace servicetest;

namespace {

struct Setup
{
    Setup()
    {
        if (!service.start())
            qFatal("%s", qPrintable(service.error()));
        ServiceClient login(service);
        if (!login.logIn(service.demoUser(), service.demoPassword()))
            qFatal("cannot log in");
        user = login.user;
        token = login.token;
    }
    ServiceUnderTest service;
    QString user, token;
};

Setup &setup()
{
    static Setup s;
    return s;
}

void reportLatencies(benchmark::State &state, std::vector<double> &micros)
{
    if (micros.empty())
        return;
    std::sort(micros.begin(), micros.end());
    auto at = [&](double q) { return micros[size_t(q * double(micros.size() - 1))]; };
    state.counters["p50_us"] = benchmark::Counter(at(0.50), benchmark::Counter::kAvgThreads);
    state.counters["p99_us"] = benchmark::Counter(at(0.99), benchmark::Counter::kAvgThreads);
    state.SetItemsProcessed(state.iterations());
}

template <typename Request> void runLoad(benchmark::State &state, Request request)
{
    Setup &s = setup();
    httplib::Client client("127.0.0.1", s.service.port());
    client.set_keep_alive(true);
    // As the program's client (libcurl) does: headers and body are two writes, and without it
    // the body waits for the ACK of the headers (the peer's delayed ACK, 40 ms).
    client.set_tcp_nodelay(true);
    client.set_read_timeout(30, 0);
    ServiceClient signer(s.service);
    std::vector<double> micros;
    micros.reserve(100000);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const bool ok = request(client, signer);
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count());
        if (!ok) {
            state.SkipWithError("request failed");
            break;
        }
    }
    reportLatencies(state, micros);
}

void signedList(benchmark::State &state)
{
    const QByteArray body = QJsonDocument(QJsonObject{{"user", setup().user},
                                                      {"token", setup().token},
                                                      {"curr", 1},
                                                      {"limit", 10}})
                                .toJson(QJsonDocument::Compact);
    runLoad(state, [&body](httplib::Client &client, ServiceClient &signer) {
        auto result = client.Post("/proxy/getChargeLog", signer.envelope(body).toStdString(),
                                  "application/x-www-form-urlencoded");
        return result && result->status == 200 &&
               result->body.find("\"status\":200") != std::string::npos;
    });
}

void notFound(benchmark::State &state)
{
    runLoad(state, [](httplib::Client &client, ServiceClient &) {
        auto result = client.Get("/nothing/here");
        return result && result->status == 404;
    });
}

BENCHMARK(signedList)
    ->Name("load/signed_getChargeLog")
    ->Threads(1)
    ->Threads(8)
    ->Threads(32)
    ->UseRealTime()
    ->MinTime(2.0);
BENCHMARK(notFound)
    ->Name("load/not_found")
    ->Threads(1)
    ->Threads(8)
    ->Threads(32)
    ->UseRealTime()
    ->MinTime(2.0);

// The service's process: the one whose command line names this run's database.
QString serviceStatusPath()
{
    const QString db = setup().service.databasePath();
    for (const QString &pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().contains(db.toUtf8()))
            return QStringLiteral("/proc/%1/status").arg(pid);
    }
    return {};
}

double statusMiB(const QString &statusPath, const char *field)
{
    QFile status(statusPath);
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QString text = QString::fromLatin1(status.readAll());
    const auto match =
        QRegularExpression(QStringLiteral("%1:\\s+(\\d+) kB").arg(QLatin1String(field)))
            .match(text);
    return match.hasMatch() ? match.captured(1).toDouble() / 1024.0 : -1;
}

void afterFloods(benchmark::State &state)
{
    Setup &s = setup();
    const QString statusPath = serviceStatusPath();
    const double before = statusMiB(statusPath, "VmRSS");
    for (auto _ : state) {
        // 8 at once: an unsigned 1 MiB body of "[", and a chunked body of 64 MiB.
        std::vector<std::thread> floods;
        for (int i = 0; i < 8; ++i) {
            floods.emplace_back([&s, i] {
                httplib::Client client("127.0.0.1", s.service.port());
                client.set_read_timeout(30, 0);
                if (i % 2 == 0) {
                    client.Post("/proxy/getHomeInfo", std::string(1024 * 1024 - 16, '['),
                                "application/x-www-form-urlencoded");
                    return;
                }
                const std::string piece(64 * 1024, '[');
                client.Post(
                    "/proxy/getHomeInfo",
                    [&piece](size_t offset, httplib::DataSink &sink) {
                        if (offset < 64u * 1024 * 1024)
                            sink.write(piece.data(), piece.size());
                        else
                            sink.done();
                        return true;
                    },
                    "application/x-www-form-urlencoded");
            });
        }
        for (std::thread &flood : floods)
            flood.join();
    }
    state.counters["rss_before_MiB"] = before;
    state.counters["rss_after_MiB"] = statusMiB(statusPath, "VmRSS");
    state.counters["rss_peak_MiB"] = statusMiB(statusPath, "VmHWM");
}
BENCHMARK(afterFloods)->Name("memory/after_floods")->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The service closes a flood's connection while it still writes: an error, not a signal.
    std::signal(SIGPIPE, SIG_IGN);
    bench::findServiceBesideProgram();
    return bench::runBenchmarks(argc, argv);
}
