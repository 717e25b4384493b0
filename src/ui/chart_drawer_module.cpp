// The chart drawing module: Qt Charts behind the one entry point of chart_drawer_module.h. Built
// as a library of its own (not part of the ui library) and opened by the chart view at the first
// chart shown; it uses Qt alone.
#include "ui/chart_drawer_module.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCursor>
#include <QGraphicsLayout>
#include <QHorizontalBarSeries>
#include <QLineSeries>
#include <QToolTip>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

QString valueText(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

void showHover(const ChartContent &content, const ChartSeries &series, int i)
{
    if (i < 0 || i >= content.labels.size())
        return;
    QString text = content.labels[i] + QLatin1Char(' ');
    if (!series.name.isEmpty())
        text += series.name + QLatin1Char(' ');
    QToolTip::showText(QCursor::pos(), text + valueText(series.values.value(i), content.decimals));
}

void styleAxis(QAbstractAxis *axis, const ChartLook &look)
{
    axis->setLabelsFont(look.font);
    axis->setLabelsColor(look.axisText);
    axis->setLinePen(QPen(look.axisLine, 1));
    axis->setGridLinePen(QPen(look.gridLine, 1));
    axis->setShadesVisible(false);
}

// A round step for about four intervals up to high (1, 2 or 5 times a power of ten; whole
// numbers for counts).
double niceStep(double high, int decimals)
{
    const double raw = std::max(high / 4.0, decimals == 0 ? 1.0 : 0.01);
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    for (double factor : {1.0, 2.0, 5.0, 10.0})
        if (factor * magnitude >= raw)
            return factor * magnitude;
    return 10.0 * magnitude;
}

// The value axis from 0 (or below, for negative values) to a round figure above the highest,
// ticks at round steps.
QValueAxis *valueAxis(const ChartContent &content, const ChartLook &look)
{
    double low = 0, high = 0;
    for (const ChartSeries &series : content.series)
        for (double v : series.values) {
            low = std::min(low, v);
            high = std::max(high, v);
        }
    const double step = niceStep(std::max(high - low, 1e-9), content.decimals);
    auto *axis = new QValueAxis;
    axis->setRange(std::floor(low / step) * step, std::max(step, std::ceil(high / step) * step));
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(0);
    axis->setTickInterval(step);
    axis->setLabelFormat(step >= 1 ? u"%.0f"_s : u"%.2f"_s);
    styleAxis(axis, look);
    return axis;
}

// Days along the bottom: a label every few days (every day would not fit), the points at 0..n-1.
QCategoryAxis *dayAxis(const ChartContent &content, const ChartLook &look)
{
    auto *axis = new QCategoryAxis;
    const int n = int(content.labels.size());
    axis->setRange(-0.5, n - 0.5);
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // Every fifth day back from today, appended in ascending order as the axis needs.
    QList<int> shown;
    for (int i = n - 1; i >= 0; i -= 5)
        shown.prepend(i);
    for (int i : shown)
        axis->append(content.labels[i], i);
    styleAxis(axis, look);
    axis->setGridLineVisible(false);
    return axis;
}

// Days along the bottom, values up the left.
void attachDayAxes(QChart *chart, QAbstractSeries *series, const ChartContent &content,
                   const ChartLook &look)
{
    QAbstractAxis *x = dayAxis(content, look);
    chart->addAxis(x, Qt::AlignBottom);
    series->attachAxis(x);
    QAbstractAxis *y = valueAxis(content, look);
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(y);
}

QChart *newChart(const ChartLook &look)
{
    auto *chart = new QChart;
    chart->setBackgroundVisible(false);
    chart->setPlotAreaBackgroundVisible(false);
    chart->setMargins(QMargins(0, 0, 18, 0)); // room for the last day's label
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->setFont(look.font);
    chart->legend()->setLabelColor(look.legendText);
    chart->legend()->setAlignment(Qt::AlignTop);
    chart->legend()->setVisible(false);
    return chart;
}

void addDayLine(QChart *chart, const ChartContent &content, const ChartLook &look)
{
    const ChartSeries &data = content.series.first();
    auto *series = new QLineSeries;
    for (int i = 0; i < data.values.size(); ++i)
        series->append(i, data.values[i]);
    const QColor colour = look.seriesColours.value(0);
    series->setPen(QPen(colour, 2));
    series->setPointsVisible(false); // 30 dots crowd the line; the hover names each day
    chart->addSeries(series);
    QObject::connect(series, &QLineSeries::hovered,
                     [content, data](const QPointF &point, bool state) {
                         if (state)
                             showHover(content, data, int(std::lround(point.x())));
                         else
                             QToolTip::hideText();
                     });
    attachDayAxes(chart, series, content, look);
}

void addBars(QChart *chart, const ChartContent &content, const ChartLook &look)
{
    const bool byName = content.kind == ChartContent::NameBars;
    QAbstractBarSeries *series =
        byName ? static_cast<QAbstractBarSeries *>(new QHorizontalBarSeries) : new QBarSeries;
    series->setBarWidth(byName ? 0.6 : 0.8);
    for (qsizetype s = 0; s < content.series.size(); ++s) {
        const ChartSeries &data = content.series[s];
        auto *set = new QBarSet(data.name);
        for (double v : data.values)
            set->append(v);
        const QColor colour = look.seriesColours.value(s);
        set->setColor(colour);
        set->setBorderColor(colour);
        set->setLabelColor(look.legendText);
        set->setLabelFont(look.font);
        series->append(set);
        QObject::connect(set, &QBarSet::hovered, [content, data](bool state, int index) {
            if (state)
                showHover(content, data, index);
            else
                QToolTip::hideText();
        });
    }
    chart->addSeries(series);
    chart->legend()->setVisible(content.series.size() > 1);
    if (byName) {
        // Names top down, the most bought first; the count at the end of each bar.
        auto *names = new QBarCategoryAxis;
        names->append(content.labels);
        styleAxis(names, look);
        names->setGridLineVisible(false);
        chart->addAxis(names, Qt::AlignLeft);
        series->attachAxis(names);
        QAbstractAxis *counts = valueAxis(content, look);
        chart->addAxis(counts, Qt::AlignBottom);
        series->attachAxis(counts);
        series->setLabelsVisible(true);
        series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
        return;
    }
    attachDayAxes(chart, series, content, look);
}

} // namespace

extern "C" __attribute__((visibility("default"))) QWidget *
orvandelDrawChart(const ChartContent *content, const ChartLook *look)
{
    QChart *chart = newChart(*look);
    if (content->kind == ChartContent::DayLine)
        addDayLine(chart, *content, *look);
    else
        addBars(chart, *content, *look);
    auto *view = new QChartView(chart);
    view->setRenderHint(QPainter::Antialiasing);
    view->setFrameShape(QFrame::NoFrame);
    view->setStyleSheet(u"background: transparent;"_s);
    return view;
}
