// A click on "交易记录" in the back-office menu until its rows are on screen, side by side with a
// plain Qt page built from the same reply (a QLabel header, a QTableWidget and QPushButton paging)
// in the same window; both fed by a local canned reply and by the stand-in service. And the
// memory over many switches between two list pages.
//
// Each iteration leaves for another page first (not timed), then clicks and waits until the new
// page's rows are filled and painted by the window's own paint, what the user sees (not a render
// of the whole window into an image, which would count our menu that the reference window lacks).
// The revisit variant pauses as a user does between leaving and returning: the program's idle work
// (deleting the page left, building the next visit's page ahead) is done before the click. The
// figures are medians and the 10th and 90th percentiles of the iterations (milliseconds).
// BM_FirstVisitBesideReference takes a first visit and the plain page's in turn, with their ratio.
#include "app/startup.h"
#include "common/bench_common.h"
#include "common/bench_main.h"
#include "loopback_http_server.h"
#include "net/request_dispatcher.h"
#include "platform/heap_reuse.h"
#include "service_harness.h"
#include "shell/layers.h"
#include "shell/routes.h"
#include "shell/session_body.h"
#include "shell/settings.h"
#include "toolkit/element.h"
#include "toolkit/idle_work.h"
#include "toolkit/list_box.h"
#include "toolkit/names.h"
#include "json/json_document.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>
#include <functional>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

const QStringList kKeys = {"id", "createdTime", "lastPrice", "price", "backPrice", "remarks"};

// The stand-in, the canned server and a logged-in client on the back-office frame.
struct Fixture
{
    servicetest::ServiceUnderTest service;
    LoopbackHttpServer canned{[reply = bench::chargeLogReply()](const RecordedRequest &) {
        CannedReply r;
        r.body = reply;
        return r;
    }};
    QTemporaryDir dir;
    QString serviceUrl;
    bool ready = false;

    Fixture()
    {
        if (!service.start()) {
            qWarning("service: %s", qPrintable(service.error()));
            return;
        }
        serviceUrl = QStringLiteral("http://127.0.0.1:%1/").arg(service.port());
        qputenv("ORVANDEL_BASE_URL", serviceUrl.toUtf8());
        qputenv("ORVANDEL_SECRET", service.secret());
        qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
        servicetest::ServiceClient agent(service);
        if (!agent.logIn(service.demoUser(), service.demoPassword()) ||
            !openMainWindow(QApplication::arguments(), false))
            return;
        mainWindow()->resize(1280, 800);
        if (!QTest::qWaitForWindowExposed(mainWindow()))
            return;
        session().user = agent.user;
        session().token = agent.token;
        session().power = agent.power;
        navigate(QStringLiteral("main"), QStringLiteral("back"));
        ready = QTest::qWaitFor([] { return !isLoading(); });
    }

    // Where the client's requests go: the canned server or the stand-in (same secret).
    void feedFrom(bool stand_in)
    {
        GlobalSettings s = settings();
        s.baseUrl = stand_in ? serviceUrl : canned.url(QStringLiteral("/"));
        overrideSettings(s);
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

QAbstractButton *menuEntry(const QString &caption)
{
    for (QWidget *entry : childElements(elementByName(QStringLiteral("@back:menuPart"))))
        if (elementText(entry) == caption)
            return qobject_cast<QAbstractButton *>(entry);
    return nullptr;
}

// Runs the event loop until done() holds (false after 60 s: ample also under an instruction
// counter such as callgrind).
template <typename Done> bool waitFor(Done done)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > 60000)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        // What the program's event loop does between events: deletions called for by handlers
        // (a loop run from outside exec() leaves them otherwise).
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

// The screen's part: pending layout and deletions, then the whole window painted. A few turns
// of the event loop that never wait (so no idle moment): what the window's own paint has queued
// behind it (the page left before the one shown goes) is done, as before a user's next click.
void paintWindow(QWidget *window, QImage &target)
{
    for (int turn = 0; turn < 3; ++turn) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QPainter p(&target);
    window->render(&p);
}

// Notes the first paint, in the window, of the rows of a list once it has them: what the user
// sees, painted by the window's own paint rather than a render of the whole window into an image.
class RowsPaintWatch : public QObject
{
  public:
    // list: the list's view (its rows are painted inside it, or it is itself a row's parent);
    // filled: whether the rows are in.
    RowsPaintWatch(std::function<QWidget *()> list, std::function<bool()> filled)
        : list_(std::move(list)), filled_(std::move(filled))
    {
        qApp->installEventFilter(this);
    }
    ~RowsPaintWatch() override { qApp->removeEventFilter(this); }
    bool painted() const { return painted_; }

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (painted_ || event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        QWidget *list = list_();
        auto *w = static_cast<QWidget *>(watched);
        if (list && list->isAncestorOf(w) && filled_())
            painted_ = true;
        return false;
    }

