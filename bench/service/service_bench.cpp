// orvandel-service under load, side by side in one run. Every signed request is signed before
// the timed loop (one envelope per iteration: each needs its own nonce), so the loop measures the
// service, not the signer.
//   load/signed_getChargeLog  the demo agent's transaction log, page 1 (a 1.8 KB reply)
//   load/minimal_server       a bare cpp-httplib server in this process answering the same
//                             request with the same bytes: what serving it costs at the least
//   load/not_found            GET of a missing path: the service's own cheapest answer
// each on 1, 8 and 32 kept-alive connections (one per thread), with p50/p99 in microseconds;
//   page/...                  the same page for an agent with 100 rows and one with 100,000
//                             (page 1 and page 2,000), beside each other in one database
//   batch/getAppCardBatch     the 500-key card state query of an agent with 10 and with 1,000
//                             agents in its tree
// and memory/after_floods: the service's resident memory (and peak) after unsigned nesting
// floods and chunked bodies far over the limit. The large data is seeded here, into the
// service's database, before the first benchmark.
#include "common/bench_main.h"
#include "service_harness.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <sys/socket.h>
#include <thread>
#include <vector>

using namespace servicetest;

namespace {

constexpr int kBatchKeys = 500;

// An agent of the bench's own (the demo password, top-level unless a parent is named).
QString addAgentSql(const QString &name, const QString &parent = {})
{
    const QString parentId =
        parent.isEmpty()
            ? QStringLiteral("NULL")
            : QStringLiteral("(SELECT id FROM agents WHERE userName = '%1')").arg(parent);
    return QStringLiteral("INSERT INTO agents (parentId, userName, pwd_hash) SELECT %1, '%2', "
                          "pwd_hash FROM agents WHERE userName = 'demo01';")
        .arg(parentId, name);
}

// rows transactions of the agent, like the demo's (a purchase each).
QString chargeRowsSql(const QString &name, int rows)
{
    return QStringLiteral(
               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %2) "
               "INSERT INTO charge_log (agentId, lastPrice, price, backPrice, remarks, "
               "createdTime) SELECT (SELECT id FROM agents WHERE userName = '%1'), i + 18, -18, i, "
               "'购买卡密:云端记账助手 月卡 × 1', datetime('now', 'localtime', '-' || i || "
               "' minutes') FROM n;")
        .arg(name)
        .arg(rows);
}

// The agent root and agents below it, size in all, ten to a parent (three levels for 1,000), and
// kBatchKeys cards of app 1 spread over them: key i is "<root>-KEY-<i>-" padded with 0 to 32.
// Ids are counted on from the root's: one statement does not see the rows it inserts.
QString agentTreeSql(const QString &root, int size)
{
    const QString rootId =
        QStringLiteral("(SELECT id FROM agents WHERE userName = '%1')").arg(root);
    QString sql = addAgentSql(root);
    sql += QStringLiteral(
               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %3 - 1) "
               "INSERT INTO agents (id, parentId, userName, pwd_hash) SELECT %2 + i, %2 + CASE "
               "WHEN i <= 10 THEN 0 ELSE (i - 1) / 10 END, '%1-' || i, (SELECT pwd_hash FROM "
               "agents WHERE userName = 'demo01') FROM n ORDER BY i;")
               .arg(root, rootId)
               .arg(size);
    sql += QStringLiteral(
               "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %4 - 1) "
               "INSERT INTO cards (cdkey, appId, cardsId, agentId, time, tally, open, price, "
               "state, user, lifeTime) SELECT substr('%1-KEY-' || i || '-' || '%5', 1, 32), 1, "
               "(SELECT min(id) FROM card_types WHERE appId = 1), %2 + i % %3, 30, 0, 1, 18, "
               "i % 3, CASE WHEN i % 3 = 1 THEN 'user' || i ELSE '' END, CASE WHEN i % 3 = 1 "
               "THEN datetime('now', 'localtime') ELSE '' END FROM n;")
               .arg(root, rootId)
               .arg(size)
               .arg(kBatchKeys)
               .arg(QString(32, QLatin1Char('0')));
    return sql;
}

