#include "ui/chart_view.h"

#include "toolkit/element.h"
#include "toolkit/element_layout.h"
#include "toolkit/theme.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCursor>
#include <QGraphicsLayout>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QLegendMarker>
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

// The text of point i: its label, then each series' value (named when there are several).
QString pointText(const ChartContent &content, int i)
{
    QString text = content.labels.value(i);
    for (const ChartSeries &series : content.series) {
        text += QLatin1Char(' ');
        if (content.series.size() > 1)
            text += series.name + QLatin1Char(' ');
        text += valueText(series.values.value(i), content.decimals);
    }
    return text;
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

void styleAxis(QAbstractAxis *axis)
{
    axis->setLabelsFont(themeFont(u"ID_FONT_1"_s));
    axis->setLabelsColor(themeColor(u"textMuted"_s));
    axis->setLinePen(QPen(themeColor(u"border"_s), 1));
    axis->setGridLinePen(QPen(themeColor(u"borderLight"_s), 1));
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
QValueAxis *valueAxis(const ChartContent &content)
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
    styleAxis(axis);
    return axis;
}

// Days along the bottom: a label every few days (every day would not fit), the points at 0..n-1.
QCategoryAxis *dayAxis(const ChartContent &content)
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
    styleAxis(axis);
    axis->setGridLineVisible(false);
    return axis;
}

// Days along the bottom, values up the left.
void attachDayAxes(QChart *chart, QAbstractSeries *series, const ChartContent &content)
{
    QAbstractAxis *x = dayAxis(content);
    chart->addAxis(x, Qt::AlignBottom);
    series->attachAxis(x);
    QAbstractAxis *y = valueAxis(content);
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(y);
}

QChart *newChart()
{
    auto *chart = new QChart;
    chart->setBackgroundVisible(false);
    chart->setPlotAreaBackgroundVisible(false);
    chart->setMargins(QMargins(0, 0, 18, 0)); // room for the last day's label
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->setFont(themeFont(u"ID_FONT_1"_s));
    chart->legend()->setLabelColor(themeColor(u"textSecondary"_s));
    chart->legend()->setAlignment(Qt::AlignTop);
    chart->legend()->setVisible(false);
    return chart;
}

void addDayLine(QChart *chart, const ChartContent &content)
{
    const ChartSeries &data = content.series.first();
    auto *series = new QLineSeries;
    for (int i = 0; i < data.values.size(); ++i)
        series->append(i, data.values[i]);
    const QColor colour = themeColor(data.colour);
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
    attachDayAxes(chart, series, content);
}

void addBars(QChart *chart, const ChartContent &content)
{
    const bool byName = content.kind == ChartContent::NameBars;
    QAbstractBarSeries *series =
        byName ? static_cast<QAbstractBarSeries *>(new QHorizontalBarSeries) : new QBarSeries;
    series->setBarWidth(byName ? 0.6 : 0.8);
    for (const ChartSeries &data : content.series) {
        auto *set = new QBarSet(data.name);
        for (double v : data.values)
            set->append(v);
        const QColor colour = themeColor(data.colour);
        set->setColor(colour);
        set->setBorderColor(colour);
        set->setLabelColor(themeColor(u"textSecondary"_s));
        set->setLabelFont(themeFont(u"ID_FONT_1"_s));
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
        styleAxis(names);
        names->setGridLineVisible(false);
        chart->addAxis(names, Qt::AlignLeft);
        series->attachAxis(names);
        QAbstractAxis *counts = valueAxis(content);
        chart->addAxis(counts, Qt::AlignBottom);
        series->attachAxis(counts);
        series->setLabelsVisible(true);
        series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
        return;
    }
    attachDayAxes(chart, series, content);
}

// What host showed before goes; the new content fills it.
void replaceContent(QWidget *host, QWidget *content)
{
    for (QWidget *child : childElements(host))
        destroyElement(child);
    setLayoutWidth(content, u"fill"_s);
    setLayoutHeight(content, u"fill"_s);
    addChildElement(host, content);
    content->show();
}

} // namespace

QString chartDescription(const ChartContent &content)
{
    QStringList points;
    for (int i = 0; i < content.labels.size(); ++i)
        points.append(pointText(content, i));
    return points.join(u"; "_s);
}

void showChart(QWidget *host, const ChartContent &content)
{
    if (!isLive(host) || content.series.isEmpty())
        return;
    ChartContent shown = content;
    if (shown.kind == ChartContent::NameBars) {
        // Horizontal bars run bottom up: the first name goes on top.
        std::reverse(shown.labels.begin(), shown.labels.end());
        for (ChartSeries &series : shown.series)
            std::reverse(series.values.begin(), series.values.end());
    }
    QChart *chart = newChart();
    if (shown.kind == ChartContent::DayLine)
        addDayLine(chart, shown);
    else
        addBars(chart, shown);
    auto *view = new QChartView(chart);
    view->setRenderHint(QPainter::Antialiasing);
    view->setFrameShape(QFrame::NoFrame);
    view->setStyleSheet(u"background: transparent;"_s);
    view->setAccessibleName(content.title);
    view->setAccessibleDescription(chartDescription(content));
    replaceContent(host, view);
}

void showChartText(QWidget *host, const QString &title, const QString &text)
{
    if (!isLive(host))
        return;
    auto *label = new QLabel(text);
    label->setProperty("styleClass", u"chartEmpty"_s);
    label->setAlignment(Qt::AlignCenter);
    label->setAccessibleName(title);
    label->setAccessibleDescription(text);
    replaceContent(host, label);
}