  private:
    std::function<QWidget *()> list_;
    std::function<bool()> filled_;
    bool painted_ = false;
};

int rowsOf(const char *name)
{
    auto *list = qobject_cast<ListBoxElement *>(elementByName(QString::fromUtf8(name)));
    return list ? list->rowCount() : 0;
}

void reportTimes(benchmark::State &state, std::vector<double> &ms)
{
    if (ms.empty())
        return;
    std::sort(ms.begin(), ms.end());
    auto at = [&](double q) { return ms[std::min(ms.size() - 1, size_t(q * ms.size()))]; };
    state.counters["median_ms"] = at(0.5);
    state.counters["p10_ms"] = at(0.1);
    state.counters["p90_ms"] = at(0.9);
}

// Clicks a menu entry and waits until that page's list has its rows (at least minRows) and
// no request is under way.
bool openByMenu(const QString &caption, const char *list, int minRows = 1)
{
    QAbstractButton *entry = menuEntry(caption);
    if (!entry)
        return false;
    QTest::mouseClick(entry, Qt::LeftButton);
    return waitFor([list, minRows] {
        return elementByName(QString::fromUtf8(list)) && rowsOf(list) >= minRows && !isLoading();
    });
}

// The timed part: the click on "交易记录" until its rows are painted in the window, in
// milliseconds (negative when they do not come). A function of its own, so that an instruction
// counter can count it alone (valgrind --tool=callgrind --toggle-collect='*timedClickToRows*').
[[gnu::noinline]] double timedClickToRows()
{
    QElapsedTimer t;
    t.start();
    const char *list = "@chargeSlist:list";
    RowsPaintWatch watch(
        [list] {
            auto *box = qobject_cast<ListBoxElement *>(elementByName(QString::fromUtf8(list)));
            return box ? box->viewport() : nullptr;
        },
        [list] { return rowsOf(list) > 0; });
    if (!openByMenu(QStringLiteral("交易记录"), list) ||
        !waitFor([&watch] { return watch.painted(); }))
        return -1;
    return t.nsecsElapsed() / 1e6;
}

// Before a visit of "交易记录": another page opened, with a pause (a user reading that page, the
// program's idle work done) or without. Null, or what did not come.
const char *leaveForOtherPage(bool pause, QWidget *window, QImage &target)
{
    if (!openByMenu(QStringLiteral("购卡记录"), "@cardSlistRecord:list", 0))
        return "the other page did not open";
    if (pause && !runUntilIdleWorkDone(60000))
        return "the idle work did not end";
    paintWindow(window, target);
    return nullptr;
}

// The logged-in client fed by the stand-in or by the canned server; null, the benchmark skipped,
// when there is none.
Fixture *feedingFixture(benchmark::State &state, bool standIn)
{
    Fixture &f = fixture();
    if (!f.ready) {
        state.SkipWithError("no logged-in client");
        return nullptr;
    }
    f.feedFrom(standIn);
    return &f;
}

// The benchmark's visits: leave, untimed (an error text skips the rest), then the visit, which
// times itself (negative: it failed, noVisit says how); the times are reported.
void timeVisits(benchmark::State &state, const std::function<const char *()> &leave,
                const std::function<double()> &visit, const char *noVisit)
{
    std::vector<double> ms;
    for (auto _ : state) {
        state.PauseTiming();
        if (const char *error = leave()) {
            state.SkipWithError(error);
            break;
        }
        state.ResumeTiming();
        const double took = visit();
        if (took < 0) {
            state.SkipWithError(noVisit);
            break;
        }
        ms.push_back(took);
    }
    reportTimes(state, ms);
}

// The click on "交易记录" after another page was opened: with a pause or without.
void clickToRows(benchmark::State &state, bool pause)
{
    Fixture *f = feedingFixture(state, state.range(0) == 1);
    if (!f)
        return;
    QWidget *window = mainWindow();
    QImage target(window->size(), QImage::Format_ARGB32_Premultiplied);
    timeVisits(
        state, [&] { return leaveForOtherPage(pause, window, target); }, timedClickToRows,
        "the transaction log did not fill");
    state.SetLabel(state.range(0) == 1 ? "stand-in" : "canned");
}

void BM_ClickToRows(benchmark::State &state)
{
    clickToRows(state, false);
}

void BM_RevisitClickToRows(benchmark::State &state)
{
    clickToRows(state, true);
}

// The timed part of the home page: the click on "主页" until its figures have come and the
// balance is painted in the window (whatever the page asks for after them does not count).
[[gnu::noinline]] double timedClickToFigures()
{
    QElapsedTimer t;
    t.start();
    const QString balance = QStringLiteral("@homeDev:balance");
    RowsPaintWatch watch([balance] { return elementByName(balance); },
                         [balance] { return elementByName(balance) && !isLoading(); });
    QAbstractButton *entry = menuEntry(QStringLiteral("主页"));
    if (!entry)
        return -1;
    QTest::mouseClick(entry, Qt::LeftButton);
    if (!waitFor([&watch] { return watch.painted(); }))
        return -1;
    return t.nsecsElapsed() / 1e6;
}

// The click on "主页" after another page was opened, fed by the stand-in (the figures are its
// own action's reply).
void BM_HomeClickToFigures(benchmark::State &state)
{
    Fixture *f = feedingFixture(state, true);
    if (!f)
        return;
    QWidget *window = mainWindow();
    QImage target(window->size(), QImage::Format_ARGB32_Premultiplied);
    timeVisits(
        state,
        [&]() -> const char * {
            if (!openByMenu(QStringLiteral("交易记录"), "@chargeSlist:list") ||
                !runUntilIdleWorkDone(60000))
                return "the other page did not open";
            paintWindow(window, target);
            return nullptr;
        },
        timedClickToFigures, "the figures did not come");
    state.SetLabel("stand-in");
}

// The plain Qt page: header, table and paging built on the click, the same request sent through
// the same network engine, the reply's rows put into the table.
class ReferencePage
{
  public:
    explicit ReferencePage(QWidget *host) : host_(host) {}