QByteArray compact(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

struct LoggedIn
{
    QString user, token;
    QByteArray body(QJsonObject fields) const
    {
        fields.insert(QStringLiteral("user"), user);
        fields.insert(QStringLiteral("token"), token);
        return compact(fields);
    }
};

// A cpp-httplib server with the service's worker count, keep-alive and listen backlog and nothing
// else: every POST gets the same bytes.
class MinimalServer
{
  public:
    explicit MinimalServer(std::string reply) : reply_(std::move(reply))
    {
        server_.new_task_queue = [] { return new httplib::ThreadPool(96); };
        server_.set_tcp_nodelay(true);
        // Kept alive as long as the service keeps a connection.
        server_.set_keep_alive_max_count(100000);
        server_.set_keep_alive_timeout(5);
        server_.Post(R"(/proxy/.*)", [this](const httplib::Request &, httplib::Response &res) {
            res.set_content(reply_, "application/json; charset=utf-8");
        });
        int listening = -1;
        server_.set_socket_options([&listening](socket_t sock) {
            const int yes = 1;
            setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
            listening = sock;
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        // httplib listens with a backlog of 5: 32 connections at once overflow it.
        ::listen(listening, 1024);
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~MinimalServer()
    {
        server_.stop();
        thread_.join();
    }
    int port() const { return port_; }

  private:
    std::string reply_;
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

struct Setup
{
    Setup()
    {
        if (!service.start())
            qFatal("%s", qPrintable(service.error()));
        const QString seed = addAgentSql(QStringLiteral("bench100")) +
                             chargeRowsSql(QStringLiteral("bench100"), 100) +
                             addAgentSql(QStringLiteral("bench100k")) +
                             chargeRowsSql(QStringLiteral("bench100k"), 100000) +
                             agentTreeSql(QStringLiteral("tree10"), 10) +
                             agentTreeSql(QStringLiteral("tree1000"), 1000);
        const auto started = std::chrono::steady_clock::now();
        if (!service.execSql(QStringLiteral("BEGIN;") + seed + QStringLiteral("COMMIT;")))
            qFatal("cannot seed the bench data");
        seedSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        demo = logIn(service.demoUser());
        rows100 = logIn(QStringLiteral("bench100"));
        rows100k = logIn(QStringLiteral("bench100k"));
        tree10 = logIn(QStringLiteral("tree10"));
        tree1000 = logIn(QStringLiteral("tree1000"));

        ServiceClient client(service);
        const Reply page =
            client.postRaw(QStringLiteral("getChargeLog"), client.envelope(chargePage(demo, 1)));
        if (page.status() != 200)
            qFatal("getChargeLog failed: %s", page.body.constData());
        minimal = std::make_unique<MinimalServer>(page.body.toStdString());
    }
    LoggedIn logIn(const QString &user)
    {
        ServiceClient client(service);
        if (!client.logIn(user, service.demoPassword()))
            qFatal("cannot log in as %s", qPrintable(user));
        return {client.user, client.token};
    }
    static QByteArray chargePage(const LoggedIn &agent, int page)
    {
        return agent.body({{"curr", page}, {"limit", 10}});
    }
    QByteArray batchQuery(const LoggedIn &agent, const QString &root) const
    {
        QJsonArray keys;
        for (int i = 0; i < kBatchKeys; ++i)
            keys.append(QJsonObject{
                {"cdkey", (root + QStringLiteral("-KEY-%1-").arg(i) + QString(32, QLatin1Char('0')))
                              .left(32)}});
        return agent.body({{"data", QJsonObject{{"type", 0}, {"appid", 1}, {"info", keys}}}});
    }

    ServiceUnderTest service;
    double seedSeconds = 0;
    LoggedIn demo, rows100, rows100k, tree10, tree1000;
    std::unique_ptr<MinimalServer> minimal;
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

template <typename Request> void runLoad(benchmark::State &state, int port, Request request)
{
    httplib::Client client("127.0.0.1", port);
    client.set_keep_alive(true);
    // As the program's client (libcurl) does: headers and body are two writes, and without it
    // the body waits for the ACK of the headers (the peer's delayed ACK, 40 ms).
    client.set_tcp_nodelay(true);
    client.set_read_timeout(30, 0);
    std::vector<double> micros;
    micros.reserve(size_t(state.max_iterations));
    std::int64_t i = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const bool ok = request(client, i++);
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

// One signed envelope per iteration of this run, made before its timed loop.
std::vector<std::string> preSigned(const benchmark::State &state, const QByteArray &body)
{
    ServiceClient signer(setup().service);
    std::vector<std::string> envelopes;
    envelopes.reserve(size_t(state.max_iterations));
    for (benchmark::IterationCount i = 0; i < state.max_iterations; ++i)
        envelopes.push_back(signer.envelope(body).toStdString());
    return envelopes;
}

// The action with the body on the service (pre-signed) or the minimal server (its bytes).
void runSigned(benchmark::State &state, int port, const std::string &action, const QByteArray &body)
{
    const std::vector<std::string> envelopes = preSigned(state, body);
    const std::string path = "/proxy/" + action;
    runLoad(state, port, [&](httplib::Client &client, std::int64_t i) {
        auto result = client.Post(path, envelopes[size_t(i)], "application/x-www-form-urlencoded");
        return result && result->status == 200 &&
               result->body.find("\"status\":200") != std::string::npos;
    });
}

void signedList(benchmark::State &state)
{
    runSigned(state, setup().service.port(), "getChargeLog", Setup::chargePage(setup().demo, 1));
}

void minimalServer(benchmark::State &state)
{
    runSigned(state, setup().minimal->port(), "getChargeLog", Setup::chargePage(setup().demo, 1));
}

void notFound(benchmark::State &state)
{
    runLoad(state, setup().service.port(), [](httplib::Client &client, std::int64_t) {
        auto result = client.Get("/nothing/here");
        return result && result->status == 404;
    });
}

// The agent's page of its transaction log: range(0) its rows (100 or 100,000), range(1) the page.
void chargePage(benchmark::State &state)
{
    const LoggedIn &agent = state.range(0) == 100 ? setup().rows100 : setup().rows100k;
    runSigned(state, setup().service.port(), "getChargeLog",
              Setup::chargePage(agent, int(state.range(1))));
}

// range(0): the agents in the tree of the asking agent (10 or 1,000).
void cardBatch(benchmark::State &state)
{
    const bool small = state.range(0) == 10;
    const QByteArray body =
        setup().batchQuery(small ? setup().tree10 : setup().tree1000,
                           small ? QStringLiteral("tree10") : QStringLiteral("tree1000"));
    runSigned(state, setup().service.port(), "getAppCardBatch", body);
}

void seeding(benchmark::State &state)
{
    for (auto _ : state)
        state.SetIterationTime(setup().seedSeconds);
    state.counters["seed_s"] = setup().seedSeconds;
}

BENCHMARK(seeding)->Name("seed/large_data")->Iterations(1)->UseManualTime();
BENCHMARK(signedList)
    ->Name("load/signed_getChargeLog")
    ->Threads(1)
    ->Threads(8)
    ->Threads(32)
    ->UseRealTime()
    ->MinTime(2.0);
BENCHMARK(minimalServer)
    ->Name("load/minimal_server")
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
    ->MinTime(1.0);
BENCHMARK(chargePage)
    ->Name("page/getChargeLog")
    ->ArgNames({"rows", "page"})
    ->Args({100, 1})
    ->Args({100000, 1})
    ->Args({100000, 2000})
    ->Threads(1)
    ->Threads(8)
    ->UseRealTime()
    ->MinTime(1.0);
BENCHMARK(cardBatch)
    ->Name("batch/getAppCardBatch")
    ->ArgName("agents")
    ->Arg(10)
    ->Arg(1000)
    ->UseRealTime()
    ->MinTime(1.0);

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
