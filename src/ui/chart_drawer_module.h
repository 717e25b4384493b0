#pragma once
// What the chart drawing module (liborvandel_charts.so, Qt Charts inside) offers the program: one
// C entry point, looked up when the first chart is shown, so that Qt Charts and the OpenGL
// libraries it pulls in are not mapped and relocated at every start-up, before the login page.
// The module uses Qt alone: the program resolves the theme's colours and fonts for it.
#include "ui/chart_view.h"

#include <QColor>
#include <QFont>
#include <QList>

class QWidget;

// A chart's look in the theme's terms, resolved.
struct ChartLook
{
    QFont font;                  // axis labels, legend, bar labels
    QColor axisText;             // axis labels
    QColor axisLine;             // the axes themselves
    QColor gridLine;             // the value grid
    QColor legendText;           // legend and bar labels
    QList<QColor> seriesColours; // one per series of the content
};

extern "C" {

// A new chart view (not yet shown, without a parent) of content in look. Name bars come in the
// order they are drawn, bottom up.
QWidget *orvandelDrawChart(const ChartContent *content, const ChartLook *look);
}

inline constexpr char kChartDrawerEntry[] = "orvandelDrawChart";