    void open(std::function<void()> filled)
    {
        delete page_;
        page_ = new QWidget(host_);
        auto *column = new QVBoxLayout(page_);
        column->addWidget(new QLabel(QStringLiteral("交易记录"), page_));
        auto *table = new QTableWidget(page_);
        table->setColumnCount(int(kKeys.size()));
        table->setHorizontalHeaderLabels(
            {"编号", "交易时间", "交易前余额", "交易金额", "交易后余额", "备注"});
        table->verticalHeader()->setDefaultSectionSize(40);
        table->verticalHeader()->hide();
        column->addWidget(table, 1);
        auto *bar = new QHBoxLayout;
        bar->addWidget(new QPushButton(QStringLiteral("<"), page_));
        for (int i = 1; i <= 7; ++i)
            bar->addWidget(new QPushButton(QString::number(i), page_));
        bar->addWidget(new QPushButton(QStringLiteral(">"), page_));
        auto *count = new QLabel(page_);
        bar->addWidget(count);
        column->addLayout(bar);
        page_->setGeometry(host_->rect());
        page_->show();

        JsonDocument body = newSessionBody();
        body.setInt(QStringLiteral("curr"), 1);
        body.setInt(QStringLiteral("limit"), 10);
        QPointer<QTableWidget> shown(table);
        sendRequest(QStringLiteral("getChargeLog"), body.toJson(),
                    [shown, count, filled](const ServiceReply &answer) {
                        if (!shown)
                            return;
                        JsonDocument reply;
                        reply.parse(answer.body, true);
                        const int n = reply.countOf(QStringLiteral("data"));
                        shown->setRowCount(n);
                        for (int i = 0; i < n; ++i) {
                            const QString row = QStringLiteral("data[%1].").arg(i);
                            for (int c = 0; c < kKeys.size(); ++c)
                                shown->setItem(i, c,
                                               new QTableWidgetItem(reply.getText(row + kKeys[c])));
                        }
                        count->setText(reply.getText(QStringLiteral("count")));
                        filled();
                    });
    }
    void close()
    {
        delete page_;
        page_ = nullptr;
    }

