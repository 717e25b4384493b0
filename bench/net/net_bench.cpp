// The cost of one service request as a page makes it (build the body, sign, post, reply on the
// UI thread, parse) next to the like-for-like libcurl loop (the same body signed, posted with the
// same headers on one kept handle, the reply parsed, all on one thread), a bare libcurl POST of
// the same bytes and QNetworkAccessManager doing the same cycle from the UI thread; and
// webAccess on a kept-alive connection next to a new connection per request.
#include "common/bench_common.h"
#include "common/bench_main.h"
#include "loopback_http_server.h"
#include "net/http_text.h"
#include "net/request_dispatcher.h"
#include "net/service_call.h"
#include "net/web_access.h"
#include "json/json_document.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <benchmark/benchmark.h>
#include <curl/curl.h>

namespace {

// Each call builds the body from an empty document. A benchmark that calls this inside its loop
// therefore times the building as well; one that calls it before the loop does not.
QString requestBody()
{
    JsonDocument body;
    body.load();
    body.setText("user", QStringLiteral("agent01"));
    body.setText("token", QStringLiteral("0123456789abcdef0123456789abcdef"));
    body.setInt("curr", 1);
    body.setInt("limit", 10);
    body.setText("remarks", QStringLiteral("月卡"));
    return body.toJson();
}

// Every request gets the same canned reply, whatever it asks and however it is signed. The reply
// is built once and held by the handler. Constructing the fixture also points the client's
// endpoint at this server.
struct Fixture
{
    Fixture()
        : server([reply = bench::chargeLogReply()](const RecordedRequest &) {
              CannedReply canned;
              canned.body = reply;
              return canned;
          })
    {
        // The address is captured by value, so the source does not refer back to the fixture.
        setEndpointSource([url = server.url(QStringLiteral("/"))] {
            return ServiceEndpoint{url, QByteArray("bench-secret")};
        });
    }
    LoopbackHttpServer server;
};

// The fixture is built on first use, which is inside a benchmark and so after main has created the
// application object. Later calls return the same one and do not set the endpoint again.
Fixture &fixture()
{
    static Fixture f;
    return f;
}

void fullCycle(benchmark::State &state)
{
    fixture();
    RequestDispatcher dispatcher(4);
    for (auto _ : state) {
        bool done = false;
        int rows = 0;
        dispatcher.send(QStringLiteral("getChargeLog"), requestBody(),
                        [&](const ServiceReply &reply) {
                            JsonDocument document;
                            document.parse(reply.body, true);
                            rows = document.countOf("data");
                            done = true;
                        });
        while (!done)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(fullCycle)->Name("cycle/orvandel_sendRequest")->UseRealTime();

// The same cycle on Qt's own HTTP client, driven by the UI thread's event loop.
void qtNetworkCycle(benchmark::State &state)
{
    // One manager serves all iterations, so it can keep its connection open between requests.
    // Signing happens inside the loop, as it is part of the cycle being compared.
    QNetworkAccessManager manager;
    const QUrl url(fixture().server.url(QStringLiteral("/proxy/getChargeLog")));
    for (auto _ : state) {
        QNetworkRequest request(url);
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          QByteArray("application/x-www-form-urlencoded"));
        QNetworkReply *reply =
            manager.post(request, buildEnvelope(requestBody(), makeNonce(),
                                                makeTimestamp().toLongLong(), "bench-secret"));
        bool done = false;
        int rows = 0;
        // With the reply as context object, the handler runs on the reply's thread, which is this
        // one, while processEvents runs; done needs no lock.
        QObject::connect(reply, &QNetworkReply::finished, reply, [&] {
            JsonDocument document;
            document.parse(QString::fromUtf8(reply->readAll()), true);
            rows = document.countOf("data");
            done = true;
        });
        while (!done)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        reply->deleteLater();
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(qtNetworkCycle)->Name("cycle/qt_network_access_manager")->UseRealTime();

// What the dispatcher itself adds: a hop to a worker and back to the UI thread with no work.
void dispatcherRoundTrip(benchmark::State &state)
{
    RequestDispatcher dispatcher(4);
    for (auto _ : state) {
        bool done = false;
        dispatcher.runOnWorker([] { return QByteArray(); },
                               [&](const QByteArray &) { done = true; });
        while (!done)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}
BENCHMARK(dispatcherRoundTrip)->Name("cycle/dispatcher_round_trip_only")->UseRealTime();

// Quitting with eight requests stalled on the wire: how long shutdown takes to abort them.
void shutdownWithStalledRequests(benchmark::State &state)
{
    LoopbackHttpServer stalling([](const RecordedRequest &) {
        CannedReply reply;
        reply.neverAnswer = true;
        return reply;
    });
    setEndpointSource([url = stalling.url(QStringLiteral("/"))] {
        return ServiceEndpoint{url, QByteArray("bench-secret")};
    });
    for (auto _ : state) {
        state.PauseTiming();
        auto *dispatcher = new RequestDispatcher(4);
        const int before = int(stalling.requests().size());
        for (int i = 0; i < 8; ++i)
            dispatcher->send(QStringLiteral("getChargeLog"), requestBody(),
                             [](const ServiceReply &) {});
        while (stalling.requests().size() < before + 8)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        state.ResumeTiming();
        delete dispatcher;
    }
    fixture(); // the other benchmarks' endpoint again
    setEndpointSource([url = fixture().server.url(QStringLiteral("/"))] {
        return ServiceEndpoint{url, QByteArray("bench-secret")};
    });
}
BENCHMARK(shutdownWithStalledRequests)
    ->Name("exit/shutdown_with_8_stalled")
    ->Iterations(20)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// Building, signing and serializing the envelope of one body.
void signEnvelope(benchmark::State &state)
{
    // The body is built once, but each iteration takes a new nonce and timestamp, and their cost
    // is included.
    const QString body = requestBody();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            buildEnvelope(body, makeNonce(), makeTimestamp().toLongLong(), "bench-secret"));
}
BENCHMARK(signEnvelope)->Name("cycle/envelope_only");

// libcurl treats a return value smaller than the bytes it delivered as a write error and ends the
// transfer, so the full size is returned. Without a callback it would write the reply to standard
// output.
size_t discard(char *, size_t size, size_t count, void *bytes)
{
    *static_cast<size_t *>(bytes) += size * count;
    return size * count;
}

void bareCurlPost(benchmark::State &state)
{
    const QByteArray url = fixture().server.url(QStringLiteral("/proxy/getChargeLog")).toUtf8();
    const QByteArray envelope =
        buildEnvelope(requestBody(), makeNonce(), makeTimestamp().toLongLong(), "bench-secret");
    // One handle is used for all iterations, since libcurl keeps the open connection with the
    // handle. The envelope is signed once, so the loop times only the transfer.
    CURL *curl = curl_easy_init();
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    // libcurl keeps this pointer and does not copy the bytes, so envelope must live until the last
    // transfer is over. The explicit size below spares it from measuring the text.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, envelope.constData());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, long(envelope.size()));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &discard);
    size_t received = 0;
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &received);
    for (auto _ : state)
        curl_easy_perform(curl);
    benchmark::DoNotOptimize(received);
    curl_easy_cleanup(curl);
}
BENCHMARK(bareCurlPost)->Name("cycle/bare_libcurl_post")->UseRealTime();

// The reference for the cycle: what the client does for a request with none of its threads,
// on a libcurl handle set up once: build the body, sign it, post it, parse the reply.
void curlSignParseLoop(benchmark::State &state)
{
    const QString base = fixture().server.url(QStringLiteral("/"));
    const QByteArray url = (base + QStringLiteral("proxy/getChargeLog")).toUtf8();
    const QByteArray referer = "Referer: " + url;
    const QByteArray agent = QByteArray("User-Agent: ") + kDefaultUserAgent;
    CURL *curl = curl_easy_init();
    curl_slist *headers = nullptr;
    for (const char *line :
         {"Accept: */*", referer.constData(), "Accept-Language: zh-cn",
          "Content-Type: application/x-www-form-urlencoded", agent.constData(), "Expect:"})
        headers = curl_slist_append(headers, line);
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, 30000L);
    curl_easy_setopt(
        curl, CURLOPT_WRITEFUNCTION, +[](char *data, size_t size, size_t count, void *body) {
            static_cast<QByteArray *>(body)->append(data, qsizetype(size * count));
            return size * count;
        });
    QByteArray reply;
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply);
    for (auto _ : state) {
        const QByteArray envelope =
            buildEnvelope(requestBody(), makeNonce(), makeTimestamp().toLongLong(), "bench-secret");
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(envelope.size()));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, envelope.constData());
        reply.clear();
        curl_easy_perform(curl);
        JsonDocument document;
        document.parse(reply, true);
        benchmark::DoNotOptimize(document.countOf("data"));
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
}
BENCHMARK(curlSignParseLoop)->Name("cycle/libcurl_loop_sign_parse")->UseRealTime();

void webAccessPost(benchmark::State &state)
{
    const QString url = fixture().server.url(QStringLiteral("/proxy/getChargeLog"));
    WebAccessOptions options;
    options.method = 1;
    options.postBytes =
        buildEnvelope(requestBody(), makeNonce(), makeTimestamp().toLongLong(), "bench-secret");
    options.reuseConnection = state.range(0) != 0;
    if (state.range(1) == 0)
        options.cookies = QString(); // own cookies: the shared store is not attached
    for (auto _ : state)
        benchmark::DoNotOptimize(webAccess(url, options));
}
// The first pair has both switches on and each of the others turns one off, so a difference from
// the first pair comes from that switch alone.
BENCHMARK(webAccessPost)
    ->Name("connection/webAccess")
    ->ArgNames({"keepAlive", "sharedCookies"})
    ->Args({1, 1})
    ->Args({0, 1})
    ->Args({1, 0})
    ->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    // The benchmarks process events and use QNetworkAccessManager, which need an application
    // object; it must exist before they run.
    QCoreApplication app(argc, argv);
    return bench::runBenchmarks(argc, argv);
}
