#include "ui/chart_view.h"

#include "platform/shared_library.h"
#include "toolkit/element.h"
#include "toolkit/element_layout.h"
#include "toolkit/program_module.h"
#include "toolkit/theme.h"
#include "ui/chart_drawer_module.h"

#include <QLabel>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Shown in a chart's place when the drawing module cannot be opened (the loader's reason goes to
// the log).
constexpr char kNoChartDrawer[] = "图表组件缺失或已损坏，请重新安装程序。";

using ChartDrawer = decltype(&::orvandelDrawChart);

// The module's entry point, the module opened at the first chart (on the UI thread); null when it
// cannot be opened.
ChartDrawer chartDrawer()
{
    static const ChartDrawer drawer = [] {
        SharedLibrary module(programModuleFile(u"liborvandel_charts.so"_s));
        ChartDrawer entry = nullptr;
        module.resolve(entry, kChartDrawerEntry);
        return module.usable("no chart can be drawn") ? entry : nullptr;
    }();
    return drawer;
}

ChartLook themeLook(const ChartContent &content)
{
    ChartLook look{
        .font = themeFont(u"ID_FONT_1"_s),
        .axisText = themeColor(u"textMuted"_s),
        .axisLine = themeColor(u"border"_s),
        .gridLine = themeColor(u"borderLight"_s),
        .legendText = themeColor(u"textSecondary"_s),
    };
    for (const ChartSeries &series : content.series)
        look.seriesColours.append(themeColor(series.colour));
    return look;
}

// The text of point i: its label, then each series' value (named when there are several).
QString pointText(const ChartContent &content, int i)
{
    QString text = content.labels.value(i);
    for (const ChartSeries &series : content.series) {
        text += QLatin1Char(' ');
        if (content.series.size() > 1)
            text += series.name + QLatin1Char(' ');
        text += QString::number(series.values.value(i), 'f', content.decimals);
    }
    return text;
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
    const ChartDrawer draw = chartDrawer();
    if (!draw) {
        showChartText(host, content.title, QString::fromUtf8(kNoChartDrawer));
        return;
    }
    ChartContent shown = content;
    if (shown.kind == ChartContent::NameBars) {
        // Horizontal bars run bottom up: the first name goes on top.
        std::reverse(shown.labels.begin(), shown.labels.end());
        for (ChartSeries &series : shown.series)
            std::reverse(series.values.begin(), series.values.end());
    }
    const ChartLook look = themeLook(shown);
    QWidget *view = draw(&shown, &look);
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
