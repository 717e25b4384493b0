#include "pages/account/home_charts.h"

#include "pages/account/chart_figures.h"
#include "shell/views.h"
#include "toolkit/element.h"
#include "toolkit/names.h"
#include "ui/chart_view.h"
#include "ui/date_time_text.h"
#include "ui/number_text.h"
#include "ui/paged_read.h"
#include "ui/view_page.h"

#include <functional>

using namespace Qt::StringLiterals;

namespace {

const QString kEmpty = u"近30天暂无记录"_s;
const QString kFailed = u"统计数据读取失败,请稍后再试"_s;

constexpr int kPageSize = 50;
constexpr int kMaxPages = 20;

// Each drawing of the charts; replies of an earlier one are dropped.
int drawing = 0;

QString cutNote()
{
    return u"仅统计最近%1条记录"_s.arg(kPageSize * kMaxPages);
}

QStringList dayLabels(const QList<QDate> &days)
{
    QStringList labels;
    for (const QDate &day : days)
        labels.append(day.toString(u"MM-dd"_s));
    return labels;
}

bool anyWithin(const QList<BalanceMove> &moves, const QDateTime &start)
{
    for (const BalanceMove &move : moves)
        if (move.time >= start)
            return true;
    return false;
}

// An element of the charts' layout.
QWidget *part(const QString &name)
{
    return elementByName(u"@homeCharts:"_s + name);
}

void showNote(const QString &name, bool cut)
{
    setElementText(part(name), cut ? cutNote() : QString());
}

void drawBalanceAndFlow(const QList<QDate> &days, const QList<JsonDocument> &pages, bool cut)
{
    const QList<BalanceMove> moves =
        rowsOfPages<BalanceMove>(pages, [](const JsonDocument &reply, const QString &row) {
            return BalanceMove{.time = readMoment(reply.getText(row + u"createdTime"_s)),
                               .before = leadingDouble(reply.getText(row + u"lastPrice"_s)),
                               .change = leadingDouble(reply.getText(row + u"price"_s)),
                               .after = leadingDouble(reply.getText(row + u"backPrice"_s))};
        });
    QWidget *balanceHost = part(u"balanceChart"_s);
    QWidget *flowHost = part(u"flowChart"_s);
    showNote(u"balanceNote"_s, cut);
    showNote(u"flowNote"_s, cut);
    if (!anyWithin(moves, chartStart(days))) {
        showChartText(balanceHost, u"余额走势"_s, kEmpty);
        showChartText(flowHost, u"每日消费"_s, kEmpty);
        return;
    }
    const QStringList labels = dayLabels(days);
    showChart(balanceHost, {.kind = ChartContent::DayLine,
                            .title = u"余额走势"_s,
                            .labels = labels,
                            .series = {{.name = u"余额"_s,
                                        .colour = u"primary"_s,
                                        .values = dailyBalance(moves, days)}}});
    showChart(
        flowHost,
        {.kind = ChartContent::DayBars,
         .title = u"每日消费"_s,
         .labels = labels,
         .series = {
             {.name = u"支出"_s, .colour = u"danger"_s, .values = dailySpending(moves, days)},
             {.name = u"收入"_s, .colour = u"success"_s, .values = dailyIncome(moves, days)}}});
}

void drawSales(const QList<QDate> &days, const QList<JsonDocument> &pages, bool cut)
{
    const QList<KeyPurchase> purchases =
        rowsOfPages<KeyPurchase>(pages, [](const JsonDocument &reply, const QString &row) {
            return KeyPurchase{.time = readMoment(reply.getText(row + u"createdTime"_s)),
                               .software = reply.getText(row + u"appName"_s),
                               .count = qint64(leadingDouble(reply.getText(row + u"count"_s)))};
        });
    QWidget *host = part(u"salesChart"_s);
    showNote(u"salesNote"_s, cut);
    const QList<SoftwareSales> sales = salesBySoftware(purchases, days);
    if (sales.isEmpty()) {
        showChartText(host, u"软件销量"_s, kEmpty);
        return;
    }
    ChartContent content{.kind = ChartContent::NameBars, .title = u"软件销量"_s, .decimals = 0};
    ChartSeries counts{.name = {}, .colour = u"primary"_s, .values = {}};
    for (const SoftwareSales &s : sales) {
        content.labels.append(s.software);
        counts.values.append(double(s.count));
    }
    content.series = {counts};
    showChart(host, content);
}

} // namespace

void drawHomeCharts(ViewPage &page)
{
    QWidget *owner = page.element();
    QWidget *place = page.named(u"charts"_s);
    if (!owner || !place)
        return;
    // A fresh set of cards, each saying "正在统计…" until its rows are in.
    for (QWidget *child : childElements(place))
        destroyElement(child);
    Element cards;
    if (!loadViewSilently(place, cards, u"homeCharts.xml"_s))
        return;
    // Only the newest drawing, and only into the opening of the page it was started for.
    const int current = ++drawing;
    auto stillCurrent = [current, sameOpening = page.thisOpening()] {
        return current == drawing && sameOpening();
    };
    const QList<QDate> days = chartDays(QDate::currentDate());
    const QDateTime start = chartStart(days);

    // Both reads go back to the start of the days; what they show goes only where it is still
    // wanted.
    auto read = [owner, start,
                 stillCurrent](const QString &action, std::function<void(JsonDocument &)> keys,
                               std::function<void(const QList<JsonDocument> &, bool)> done,
                               std::function<void()> failed) {
        readPages(owner, {.action = action,
                          .keys = std::move(keys),
                          .pageSize = kPageSize,
                          .maxPages = kMaxPages,
                          .enough = reachesBefore(start, u"createdTime"_s),
                          .done =
                              [stillCurrent, done](const QList<JsonDocument> &pages, bool cut) {
                                  if (stillCurrent())
                                      done(pages, cut);
                              },
                          .failed =
                              [stillCurrent, failed] {
                                  if (stillCurrent())
                                      failed();
                              }});
    };
    read(
        u"getChargeLog"_s, nullptr,
        [days](const QList<JsonDocument> &pages, bool cut) {
            drawBalanceAndFlow(days, pages, cut);
        },
        [] {
            showChartText(part(u"balanceChart"_s), u"余额走势"_s, kFailed);
            showChartText(part(u"flowChart"_s), u"每日消费"_s, kFailed);
        });
    read(
        u"getAppCardAdd"_s, [](JsonDocument &body) { body.setInt64(u"appid"_s, 0); },
        [days](const QList<JsonDocument> &pages, bool cut) { drawSales(days, pages, cut); },
        [] { showChartText(part(u"salesChart"_s), u"软件销量"_s, kFailed); });
}