  private:
    QWidget *host_;
    QPointer<QWidget> page_;
};

// The reference's timed part, as timedClickToRows is ours.
[[gnu::noinline]] double timedReferenceClick(QPushButton *button, QWidget *host, const bool &filled)
{
    QElapsedTimer t;
    t.start();
    RowsPaintWatch watch([host] { return host->findChild<QTableWidget *>(); },
                         [&filled] { return filled; });
    QTest::mouseClick(button, Qt::LeftButton);
    if (!waitFor([&watch] { return watch.painted(); }))
        return -1;
    return t.nsecsElapsed() / 1e6;
}

// A window of the same size as the program's with a button to click and the plain page's host,
// apart from the program's own window.
class ReferenceWindow
{
  public:
    ReferenceWindow() : page_(nullptr)
    {
        window_.resize(1280, 800);
        button_ = new QPushButton(QStringLiteral("交易记录"), &window_);
        button_->setGeometry(0, 0, 200, 40);
        host_ = new QWidget(&window_);
        host_->setGeometry(200, 0, 1080, 800);
        page_ = ReferencePage(host_);
        QObject::connect(button_, &QPushButton::clicked,
                         [this] { page_.open([this] { filled_ = true; }); });
        window_.show();
        shown_ = QTest::qWaitForWindowExposed(&window_);
        target_ = QImage(window_.size(), QImage::Format_ARGB32_Premultiplied);
    }
    // False, the benchmark skipped, when the window could not be shown.
    bool shownFor(benchmark::State &state) const
    {
        if (!shown_)
            state.SkipWithError("the window was not shown");
        return shown_;
    }

    // Before a visit: the page left, as the program leaves for another page.
    void leave()
    {
        page_.close();
        paintWindow(&window_, target_);
        filled_ = false;
    }
    // The click until the page's rows are painted (milliseconds; negative when they do not come).
    double click() { return timedReferenceClick(button_, host_, filled_); }

