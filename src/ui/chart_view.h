#pragma once
// A chart drawn with Qt Charts in the theme's colours and fonts: a line over
// days, bars over days, or bars per name. It is an accessible element named by its title whose
// description lists its points, and a point shows its exact value when the pointer rests on it.
#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

struct ChartSeries
{
    QString name;   // shown in the legend and the hover text when the chart has several
    QString colour; // a theme colour name
    QList<double> values;
};

struct ChartContent
{
    enum Kind { DayLine, DayBars, NameBars };
    Kind kind = DayLine;
    QString title;
    QStringList labels; // one per point: "MM-dd" for days, the name for NameBars
    QList<ChartSeries> series;
    int decimals = 2; // 0 for counts
};

// Replaces what host shows with the chart; nothing when host is gone.
void showChart(QWidget *host, const ChartContent &content);
// Replaces what host shows with a line of text in the chart's place (the empty state), named
// by the chart's title for assistive tools.
void showChartText(QWidget *host, const QString &title, const QString &text);

// "MM-dd 1178.60; MM-dd 1180.00" (one series) or "MM-dd 支出 12.00 收入 0.00; ..." (several).
QString chartDescription(const ChartContent &content);