  private:
    QWidget window_;
    QPushButton *button_ = nullptr;
    QWidget *host_ = nullptr;
    ReferencePage page_;
    QImage target_;
    bool filled_ = false;
    bool shown_ = false;
};

void BM_ReferenceClickToRows(benchmark::State &state)
{
    if (!feedingFixture(state, state.range(0) == 1))
        return;
    ReferenceWindow reference;
    if (!reference.shownFor(state))
        return;
    timeVisits(
        state,
        [&]() -> const char * {
            reference.leave();
            return nullptr;
        },
        [&] { return reference.click(); }, "no reply");
    state.SetLabel(state.range(0) == 1 ? "stand-in" : "canned");
}

// The program's first visit and the plain page's, in turn, one of each per iteration (a change
// in the machine's load falls on both alike): their medians and the program's share.
void BM_FirstVisitBesideReference(benchmark::State &state)
{
    if (!feedingFixture(state, state.range(0) == 1))
        return;
    ReferenceWindow reference;
    if (!reference.shownFor(state))
        return;
    QWidget *window = mainWindow();
    QImage target(window->size(), QImage::Format_ARGB32_Premultiplied);
    std::vector<double> ours, plain;
    for (auto _ : state) {
        if (const char *error = leaveForOtherPage(false, window, target)) {
            state.SkipWithError(error);
            break;
        }
        const double took = timedClickToRows();
        reference.leave();
        const double referenceTook = reference.click();
        if (took < 0 || referenceTook < 0) {
            state.SkipWithError("a page did not fill");
            break;
        }
        ours.push_back(took);
        plain.push_back(referenceTook);
    }
    if (ours.empty())
        return;
    std::sort(ours.begin(), ours.end());
    std::sort(plain.begin(), plain.end());
    const double o = ours[ours.size() / 2], r = plain[plain.size() / 2];
    state.counters["ours_ms"] = o;
    state.counters["reference_ms"] = r;
    state.counters["ratio"] = r > 0 ? o / r : 0;
    state.SetLabel(state.range(0) == 1 ? "stand-in" : "canned");
}

// Switches between two list pages (canned replies): the resident memory after a warm-up and at
// the end, per switch.
// With a pause after each switch the program's idle work runs: the page left is deleted and built
// again ahead of its next visit.
void switchMemory(benchmark::State &state, bool pause)
{
    Fixture *f = feedingFixture(state, false);
    if (!f)
        return;
    // The canned server runs in this process: its record of the requests is no page's memory.
    f->canned.setRecording(false);
    const int warmUp = 200, switches = int(state.range(0));
    for (auto _ : state) {
        auto one = [pause](int i) {
            const bool opened =
                i % 2 ? openByMenu(QStringLiteral("购卡记录"), "@cardSlistRecord:list", 0)
                      : openByMenu(QStringLiteral("交易记录"), "@chargeSlist:list");
            return opened && (!pause || runUntilIdleWorkDone(60000));
        };
        for (int i = 0; i < warmUp; ++i)
            one(i);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const long before = bench::residentKb(), heapBefore = bench::heapInUseKb();
        for (int i = 0; i < switches; ++i)
            if (!one(i)) {
                state.SkipWithError("a page did not fill");
                return;
            }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const long after = bench::residentKb(), heapAfter = bench::heapInUseKb();
        state.counters["rss_kb"] = double(after);
        state.counters["kb_per_switch"] = double(after - before) / switches;
        // The resident growth apart from the freed heap the allocator keeps for reuse (up to
        // 8 MB, see platform/heap_reuse.h): what the switches really hold on to.
        state.counters["heap_kb_per_switch"] = double(heapAfter - heapBefore) / switches;
        state.counters["heap_kept_free_kb"] = double(bench::heapKeptFreeKb());
        // Each connection the client opens costs the in-process canned server a thread.
        state.counters["canned_connections"] = double(f->canned.connectionsAccepted());
    }
}

void BM_SwitchMemory(benchmark::State &state)
{
    switchMemory(state, false);
}

void BM_RevisitSwitchMemory(benchmark::State &state)
{
    switchMemory(state, true);
}

BENCHMARK(BM_ClickToRows)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(25)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_RevisitClickToRows)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(25)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_ReferenceClickToRows)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(25)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_FirstVisitBesideReference)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(25)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_HomeClickToFigures)->Iterations(40)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SwitchMemory)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RevisitSwitchMemory)
    ->Arg(1000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    keepFreedHeapForReuse(); // as the program does
    QApplication app(argc, argv);
    bench::runBenchmarks(argc, argv);
    closeMainWindow();
    return 0;
}
