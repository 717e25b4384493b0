// The shared list machinery on real widgets: list binding (header, action buttons, select-all,
// copy cells), the paging bar, choosers, the date-time picker, the adjust layers and the
// selected-row collector, each on a small fixture layout over the main window.
#include "app/startup.h"
#include "shell/layers.h"
#include "shell/settings.h"
#include "support/screenshot.h"
#include "support/style_counter.h"
#include "support/toast.h"
#include "support/widget_driver.h"
#include "toolkit/combo_box.h"
#include "toolkit/element.h"
#include "toolkit/element_layout.h"
#include "toolkit/elided_text.h"
#include "toolkit/events.h"
#include "toolkit/layout_loader.h"
#include "toolkit/list_box.h"
#include "toolkit/names.h"
#include "ui/adjust_layers.h"
#include "ui/adjust_rules.h"
#include "ui/anchored_layer.h"
#include "ui/combo_fill.h"
#include "ui/date_picker.h"
#include "ui/date_time_text.h"
#include "ui/list_binding.h"
#include "ui/paging_bar.h"
#include "ui/row_collector.h"
#include "json/json_document.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolTip>
#include <QWheelEvent>
#include <QtTest>

using namespace driver;

namespace {

// Three stacked parts in a card: a 44 px strip for the header, the list, and a 56 px strip that
// holds the paging bar. The card's "fill" width is only a default: openListPage sets another one
// for tests that need a narrow or wide list.
const char *const kListPage =
    R"(<layoutPanel nameTable="fx" style="pageHost" layout.width="fill" layout.height="fill" layout.padding="20,20,20,20">
  <layoutEleUI name="card" style="listCard" layout.width="fill" layout.height="fill">
    <layoutEleUI name="listTop" style="listTop" layout.width="fill" layout.height="44"/>
    <listBoxUI name="list" layout.width="fill" layout.height="fill"/>
    <layoutEleUI name="body" style="pagingHost" layout.width="fill" layout.height="56"/>
  </layoutEleUI>
</layoutPanel>)";

// Check box, id, name (copy cell 2), a weighted column and two action buttons; last column 80.
const char *const kTemplate = R"(<listItemTemplate>
  <layoutEleUI layout.horizon="true" layout.width="fill" layout.height="fill">
    <layoutEleUI name="复选" layout.width="48" layout.height="fill" layout.alignH="center" layout.alignV="center">
      <buttonUI id="1" style="checkMark" layout.width="16" layout.height="16"/>
    </layoutEleUI>
    <layoutEleUI name="编号" layout.width="80" layout.height="fill" layout.alignV="center" layout.padding="0,5,0,5">
      <shapeText bind="id" style="cellText" layout.width="fill" layout.height="fill"/>
    </layoutEleUI>
    <layoutEleUI name="账号" layout.width="160" layout.height="fill" layout.alignV="center" layout.padding="0,5,0,5">
      <buttonUI id="2" bind="userName" style="copyCell" layout.width="fill" layout.height="fill"/>
    </layoutEleUI>
    <layoutEleUI name="令牌" layout.width=":1" layout.height="fill" layout.alignV="center" layout.padding="0,5,0,5">
      <shapeText bind="token" style="cellText" layout.width="fill" layout.height="fill"/>
    </layoutEleUI>
    <layoutEleUI name="操作" layout.width="80" layout.height="fill" layout.horizon="true" layout.alignV="center" layout.padding="0,5,0,5">
      <buttonUI id="101" bind="edit" style="rowAction" layout.width="auto" layout.height="24"/>
      <buttonUI id="102" bind="dele" style="rowAction" layout.width="auto" layout.height="24"/>
    </layoutEleUI>
  </layoutEleUI>
</listItemTemplate>)";

// Columns 1048 px wide at their least: the weighted one keeps 200; last column weighted.
const char *const kWideTemplate = R"(<listItemTemplate>
  <layoutEleUI layout.horizon="true" layout.width="fill" layout.height="fill">
    <layoutEleUI name="复选" layout.width="48" layout.height="fill" layout.alignH="center" layout.alignV="center">
      <buttonUI id="1" style="checkMark" layout.width="16" layout.height="16"/>
    </layoutEleUI>
    <layoutEleUI name="编号" layout.width="80" layout.height="fill" layout.alignV="center" layout.padding="0,5,0,5">
      <shapeText bind="id" style="cellText" layout.width="fill" layout.height="fill"/>
    </layoutEleUI>
    <layoutEleUI name="账号" layout.width="160" layout.height="fill" layout.alignV="center" layout.padding="0,5,0,5">
      <buttonUI id="2" bind="userName" style="copyCell" layout.width="fill" layout.height="fill"/>
    </layoutEleUI>
    <layoutEleUI name="令牌" layout.width=":1" minWidth="200" layout.height="fill" layout.alignV="center" layout.padding="0,5,0,5">
      <shapeText bind="token" style="cellText" layout.width="fill" layout.height="fill"/>
    </layoutEleUI>
    <layoutEleUI name="应用" layout.width="240" layout.height="fill" layout.alignV="center" layout.padding="0,5,0,5">
      <shapeText bind="appId" style="cellText" layout.width="fill" layout.height="fill"/>
    </layoutEleUI>
    <layoutEleUI name="操作" layout.width="120" layout.height="fill" layout.horizon="true" layout.alignV="center" layout.padding="0,5,0,5">
      <buttonUI id="101" bind="edit" style="rowAction" layout.width="auto" layout.height="24"/>
    </layoutEleUI>
    <layoutEleUI name="用户" layout.width=":1" minWidth="200" layout.height="fill" layout.alignV="center" layout.padding="0,5,0,5">
      <shapeText bind="user" style="cellText" layout.width="fill" layout.height="fill"/>
    </layoutEleUI>
  </layoutEleUI>
</listItemTemplate>)";

// Preferred widths 48 + 80 + 200 + 160 + 120 + 100 = 708; the account and the token (text
// columns) give up width down to 60 and 80, so that the least is 48 + 80 + 60 + 160 + 80 + 100 =
// 528; the row buttons' column is pinned.
const char *const kFitTemplate = R"(<listItemTemplate>
  <layoutEleUI layout.horizon="true" layout.width="fill" layout.height="fill">
    <layoutEleUI name="复选" layout.width="48" layout.height="fill" layout.alignH="center" layout.alignV="center">
      <buttonUI id="1" style="checkMark" layout.width="16" layout.height="16"/>
    </layoutEleUI>
    <layoutEleUI name="编号" layout.width="80" layout.height="fill" layout.alignV="center" layout.padding="0,5,0,5">
      <shapeText bind="id" style="cellText" layout.width="fill" layout.height="fill"/>
    </layoutEleUI>
    <layoutEleUI name="账号" minWidth="60" layout.width="200" layout.height="fill" layout.alignV="center" layout.padding="0,5,0,5">
      <buttonUI id="2" bind="userName" style="copyCell" layout.width="fill" layout.height="fill"/>
    </layoutEleUI>
    <layoutEleUI name="时间" layout.width="160" layout.height="fill" layout.alignV="center" layout.padding="0,5,0,5">
      <shapeText bind="user" style="cellText" layout.width="fill" layout.height="fill"/>
    </layoutEleUI>
    <layoutEleUI name="令牌" minWidth="80" layout.width="120" layout.height="fill" layout.alignV="center" layout.padding="0,5,0,5">
      <shapeText bind="token" style="cellText" layout.width="fill" layout.height="fill"/>
    </layoutEleUI>
    <layoutEleUI name="操作" pinned="true" layout.width="100" layout.height="fill" layout.horizon="true" layout.alignV="center" layout.padding="0,5,0,5">
      <buttonUI id="101" bind="edit" style="rowAction" layout.width="auto" layout.height="24"/>
    </layoutEleUI>
  </layoutEleUI>
</listItemTemplate>)";

// The rows differ on purpose. Row 0 has both action captions, row 1 has an empty "dele" and row 2
// has none, so button 102 should show in row 0 alone. The last appId is text while the others are
// numbers; the collector test expects a plain 9 from it.
const char *const kRows = R"({"status":200,"count":3,"data":[
  {"id":42,"userName":"alice","appId":7,"user":"a1","token":"t-1","edit":"编辑","dele":"删除"},
  {"id":43,"userName":"bob","appId":8,"user":"b1","token":"t-2","edit":"编辑","dele":""},
  {"id":44,"userName":"carol","appId":"9","user":"c1","token":"t-3","edit":"编辑"}]})";

// Shared by the chooser, picker and adjuster tests. Each adjust button stands beside the box it is
// bound to, and nothing is bound by the layout itself: a test calls attachDatePicker or one of the
// bind functions after loading it.
const char *const kDateForm =
    R"(<layoutPanel nameTable="fxForm" style="pageHost" layout.width="fill" layout.height="fill" layout.padding="40,40,40,40" layout.space="12">
  <shapeText content="到期时间" style="fieldLabel" layout.width="200" layout.height="20"/>
  <layoutEleUI layout.horizon="true" layout.width="fill" layout.height="32" layout.space="8">
    <editUI name="time" layout.width="220" layout.height="fill"/>
    <buttonUI name="timeAdjust" content="增减" style="secondary" layout.width="64" layout.height="fill"/>
  </layoutEleUI>
  <shapeText content="点数" style="fieldLabel" layout.width="200" layout.height="20"/>
  <layoutEleUI layout.horizon="true" layout.width="fill" layout.height="32" layout.space="8">
    <editUI name="tally" layout.width="220" layout.height="fill"/>
    <buttonUI name="tallyAdjust" content="增减" style="secondary" layout.width="64" layout.height="fill"/>
  </layoutEleUI>
  <comboBoxUI name="group" layout.width="220" layout.height="32"/>
</layoutPanel>)";

// Parent of every fixture page. It belongs to the main window and outlives the pages, so a test
// destroys its page and leaves this element alone.
QWidget *body()
{
    return elementByName("@main:body");
}

JsonDocument parsed(const char *text)
{
    JsonDocument d;
    d.load(QByteArray(text));
    return d;
}

// Turns the wheel by whole notches of 120 units. In the picker one positive step goes back a value
// (2024 to 2023) and a negative one goes forward. sendEvent delivers at once, so the caller can
// compare right after the call.
void wheel(QWidget *w, int steps)
{
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, 120 * steps), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
}

// A wheel turned with modifiers, or a sideways wheel; pixels as a touchpad reports them.
void turnWheel(QWidget *w, QPoint angle, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
               QPoint pixels = QPoint())
{
    // The event is aimed at the middle of the widget. Angle and pixels are separate arguments
    // because a touchpad reports both, and the sideways test needs them to differ to see which one
    // the list follows.
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QWheelEvent e(at, w->mapToGlobal(at), pixels, angle, Qt::NoButton, modifiers, Qt::NoScrollPhase,
                  false);
    QApplication::sendEvent(w, &e);
}

// Header cells and row cells have different parents, so their own x values cannot be compared.
// Mapping both to the window gives one common scale that also includes the scroll offset.
int windowX(QWidget *w)
{
    return w->mapTo(w->window(), QPoint()).x();
}

// Reads one wheel of the open picker from top to bottom: the value before, the chosen value with
// its unit, and the value after, as in "28", "29日", "1". The picker's layer must be open.
QStringList column(const char *name)
{
    QWidget *c = elementByName(QStringLiteral("@layerDate:") + QString::fromLatin1(name));
    return {elementText(childById(c, 1)), elementText(childById(c, 2)),
            elementText(childById(c, 3))};
}

} // namespace

class ListGuiTest : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    QString templatePath;
    QString wideTemplatePath;
    QString fitTemplatePath;
    // Root of the fixture now loaded. Some tests destroy it halfway to see what is left, and
    // openListPage or cleanup then calls destroyElement on it once more.
    Element page;
    // Row and caption of each reported click, oldest first. openListPage empties it; a test that
    // only refills its list has to clear it before counting new clicks.
    QList<std::tuple<int, QString>> actions;

    // Looked up by name on each call instead of being stored, because openListPage replaces the
    // list and a kept pointer would then refer to a destroyed one.
    ListBoxElement *list() { return elementByName<ListBoxElement>("@fx:list"); }

    void openListPage(const QList<int> &copy = {2},
                      const QList<ListButton> &acts = {{101, "edit"}, {102, "dele"}, {3, ""}},
                      const QString &cardWidth = "fill", const QString &itemTemplate = {})
    {
        destroyElement(page);
        page = loadLayoutString(kListPage, body());
        QVERIFY(page);
        setLayoutWidth(element("@fx:card"), cardWidth);
        QWidget *l = list();
        setListBinding(l, {.mapping = "fx",
                           .columns = QString("id userName appId user token edit dele").split(' '),
                           .copyCells = copy,
                           .actions = acts});
        actions.clear();
        setRowActionHandler(l, [this](QWidget *, QWidget *, int row, const QString &caption) {
            actions.append({row, caption});
        });
        initList(l, itemTemplate.isEmpty() ? templatePath : itemTemplate);
        fillList(l, parsed(kRows));
        QTRY_VERIFY(list()->templateObject(2, 1));
    }

    // The header's cells stand over the row's columns: all of them, or the first few (columns
    // after a weighted one are laid out over the header's gutter while the rows fit).
    void verifyHeaderOverColumns(int columns = -1)
    {
        // Needs row 0 in view, as rowInstance gives widgets only for rows that have been made. The
        // counts are compared first, so the loop below can index both lists with one number.
        const QList<QWidget *> captions = childElements(list()->header());
        const QList<QWidget *> cells = childElements(list()->rowInstance(0));
        QCOMPARE(captions.size(), cells.size());
        // A negative count stands for all columns. With 4 on the wide template the check ends at
        // its first weighted column: that column's left edge depends only on the three fixed ones
        // before it, while later edges depend on how the spare width is shared.
        const qsizetype n = columns < 0 ? cells.size() : columns;
        for (qsizetype i = 0; i < n; ++i)
            QCOMPARE(windowX(captions[i]), windowX(cells[i]));
    }

    // Far more rows than the list shows.
    void fillSixtyRows()
    {
        // Row indexes start at 0 and ids at 1, so row 59 holds id 60 and "u60". The comma goes
        // before every row but the first, and one arg call fills both places marked %2.
        QString many = R"({"data":[)";
        for (int i = 0; i < 60; ++i)
            many += QStringLiteral(R"(%1{"id":%2,"userName":"u%2","edit":"编辑"})")
                        .arg(i ? "," : "")
                        .arg(i + 1);
        many += "]}";
        fillList(list(), parsed(many.toUtf8().constData()));
        // Only row 0 is awaited. The far rows get no widgets until they are scrolled into view, so
        // waiting for the last one here would time out.
        QTRY_VERIFY(rowButton(0, 1));
    }

    // Null means that the row has no widgets now or lacks such an element. That is different from
    // a button that exists but is hidden for want of a caption, so tests check "not made" with
    // !rowButton and "not shown" with isVisible.
    QAbstractButton *rowButton(int row, int id)
    {
        return qobject_cast<QAbstractButton *>(list()->templateObject(row, id));
    }

  private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        setScreenshotPrefix("list_");
        templatePath = dir.filePath("fxTemp.xml");
        QFile f(templatePath);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(kTemplate);
        f.close();
        fitTemplatePath = dir.filePath("fxFitTemp.xml");
        QFile fit(fitTemplatePath);
        QVERIFY(fit.open(QIODevice::WriteOnly));
        fit.write(kFitTemplate);
        fit.close();
        wideTemplatePath = dir.filePath("fxWideTemp.xml");
        QFile wide(wideTemplatePath);
        QVERIFY(wide.open(QIODevice::WriteOnly));
        wide.write(kWideTemplate);
        wide.close();
        // No service here: the login page's captcha fails at once and its toast is put away,
        // so that the screenshots show the fixtures alone.
        qputenv("ORVANDEL_BASE_URL", "http://127.0.0.1:1/");
        QVERIFY(openMainWindow(QApplication::arguments()));
        QVERIFY(QTest::qWaitForWindowExposed(mainWindow()));
        QTRY_COMPARE(toastText(), QStringLiteral("验证码获取失败,请重试."));
        cleanup();
    }

    // Qt Test runs this after every test function, failed ones too, so a check that stops a test
    // halfway leaves nothing for the next. The layer is closed before the page because it is
    // anchored to a box on that page.
    void cleanup()
    {
        closeAnchoredLayer();
        destroyElement(page);
        destroyElement(toastRoot());
    }

    void headerComesFromTheTemplate()
    {
        StyleCounter styled;
        openListPage();
        QWidget *top = element("@fx:listTop");
        QVERIFY(top);
        const QList<QWidget *> roots = childElements(top);
        QCOMPARE(roots.size(), 1);
        const QList<QWidget *> rows = childElements(roots[0]);
        QCOMPARE(rows.size(), 1);
        const QList<QWidget *> cells = childElements(rows[0]);
        QCOMPARE(cells.size(), 5);
        QStringList widths, captions;
        for (QWidget *cell : cells) {
            widths << layoutWidth(cell);
            captions << elementText(childElements(cell).value(0));
        }
        // The list gives every column its width: pixel columns keep theirs, the weighted one
        // takes the rest of the list's width.
        const int rest = list()->viewport()->width() - 48 - 80 - 160 - 80;
        QCOMPARE(widths, QStringList({"48", "80", "160", QString::number(rest), "80"}));
        QCOMPARE(captions, QStringList({"", "编号", "账号", "令牌", "操作"}));
        // The captions are indented like the cells below them and shown whole.
        auto *caption = qobject_cast<QLabel *>(childElements(cells[1]).value(0));
        QTRY_VERIFY(caption->width() >= caption->sizeHint().width());
        QCOMPARE(caption->contentsRect().x(), 8);
        QCOMPARE(caption->palette().color(QPalette::WindowText), QColor(0x3C, 0x3C, 0x3C));
        QTRY_COMPARE(cells[4]->width(), 80);
        QCOMPARE(cells[1]->width(), 80);
        // Header and row columns line up.
        QCOMPARE(cells[2]->mapTo(mainWindow(), QPoint()).x(),
                 list()->templateObject(0, 2)->parentWidget()->mapTo(mainWindow(), QPoint()).x());
        // The "复选" column became the select-all box.
        QVERIFY(qobject_cast<QAbstractButton *>(element("@fx:check")));
        // Made where it scrolls: every element of the header took the theme's rules once.
        QList<QWidget *> made = {roots[0], list()->header()};
        for (QWidget *cell : cells)
            made << cell << childElements(cell);
        for (QWidget *w : std::as_const(made))
            QVERIFY2(styled.of(w) == 1, qPrintable(QStringLiteral("%1 %2 styled %3 times")
                                                       .arg(made.indexOf(w))
                                                       .arg(w->metaObject()->className())
                                                       .arg(styled.of(w))));
        screenshot("list_fixture");
    }

    void columnsWiderThanTheListScrollSidewaysWithTheHeader()
    {
        openListPage({2}, {{101, "edit"}}, "600", wideTemplatePath);
        ListBoxElement *l = list();
        QScrollBar *bar = l->horizontalScrollBar();
        QCOMPARE(l->contentWidth(), 1048);
        flushLayouts();
        QTRY_VERIFY(bar->isVisible());
        QCOMPARE(bar->property("styleClass").toString(), QString("slim"));
        QCOMPARE(bar->maximum(), 1048 - l->viewport()->width());
        QCOMPARE(l->rowInstance(0)->width(), 1048);
        QCOMPARE(l->horizontalOffset(), 0);
        verifyHeaderOverColumns();
        screenshot("sideways_left");

        // Shift+wheel over the rows, a sideways wheel, a touchpad's pixels, Shift+wheel over
        // the header: header and rows move together. (A wheel over a row's element reaches the
        // rows' viewport as it goes up; a test's event is not passed up, so it goes there.)
        turnWheel(l->viewport(), QPoint(0, -120), Qt::ShiftModifier);
        QCOMPARE(l->horizontalOffset(), 60);
        verifyHeaderOverColumns();
        turnWheel(l->viewport(), QPoint(-120, 0));
        QCOMPARE(l->horizontalOffset(), 120);
        turnWheel(l->viewport(), QPoint(-40, 0), Qt::NoModifier, QPoint(-25, 0));
        QCOMPARE(l->horizontalOffset(), 145);
        verifyHeaderOverColumns();
        turnWheel(list()->header()->parentWidget(), QPoint(0, 120), Qt::ShiftModifier);
        QCOMPARE(l->horizontalOffset(), 85);
        verifyHeaderOverColumns();
        // A plain wheel is for up and down: with three rows there is nothing to scroll.
        turnWheel(l->viewport(), QPoint(0, -120));
        QCOMPARE(l->horizontalOffset(), 85);
        QCOMPARE(l->verticalScrollBar()->value(), 0);

        // At the far end the last column's caption is over its cells, inside the list.
        bar->setValue(bar->maximum());
        verifyHeaderOverColumns();
        QWidget *lastCaption = childElements(list()->header()).last();
        QCOMPARE(windowX(lastCaption) + lastCaption->width(),
                 windowX(l->viewport()) + l->viewport()->width());
        screenshot("sideways_right");

        // Wide enough again: no bar, back at the left end, rows as wide as the list.
        setLayoutWidth(element("@fx:card"), "1200");
        flushLayouts();
        QTRY_VERIFY(!bar->isVisible());
        QCOMPARE(l->horizontalOffset(), 0);
        QCOMPARE(l->rowInstance(0)->width(), l->viewport()->width());
        QCOMPARE(windowX(list()->header()), windowX(element("@fx:listTop")));
        verifyHeaderOverColumns(4);
        screenshot("sideways_fits");

        // Narrow again: the bar is back, from the left end.
        setLayoutWidth(element("@fx:card"), "600");
        flushLayouts();
        QTRY_VERIFY(bar->isVisible());
        QCOMPARE(l->horizontalOffset(), 0);
        verifyHeaderOverColumns();
    }

    // The widths the row's columns have now.
    QList<int> shownWidths(QWidget *row)
    {
        flushLayouts();
        QList<int> widths;
        for (QWidget *c : childElements(row))
            widths << c->width();
        return widths;
    }

    void textColumnsGiveUpWidthFirstAndShowTheWholeTextAsTooltip()
    {
        // 608 px: 100 less than preferred; the two text columns give it up in proportion to
        // what each can give (140 and 40), the others keep theirs.
        openListPage({2}, {{101, "edit"}}, "610", fitTemplatePath); // the card's border takes 2
        ListBoxElement *l = list();
        flushLayouts();
        QCOMPARE(l->viewport()->width(), 608);
        QCOMPARE(l->horizontalScrollBar()->maximum(), 0);
        QCOMPARE(shownWidths(l->rowInstance(0)), QList<int>({48, 80, 122, 160, 98, 100}));
        QCOMPARE(shownWidths(l->header()), shownWidths(l->rowInstance(0)));
        verifyHeaderOverColumns();

        // A name longer than its column is drawn cut; pointing at it shows all of it, and
        // copying it copies all of it.
        const QString longName = QStringLiteral("a-very-long-account-name-of-forty-chars");
        fillList(
            l,
            parsed(
                QStringLiteral(
                    R"({"data":[{"id":1,"userName":"%1","user":"2027-01-02 08:00:00","token":"t","edit":"编辑"},
            {"id":2,"userName":"bob","user":"","token":"t","edit":"编辑"}]})")
                    .arg(longName)
                    .toUtf8()
                    .constData()));
        QTRY_VERIFY(rowButton(0, 2));
        flushLayouts();
        QVERIFY(isElidedCell(rowButton(0, 2)));
        QVERIFY(!isElidedCell(rowButton(1, 2)));
        QCOMPARE(rowButton(0, 2)->text(), longName);
        QHelpEvent tip(QEvent::ToolTip, QPoint(4, 4), rowButton(0, 2)->mapToGlobal(QPoint(4, 4)));
        QApplication::sendEvent(rowButton(0, 2), &tip);
        QTRY_COMPARE(QToolTip::text(), longName);
        QToolTip::hideText();
        screenshot("fit_narrow");

        // Wider than preferred: the text columns take the room, the row buttons end at the
        // list's right edge.
        setLayoutWidth(element("@fx:card"), "910");
        flushLayouts();
        QCOMPARE(l->viewport()->width(), 908);
        QCOMPARE(shownWidths(l->rowInstance(0)), QList<int>({48, 80, 325, 160, 195, 100}));
        QWidget *buttons = childElements(l->rowInstance(0)).last();
        QCOMPARE(windowX(buttons) + buttons->width(), windowX(l->viewport()) + 908);
        verifyHeaderOverColumns();
        screenshot("fit_wide");
    }

    void thePinnedColumnStaysAtTheRightEdgeWhileTheRowsScrollSideways()
    {
        // 428 px: 100 less than the columns need at their least.
        openListPage({2}, {{101, "edit"}}, "430", fitTemplatePath);
        ListBoxElement *l = list();
        QScrollBar *bar = l->horizontalScrollBar();
        flushLayouts();
        QTRY_VERIFY(bar->isVisible());
        QCOMPARE(bar->maximum(), 100);
        const int right = windowX(l->viewport()) + l->viewport()->width();
        for (const int offset : {0, 40, 100}) {
            bar->setValue(offset);
            flushLayouts();
            QWidget *buttons = childElements(l->rowInstance(0)).last();
            QWidget *caption = childElements(l->header()).last();
            QCOMPARE(windowX(buttons) + buttons->width(), right);
            QCOMPARE(windowX(caption), windowX(buttons));
            QVERIFY(rowButton(0, 101)->isVisible());
            // The other columns move with the rows, under their captions.
            verifyHeaderOverColumns(5);
        }
        // A row laid out again (a new text) keeps its buttons at the edge.
        bar->setValue(40);
        setElementText(childElements(childElements(l->rowInstance(0)).value(3)).value(0), "x");
        flushLayouts();
        QWidget *buttons = childElements(l->rowInstance(0)).last();
        QCOMPARE(windowX(buttons) + buttons->width(), right);
        screenshot("pinned_scrolled");
    }

    void timesAndCardKeysGoToTwoLinesOnlyWhenTheOthersAtTheirLeastLeaveTooLittle_data()
    {
        // Preferred 60 + 120 + 240 + 136 + 40 + 80 = 676 (the weighted remark at its least). On
        // one line at their least (the name down to 44) they need 600; the time on two lines
        // gives up 52 and the key on two lines 100.
        QTest::addColumn<int>("room");
        QTest::addColumn<QList<int>>("widths");
        QTest::newRow("room to spare: the texts take it by their widths")
            << 760 << QList<int>{60, 183, 240, 136, 61, 80};
        QTest::newRow("the name gives up first") << 640 << QList<int>{60, 84, 240, 136, 40, 80};
        QTest::newRow("then the time takes two lines")
            << 580 << QList<int>{60, 76, 240, 84, 40, 80};
        QTest::newRow("then the key") << 490 << QList<int>{60, 86, 140, 84, 40, 80};
        QTest::newRow("all at their least") << 300 << QList<int>{60, 44, 140, 84, 40, 80};
    }

    void timesAndCardKeysGoToTwoLinesOnlyWhenTheOthersAtTheirLeastLeaveTooLittle()
    {
        QFETCH(int, room);
        QFETCH(QList<int>, widths);
        ListBoxElement box;
        QVERIFY(box.setItemTemplate(R"(<listItemTemplate>
  <layoutEleUI layout.horizon="true" layout.width="fill" layout.height="fill">
    <layoutEleUI name="编号" layout.width="60"><shapeText bind="id"/></layoutEleUI>
    <layoutEleUI name="名称" layout.width="120" minWidth="44"><shapeText bind="name"/></layoutEleUI>
    <layoutEleUI name="卡密" layout.width="240" wrapWidth="140"><buttonUI bind="key"/></layoutEleUI>
    <layoutEleUI name="时间" layout.width="136" wrapWidth="84"><shapeText bind="time"/></layoutEleUI>
    <layoutEleUI name="备注" layout.width=":1" minWidth="40"><shapeText bind="remarks"/></layoutEleUI>
    <layoutEleUI name="操作" layout.width="80" pinned="true"><buttonUI bind="edit"/></layoutEleUI>
  </layoutEleUI>
</listItemTemplate>)"));
        QCOMPARE(box.fitColumns(room), widths);
        // Sideways only past the least of all: two lines where they may.
        QCOMPARE(box.contentWidth(), 60 + 44 + 140 + 84 + 40 + 80);
    }

    void aTwoLineCellBreaksAtTheSpaceElseWhereTheLineIsFull()
    {
        const QFontMetrics metrics(QApplication::font());
        const QString time = QStringLiteral("2027-01-03 10:02:19");
        const QString key = QStringLiteral("6621E8D6DF7BCDA8BB8E3012CA6081EB");
        const int dateWidth = metrics.horizontalAdvance(QStringLiteral("2027-01-03")) + 2;
        const int twoLines = 2 * metrics.lineSpacing();
        bool cut = true;
        QCOMPARE(
            cellLines(metrics, time, QSize(metrics.horizontalAdvance(time), twoLines), 2, &cut),
            time);
        QVERIFY(!cut);
        QCOMPARE(cellLines(metrics, time, QSize(dateWidth, twoLines), 2, &cut),
                 QStringLiteral("2027-01-03\n10:02:19"));
        QVERIFY(!cut);
        // A row one line high: cut on one line, as any other cell.
        QCOMPARE(cellLines(metrics, time, QSize(dateWidth, metrics.lineSpacing()), 2, &cut),
                 metrics.elidedText(time, Qt::ElideRight, dateWidth));
        QVERIFY(cut);
        // A key has no space: its first line is as full as it goes, the rest below it, whole.
        const int half = metrics.horizontalAdvance(key.left(16)) + 2;
        const QString lines = cellLines(metrics, key, QSize(half, twoLines), 2, &cut);
        QVERIFY(!cut);
        QCOMPARE(lines.count(u'\n'), 1);
        QCOMPARE(QString(lines).remove(u'\n'), key);
        QVERIFY(metrics.horizontalAdvance(lines.section(u'\n', 0, 0)) <= half);
        QVERIFY(lines.section(u'\n', 0, 0).size() >= 16);
        // Too long for two lines: the second is cut.
        const QString quarter =
            cellLines(metrics, key, QSize(half / 2, twoLines), 2, &cut).section(u'\n', 1);
        QVERIFY(cut);
        QVERIFY(quarter.endsWith(QChar(0x2026)));
    }

    void aHeaderEdgeDraggedResizesTheColumnAndTheListRemembersIt()
    {
        const GlobalSettings saved = settings();
        GlobalSettings changed = saved;
        changed.configPath = dir.filePath("columns.ini");
        overrideSettings(changed);
        const auto restore = qScopeGuard([&saved] { overrideSettings(saved); });
        openListPage({2}, {{101, "edit"}}, "910", fitTemplatePath);
        ListBoxElement *l = list();
        QCOMPARE(shownWidths(l->rowInstance(0)), QList<int>({48, 80, 325, 160, 195, 100}));
        // From the account caption's right edge 60 px to the left, in steps as a hand drags.
        QWidget *account = childElements(l->header()).value(2);
        const QPoint edge(account->width() - 1, account->height() / 2);
        QTest::mouseMove(account, edge - QPoint(20, 0));
        QTest::mouseMove(account, edge);
        QCOMPARE(l->header()->cursor().shape(), Qt::SplitHCursor);
        QTest::mousePress(account, Qt::LeftButton, {}, edge);
        for (int step = 1; step <= 3; ++step) {
            QMouseEvent move(QEvent::MouseMove, QPointF(edge - QPoint(20 * step, 0)),
                             account->mapToGlobal(QPointF(edge - QPoint(20 * step, 0))),
                             Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(account, &move);
        }
        QTest::mouseRelease(account, Qt::LeftButton, {}, edge - QPoint(60, 0));
        // The account keeps what it was given; the token takes the room it left.
        QCOMPARE(shownWidths(l->rowInstance(0)), QList<int>({48, 80, 265, 160, 255, 100}));
        QCOMPARE(shownWidths(l->header()), shownWidths(l->rowInstance(0)));
        verifyHeaderOverColumns();
        QCOMPARE(
            QSettings(changed.configPath, QSettings::IniFormat).value("columns/fx").toStringList(),
            QStringList({"2=265"}));
        // The list made again, the same width; at another list width too.
        openListPage({2}, {{101, "edit"}}, "610", fitTemplatePath);
        QCOMPARE(shownWidths(list()->rowInstance(0)).value(2), 265);
        QCOMPARE(shownWidths(list()->header()).value(2), 265);
    }

    void anEmptyListSaysSoInItsBody()
    {
        openListPage();
        QVERIFY(list()->emptyText().isEmpty() || list()->rowCount() > 0);
        fillList(list(), parsed(R"({"status":200,"count":0,"data":[]})"));
        QCOMPARE(list()->rowCount(), 0);
        QCOMPARE(list()->emptyText(), QString("暂无数据"));
        screenshot("empty_list");
        // A list never filled (built ahead, waiting for its first reply) shows nothing yet.
        ListBoxElement fresh;
        QVERIFY(fresh.emptyText().isEmpty());
    }

    void aNarrowListWhoseColumnsFitHasNoSidewaysBar()
    {
        // The columns need 368 px: in a list 420 wide they are laid out as before, with no bar.
        openListPage({2}, {{101, "edit"}, {102, "dele"}}, "420");
        ListBoxElement *l = list();
        flushLayouts();
        QCOMPARE(l->contentWidth(), 368);
        QCOMPARE(l->horizontalScrollBar()->maximum(), 0);
        QTRY_VERIFY(!l->horizontalScrollBar()->isVisible());
        QCOMPARE(l->rowInstance(0)->width(), l->viewport()->width());
        QCOMPARE(list()->header()->width(), element("@fx:listTop")->contentsRect().width());
        verifyHeaderOverColumns(3);
        // A sideways wheel finds nothing to scroll.
        turnWheel(l->viewport(), QPoint(-120, 0));
        QCOMPARE(l->horizontalOffset(), 0);
        screenshot("narrow_fits");
    }

    void actionButtonsFollowTheirColumns()
    {
        openListPage();
        QCOMPARE(rowButton(0, 102)->text(), QString("删除"));
        QVERIFY(rowButton(0, 102)->isVisible());
        QVERIFY(!rowButton(1, 102)->isVisible()); // empty "dele"
        QVERIFY(!rowButton(2, 102)->isVisible()); // missing "dele"
        QVERIFY(rowButton(2, 101)->isVisible());
        // Clicked out of row order, row 2 before row 0, so the comparison below also shows that
        // clicks are reported as they happen and with the right row.
        QTest::mouseClick(rowButton(2, 101), Qt::LeftButton);
        QTest::mouseClick(rowButton(0, 102), Qt::LeftButton);
        QCOMPARE(actions, (QList<std::tuple<int, QString>>{{2, "编辑"}, {0, "删除"}}));
        // The caption comes from the tooltip when the button has no text.
        rowButton(1, 101)->setText(QString());
        rowButton(1, 101)->setToolTip("详情");
        QTest::mouseClick(rowButton(1, 101), Qt::LeftButton);
        QCOMPARE(std::get<1>(actions.last()), QString("详情"));
        // The row is found from an element inside it: button 101 of row 2 leads to that row, and
        // the column index of "userName" picks "carol" from it.
        QCOMPARE(rowCellText(list(), rowButton(2, 101), columnIndex(list(), "userName")),
                 QString("carol"));

        // A new fill reuses the row instances: each row shows its own buttons and a click is
        // reported once, for the row it is on now.
        fillList(
            list(),
            parsed(R"({"data":[{"id":7,"edit":"编辑"},{"id":8,"edit":"编辑","dele":"删除"}]})"));
        QTRY_VERIFY(rowButton(1, 102));
        QVERIFY(!rowButton(0, 102)->isVisible());
        QVERIFY(rowButton(1, 102)->isVisible());
        // The list now has two rows. The widgets that showed the third must no longer be reachable
        // as row 2, even if the list keeps them for reuse.
        QVERIFY(!rowButton(2, 101));
        // Cleared so that the next comparison covers just this click; a handler connected again by
        // the second fill would show up as a second entry.
        actions.clear();
        QTest::mouseClick(rowButton(1, 102), Qt::LeftButton);
        QCOMPARE(actions, (QList<std::tuple<int, QString>>{{1, "删除"}}));
        // An unknown name gives 0 and not -1, so it cannot be told from the first column. The
        // collector's fallback to column 0 rests on this.
        QCOMPARE(columnIndex(list(), "nope"), 0);
    }

    void aDrawnRowTakesThePointerAtOnce()
    {
        // Rows in view are drawn until touched: the first move over one already hovers the
        // button under it, and a press where the pointer rests (after a new fill) clicks it.
        openListPage();
        QWindow *window = mainWindow()->windowHandle();
        QWidget *viewport = list()->viewport();
        const QWidget *known = rowButton(2, 101);
        const QPoint over =
            known->mapTo(viewport, known->rect().center()) - QPoint(0, 2 * list()->rowHeight());
        QVERIFY(!viewport->childAt(over)); // row 0 is drawn, it has no widgets yet
        const QPoint inWindow = viewport->mapTo(mainWindow(), over);
        QTest::mouseMove(window, inWindow);
        QTRY_VERIFY(viewport->childAt(over) && viewport->childAt(over)->underMouse());
        QCOMPARE(viewport->childAt(over), rowButton(0, 101));

        fillList(list(), parsed(kRows));
        QTRY_VERIFY(!viewport->childAt(over));
        actions.clear();
        QTest::mouseClick(window, Qt::LeftButton, {}, inWindow);
        QCOMPARE(actions, (QList<std::tuple<int, QString>>{{0, "编辑"}}));
    }

    void anAssistiveToolFindsEveryRowInView()
    {
        // While a tool reads the screen, every row in view has its widgets, named as shown.
        openListPage();
        QWidget *viewport = list()->viewport();
        const auto rowButtonAt = [&](int row) {
            const QWidget *known = rowButton(2, 101);
            return viewport->childAt(known->mapTo(viewport, known->rect().center()) -
                                     QPoint(0, (2 - row) * list()->rowHeight()));
        };
        QVERIFY(!rowButtonAt(0));
        QAccessible::setActive(true);
        const auto inactive = qScopeGuard([] { QAccessible::setActive(false); });
        for (int row = 0; row < 3; ++row) {
            QWidget *button = rowButtonAt(row);
            QVERIFY(button);
            QAccessibleInterface *shown = QAccessible::queryAccessibleInterface(button);
            QVERIFY(shown);
            QCOMPARE(shown->text(QAccessible::Name), QString("编辑"));
        }
        // A new fill keeps them so.
        fillList(list(), parsed(kRows));
        QTRY_VERIFY(rowButtonAt(0));
    }

    void aClosedListFreesItsRowsAndTheNextStartsFromTheTemplate()
    {
        openListPage();
        // QPointer turns null when its widget is deleted, so the rows can be checked after the
        // page is gone without touching freed memory.
        QList<QPointer<QWidget>> before;
        for (int row = 0; row < 3; ++row)
            before << list()->rowInstance(row);
        // Leaves a changed text and tooltip on one button. If row widgets outlived their list and
        // were used again, the second half of the test would find these values instead of the
        // template's.
        rowButton(1, 101)->setText(QString());
        rowButton(1, 101)->setToolTip("详情");
        destroyElement(page);
        // Widgets handed to deleteLater stay until their deferred delete event is delivered.
        // Sending those events here makes the deletion complete before the pointers are checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const QPointer<QWidget> &row : before)
            QVERIFY(!row);

        openListPage();
        QCOMPARE(rowButton(1, 101)->text(), QString("编辑"));
        QVERIFY(rowButton(1, 101)->toolTip().isEmpty());
        QCOMPARE(rowButton(2, 2)->text(), QString("carol"));
        QVERIFY(!rowButton(1, 102)->isVisible());
        // Only the new list's handlers answer, once.
        QTest::mouseClick(rowButton(0, 102), Qt::LeftButton);
        QCOMPARE(actions, (QList<std::tuple<int, QString>>{{0, "删除"}}));
    }

    void aRewrittenTemplateIsReadAgain()
    {
        const QString path = dir.filePath("fxChangingTemp.xml");
        auto write = [&](const QByteArray &text, const QDateTime &at) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(text);
            // The time is set by hand because both writes happen within moments and could get the
            // same stamp. The second version is 10 seconds newer. It also has the same size, as
            // both captions take six bytes in UTF-8, so the size could not tell them apart.
            QVERIFY(f.setFileTime(at, QFileDevice::FileModificationTime));
        };
        // Collects the label texts in the header strip. Deferred deletes are carried out first, or
        // labels of the header just replaced could still be found and make the check for the old
        // caption fail.
        auto captions = [] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QStringList texts;
            for (QLabel *l : element("@fx:listTop")->findChildren<QLabel *>())
                texts << l->text();
            return texts;
        };
        const QDateTime at = QDateTime::currentDateTime().addSecs(-60);
        write(kTemplate, at);
        openListPage();
        initList(list(), path);
        QVERIFY(captions().contains("账号"));
        write(QByteArray(kTemplate).replace("账号", "用户"), at.addSecs(10));
        initList(list(), path);
        QVERIFY(captions().contains("用户"));
        QVERIFY(!captions().contains("账号"));
        // initList ran again after the last fill, so the rows are filled once more to see that
        // they too work with the template read anew.
        fillList(list(), parsed(kRows));
        QTRY_COMPARE(rowButton(0, 2)->text(), QString("alice"));
    }

    void selectAllFollowsTheRows()
    {
        openListPage();
        auto *all = qobject_cast<QAbstractButton *>(element("@fx:check"));
        QVERIFY(all);
        // Before each of the three clicks the select-all box must still be unchecked; only the
        // third click completes the set. This is why the check stands at the top of the loop and
        // once more, reversed, after it.
        for (int row = 0; row < 3; ++row) {
            QVERIFY(!all->isChecked());
            QTest::mouseClick(rowButton(row, 1), Qt::LeftButton);
            // The mark is kept as the row's item data, 1 for checked and 0 for not, and the button
            // only displays it. That is what lets a mark outlast the row's widgets.
            QCOMPARE(list()->itemData(row), 1);
        }
        QVERIFY(all->isChecked());
        screenshot("list_all_checked");
        QTest::mouseClick(rowButton(1, 1), Qt::LeftButton);
        QCOMPARE(list()->itemData(1), 0);
        QVERIFY(!all->isChecked());

        QTest::mouseClick(all, Qt::LeftButton);
        QVERIFY(all->isChecked());
        for (int row = 0; row < 3; ++row) {
            QCOMPARE(list()->itemData(row), 1);
            QVERIFY(rowButton(row, 1)->isChecked());
        }
        QTest::mouseClick(all, Qt::LeftButton);
        QVERIFY(!all->isChecked());
        for (int row = 0; row < 3; ++row)
            QVERIFY(!rowButton(row, 1)->isChecked() && list()->itemData(row) == 0);

        // A new fill starts unchecked; an empty reply leaves no rows and the box unchecked.
        QTest::mouseClick(all, Qt::LeftButton);
        // The fill happens while everything is checked, so a box that kept its old state would be
        // noticed here.
        fillList(list(), parsed(R"({"data":[]})"));
        QCOMPARE(list()->rowCount(), 0);
        QVERIFY(!all->isChecked());
        QTest::mouseClick(all, Qt::LeftButton);
        QVERIFY(!all->isChecked()); // nothing to select
    }

    void rowsScrolledBackShowTheirMark()
    {
        openListPage();
        fillSixtyRows();
        QVERIFY(!rowButton(59, 1)); // only rows in view are made
        QTest::mouseClick(rowButton(0, 1), Qt::LeftButton);
        list()->scrollToRow(59);
        QTRY_VERIFY(rowButton(59, 1));
        // Row 0 has given up its widgets by now, so what is shown after scrolling back has to come
        // from stored data and not from a button that simply stayed alive.
        QVERIFY(!rowButton(0, 1));
        list()->scrollToRow(0);
        QTRY_VERIFY(rowButton(0, 1));
        QVERIFY(rowButton(0, 1)->isChecked());
    }

    void theWindowShowsTheRowsAsAWholePaintWould()
    {
        // Rows and the page host paint every pixel of theirs (the theme says so), so what lies
        // under them is not painted first: nothing of it may show through or stay behind.
        openListPage();
        fillSixtyRows();
        auto *row = qobject_cast<LayoutPanel *>(list()->rowInstance(0));
        QVERIFY(row && row->isOpaque());
        QVERIFY(qobject_cast<LayoutPanel *>(body())->isOpaque());
        // Retried, because the window is repainted from the event loop after a change. Each
        // comparison below follows one kind of change: rows scrolled, styled, jumped to, removed,
        // and the whole page destroyed.
        QTRY_COMPARE(shownPixels(), currentPixels());
        wheel(list()->viewport(), -2); // rows moved and made again
        QTRY_COMPARE(shownPixels(), currentPixels());
        // Takes the second row that has widgets rather than a fixed number, since the wheel has
        // just moved the rows and a fixed one might have none.
        list()->setHighlightedRow(list()->instancedRows().value(1));
        QVERIFY(qobject_cast<LayoutPanel *>(list()->rowInstance(list()->highlightedRow()))
                    ->isOpaque()); // styled again, still by a rule that says so
        QTRY_COMPARE(shownPixels(), currentPixels());
        list()->scrollToRow(59);
        QTRY_COMPARE(shownPixels(), currentPixels());
        fillList(list(), parsed(R"({"data":[{"id":1,"userName":"u1"}]})"));
        QTRY_COMPARE(shownPixels(), currentPixels()); // the rows gone show the card again
        destroyElement(page);
        QTRY_COMPARE(shownPixels(), currentPixels());
        // A panel given a style class without the word is opaque no more.
        LayoutPanel panel(body());
        setStyleClass(&panel, "listRow");
        // Qt applies a style to a widget when it is first shown, and this panel never is. Without
        // this call the rule for "listRow" would not have been applied when isOpaque is read.
        panel.ensurePolished();
        QVERIFY(panel.isOpaque());
        setStyleClass(&panel, "card");
        QVERIFY(!panel.isOpaque());
    }

    void copyCellsCopyOnlyWhenSelected()
    {
        openListPage();
        // A known text put in first makes "nothing was copied" something that can be checked: the
        // clipboard must still say "before".
        QGuiApplication::clipboard()->setText("before");
        QAbstractButton *cell = rowButton(1, 2);
        QCOMPARE(cell->text(), QString("bob"));
        cell->setFocus();
        QTest::keyClick(cell, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("before"));
        QTest::mouseClick(cell, Qt::LeftButton); // a single click selects nothing
        QVERIFY(!cell->isChecked());

        QTest::mouseDClick(cell, Qt::LeftButton);
        // A copy cell is a button whose checked state means "selected". A double click sets it; a
        // single click does not.
        QVERIFY(cell->isChecked());
        screenshot("copy_cell_selected");
        QTest::keyClick(cell, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("bob"));
        // Copying with the keyboard ends the selection, unlike the right click further down, which
        // leaves the cell selected.
        QVERIFY(!cell->isChecked());
        QTRY_COMPARE(toastText(), QString("已复制到剪辑版"));

        // Right click copies a selected cell and keeps it selected.
        QAbstractButton *other = rowButton(2, 2);
        QTest::mouseDClick(other, Qt::LeftButton);
        QTest::mouseClick(other, Qt::RightButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("carol"));
        QVERIFY(other->isChecked());
        // A press deselects it.
        QTest::mousePress(other, Qt::LeftButton);
        QTest::mouseRelease(other, Qt::LeftButton);
        QVERIFY(!other->isChecked());
        QTest::mouseClick(other, Qt::RightButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("carol"));
    }

    void collectorBuildsDataInListOrder()
    {
        openListPage();
        JsonDocument request;
        request.load();
        request.setText("user", "me");
        // With no row checked the result is 0 and the request gets no "data" at all, not even an
        // empty array, so what was already in it stays untouched.
        QCOMPARE(collectChecked(list(), "id userName-", request), 0);
        QVERIFY(!request.exists("data"));

        QTest::mouseClick(rowButton(2, 1), Qt::LeftButton);
        QTest::mouseClick(rowButton(0, 1), Qt::LeftButton);
        // The rows were clicked as 2, then 0, yet come out as 0, then 2. A trailing "-" in the
        // column list makes the value text: "id" gives 42 and "userName-" gives "alice".
        QCOMPARE(collectChecked(list(), "id userName-", request), 2);
        QCOMPARE(
            request.toJson(),
            QString(
                R"({"user":"me","data":[{"id":42,"userName":"alice"},{"id":44,"userName":"carol"}]})"));

        JsonDocument second;
        second.load();
        // Here the column list decides the type and not the reply: row 2 holds appId as the text
        // "9", but as "appId" has no trailing "-" it is written as the number 9.
        QCOMPARE(collectChecked(list(), "id appId user- token-", second), 2);
        QCOMPARE(
            second.toJson(),
            QString(
                R"({"data":[{"id":42,"appId":7,"user":"a1","token":"t-1"},{"id":44,"appId":9,"user":"c1","token":"t-3"}]})"));

        JsonDocument one;
        one.load();
        // The row comes from the element passed in, and check marks play no part: rows 0 and 2 are
        // both checked, yet one row is collected. Further down, row 1 is collected without being
        // checked.
        QCOMPARE(collectRow(list(), rowButton(0, 101), "id", one), 1);
        QCOMPARE(one.toJson(), QString(R"({"data":[{"id":42}]})"));
        // A column the list does not have reads column 0 under its own name.
        JsonDocument missing;
        missing.load();
        QCOMPARE(collectRow(list(), rowButton(1, 101), "id version-", missing), 1);
        QCOMPARE(missing.toJson(), QString(R"({"data":[{"id":43,"version":"43"}]})"));
        QCOMPARE(collectRow(nullptr, nullptr, "id", missing), 0);
    }

    void pagingBarShowsPagesAndAsksForThem()
    {
        openListPage();
        PagingBar bar;
        QList<int> asked;
        int sizeChosen = 0;
        // The first handler gets the clicked element and asks the bar which page it stands for;
        // the result is empty when the click asks for none. Both handlers refer to local
        // variables, so the bar must not be clicked after this test returns.
        bar.create(
            element("@fx:body"),
            [&](QWidget *e) {
                if (auto p = bar.pageForClick(e))
                    asked << *p;
            },
            [&] { ++sizeChosen; });
        QVERIFY(bar.root());
        // isVisibleTo asks whether a button would show if the bar did, so the answer depends on
        // the bar's own choices and not on the state of the window around it.
        auto shown = [&] {
            QStringList s;
            for (int i = 0; i < 7; ++i)
                if (bar.pageButton(i)->isVisibleTo(bar.root()))
                    s << elementText(bar.pageButton(i));
            return s.join(' ');
        };
        // Lists every marked button instead of stopping at the first, so two marks at once would
        // fail the comparison.
        auto checked = [&] {
            QStringList s;
            for (int i = 0; i < 7; ++i)
                if (static_cast<QAbstractButton *>(bar.pageButton(i))->isChecked())
                    s << elementText(bar.pageButton(i));
            return s.join(' ');
        };
        // First opening: nothing yet.
        QCOMPARE(shown(), QString());
        QVERIFY(!bar.previousButton()->isEnabled() && !bar.nextButton()->isEnabled());
        QCOMPARE(elementText(bar.countText()), QString("0"));
        QCOMPARE(bar.limit(), 10);

        bar.setCounts(95, 10, 1);
        // 95 entries at 10 a page need 10 pages, more than the seven buttons can show one by one.
        // Near the start the first five are shown, then the gap and the last page.
        QCOMPARE(shown(), QString("1 2 3 4 5 ... 10"));
        QCOMPARE(checked(), QString("1"));
        QVERIFY(!bar.previousButton()->isEnabled() && bar.nextButton()->isEnabled());
        QCOMPARE(elementText(bar.countText()), QString("95"));
        QTRY_VERIFY(bar.countText()->width() >= bar.countText()->sizeHint().width()); // not cut
        screenshot("paging_page1");
        QTest::mouseClick(static_cast<QAbstractButton *>(bar.previousButton()), Qt::LeftButton);
        QTest::mouseClick(static_cast<QAbstractButton *>(bar.pageButton(5)),
                          Qt::LeftButton); // "..."
        QCOMPARE(asked, QList<int>());
        QCOMPARE(checked(), QString("1")); // a click does not move the mark by itself
        QTest::mouseClick(static_cast<QAbstractButton *>(bar.pageButton(2)), Qt::LeftButton);
        QTest::mouseClick(static_cast<QAbstractButton *>(bar.nextButton()), Qt::LeftButton);
        // Button 2 shows page 3, and the next button then asks for 2, not 4: the bar still counts
        // from page 1, because only setCounts moves it. The caller is expected to call that once
        // the new page has arrived.
        QCOMPARE(asked, QList<int>({3, 2}));
        QCOMPARE(checked(), QString("1"));

        bar.setCounts(95, 10, 6);
        // Away from both ends the current page stands between its neighbours with a gap on each
        // side. Page 7 of 10, checked next, is already near enough to the end for the last five
        // pages to be shown in a row.
        QCOMPARE(shown(), QString("1 ... 5 6 7 ... 10"));
        QCOMPARE(checked(), QString("6"));
        screenshot("paging_page6");
        bar.setCounts(95, 10, 7);
        QCOMPARE(shown(), QString("1 ... 6 7 8 9 10"));
        QCOMPARE(checked(), QString("7"));
        QVERIFY(bar.previousButton()->isEnabled() && bar.nextButton()->isEnabled());

        asked.clear();
        auto *box = qobject_cast<QLineEdit *>(bar.goBox());
        // The button is looked up in two steps, as id 102 inside the element with id 10, since ids
        // are numbers looked up below a given parent.
        auto *go = static_cast<QAbstractButton *>(childById(childById(bar.root(), 10), 102));
        // Text in the box is brought into range before a page is asked for: 999 becomes the last
        // page, 10, and text that is no number becomes 1. The box then shows the page that was
        // really asked for.
        box->setText("999");
        QTest::mouseClick(go, Qt::LeftButton);
        QCOMPARE(box->text(), QString("10"));
        box->setText("abc");
        QTest::mouseClick(go, Qt::LeftButton);
        QCOMPARE(box->text(), QString("1"));
        box->setText("4");
        QTest::mouseClick(go, Qt::LeftButton);
        QCOMPARE(box->text(), QString("4"));
        QCOMPARE(asked, QList<int>({10, 1, 4}));

        bar.setCounts(70, 10, 7);
        // Seven pages just fit the seven buttons, so there is no gap. Page 7 is also the last one,
        // which turns the next button off.
        QCOMPARE(shown(), QString("1 2 3 4 5 6 7"));
        QVERIFY(!bar.nextButton()->isEnabled());
        bar.setCounts(100, 10, 1);
        // 100 entries divide evenly by 10 and make exactly 10 pages; a careless rounding up would
        // give 11.
        QCOMPARE(bar.figures().pages, 10);
        bar.setCounts(0, 10, 1);
        QCOMPARE(shown(), QString());
        QVERIFY(!bar.previousButton()->isEnabled() && !bar.nextButton()->isEnabled());
        QCOMPARE(elementText(bar.countText()), QString("0"));

        // Limit 0 reads as 10; 25 is no choice and leaves the chooser as it is.
        auto *size = qobject_cast<ComboBoxElement *>(bar.sizeChooser());
        bar.setCounts(23, 20, 1);
        QCOMPARE(bar.limit(), 20);
        bar.setCounts(23, 0, 1);
        QCOMPARE(bar.limit(), 10);
        QCOMPARE(bar.figures().pages, 3);
        bar.setCounts(23, 20, 1);
        bar.setCounts(23, 25, 1);
        QCOMPARE(bar.limit(), 20);
        // limit() reads the chooser, still at 20, while the page count uses the 25 passed in: 23
        // entries fit on one such page, where 20 a page would need two.
        QCOMPARE(bar.figures().pages, 1);
        // None of the setCounts calls above reached the size handler, although some moved the
        // chooser. If they did, a caller that reloads in that handler would start a new request
        // after every reply.
        QCOMPARE(sizeChosen, 0);
        // Choosing a size is the size handler's turn.
        size->setFocus();
        // The down key moves the chooser from 20 to the next size, 30, as a user would, and this
        // change is reported once.
        QTest::keyClick(size, Qt::Key_Down);
        QTRY_COMPARE(sizeChosen, 1);
        QCOMPARE(bar.limit(), 30);
    }

    void choosersHoldIdsAndNames()
    {
        destroyElement(page);
        page = loadLayoutString(kDateForm, body());
        auto *combo = elementByName<ComboBoxElement>("@fxForm:group");
        QVERIFY(combo);
        addComboItem(combo, "不限", -1);
        addComboItem(combo, "普通", 0);
        for (int i = 1; i <= 3; ++i)
            addComboItem(combo, QStringLiteral("分组%1").arg(i), 100 + i);
        QCOMPARE(combo->currentText(), QString("不限")); // the first item stays selected
        QCOMPARE(comboValue(combo), -1);
        // Five entries at 30 px each make 150; the three entries later in the test make 90. The
        // popup's real window height is compared with the same figure below.
        QCOMPARE(combo->dropHeight(), 150);
        selectComboValue(combo, 102);
        QCOMPARE(combo->currentText(), QString("分组2"));
        selectComboValue(combo, 999); // none: unchanged
        QCOMPARE(comboValue(combo), 102);
        selectComboValue(combo, -1);
        QCOMPARE(combo->currentText(), QString("不限"));

        combo->showPopup();
        QTRY_VERIFY(combo->view()->isVisible());
        QCOMPARE(combo->view()->window()->height(), 150);
        // The drop-down is a window of its own.
        if (const QString shots = qEnvironmentVariable("ORVANDEL_SCREENSHOTS"); !shots.isEmpty())
            combo->view()->window()->grab().save(QDir(shots).filePath("list_chooser_drop.png"));
        combo->hidePopup();

        clearCombo(combo);
        // An empty chooser reads as 0, which is also the value of "普通" and "全部软件". A caller cannot
        // tell from 0 alone that nothing is selected.
        QCOMPARE(comboValue(combo), 0);
        // The fixed entries in the last argument go in front of those from the reply, so "全部软件" is
        // first and becomes the selected one.
        fillComboFromReply(
            combo, parsed(R"({"data":[{"id":5,"name":"软件甲"},{"id":6,"name":"软件乙"}]})"),
            {{"全部软件", 0}});
        QCOMPARE(combo->count(), 3);
        QCOMPARE(combo->currentText(), QString("全部软件"));
        QCOMPARE(comboValue(combo), 0);
        selectComboValue(combo, 6);
        QCOMPARE(combo->currentText(), QString("软件乙"));
        QCOMPARE(combo->dropHeight(), 90);
        addComboItem(nullptr, "x"); // nothing happens
        QCOMPARE(comboValue(nullptr), 0);
    }

    void pickerStepsAndWritesTheMoment()
    {
        destroyElement(page);
        page = loadLayoutString(kDateForm, body());
        auto *box = elementByName<QLineEdit>("@fxForm:time");
        attachDatePicker(box, "2024-02-29 10:00:00", true);
        QVERIFY(box->isReadOnly());
        QTest::mouseClick(box, Qt::LeftButton);
        QTRY_VERIFY(anchoredLayer());
        // 2024 is a leap year, so February has a 29th, and the value after it is 1: the wheel
        // wraps within the month shown.
        QCOMPARE(column("d"), QStringList({"28", "29日", "1"}));
        QCOMPARE(column("y"), QStringList({"2023", "2024年", "2025"}));
        QCOMPARE(elementText(element("@layerDate:time")), QString("2024-02-29 10:00:00"));
        // The panel sits 4 pixels under the box.
        QWidget *panel = element("@layerDate:div");
        QTRY_COMPARE(panel->mapTo(mainWindow(), QPoint()).y(),
                     box->mapTo(mainWindow(), QPoint(0, box->height())).y() + 4);
        QCOMPARE(panel->mapTo(mainWindow(), QPoint()).x(), box->mapTo(mainWindow(), QPoint()).x());
        screenshot("picker");

        wheel(element("@layerDate:y"), 1); // back to 2023: 29 February clips to 28
        QCOMPARE(column("d"), QStringList({"27", "28日", "1"}));
        QCOMPARE(elementText(element("@layerDate:time")), QString("2023-02-28 10:00:00"));
        wheel(element("@layerDate:m"), -1); // March keeps the clipped day
        // The day lost by clipping does not return: March has a 29th, but the picker goes on from
        // 28 and not from the day it was opened with.
        QCOMPARE(elementText(element("@layerDate:time")), QString("2023-03-28 10:00:00"));
        // Fourteen steps from 10 reach 24, which is shown as 0. Each wheel turns by itself: the
        // day is still 28 in the text written below, so a wrap is not carried over.
        for (int i = 0; i < 14; ++i)
            wheel(element("@layerDate:h"), -1);
        QCOMPARE(column("h"), QStringList({"23", "0时", "1"})); // wraps
        QTest::mouseClick(static_cast<QAbstractButton *>(element("@layerDate:oper")),
                          Qt::LeftButton);
        QVERIFY(!anchoredLayer());
        QCOMPARE(box->text(), QString("2023-03-28 00:00:00"));

        // Cancel and a click beside the panel leave the box alone.
        QTest::mouseClick(box, Qt::LeftButton);
        QTRY_VERIFY(anchoredLayer());
        // The day is changed before each way of leaving, so a value written by mistake would
        // differ from the old text and be noticed.
        wheel(element("@layerDate:d"), -1);
        QTest::mouseClick(static_cast<QAbstractButton *>(element("@layerDate:cancel")),
                          Qt::LeftButton);
        QVERIFY(!anchoredLayer());
        QTest::mouseClick(box, Qt::LeftButton);
        QTRY_VERIFY(anchoredLayer());
        wheel(element("@layerDate:d"), -1);
        QWidget *layer = anchoredLayer();
        // The layer is larger than its panel, so a point 20 px in from its lower right corner
        // still hits the layer but lies beside the panel.
        QTest::mouseClick(layer, Qt::LeftButton, {},
                          QPoint(layer->width() - 20, layer->height() - 20));
        QVERIFY(!anchoredLayer());
        QCOMPARE(box->text(), QString("2023-03-28 00:00:00"));
        // So does Escape.
        QTest::mouseClick(box, Qt::LeftButton);
        QTRY_VERIFY(anchoredLayer());
        wheel(element("@layerDate:d"), -1);
        // The key is sent to the box and not to the layer, since the box is where the user's click
        // put the focus.
        QTest::keyClick(box, Qt::Key_Escape);
        QTRY_VERIFY(!anchoredLayer());
        QCOMPARE(box->text(), QString("2023-03-28 00:00:00"));
        // A click inside the panel keeps it open.
        QTest::mouseClick(box, Qt::LeftButton);
        QTRY_VERIFY(anchoredLayer());
        QTest::mouseClick(anchoredLayer(), Qt::LeftButton, {},
                          element("@layerDate:div")->geometry().center());
        QVERIFY(anchoredLayer());

        // Typing a moment into the preview moves the wheels; the year wraps at 9999.
        auto *preview = qobject_cast<QLineEdit *>(element("@layerDate:time"));
        preview->setText("9999-12-31 23:59:59");
        // The years run from 100 to 9999 and wrap in both directions, so the value after 9999 is
        // 100.
        QCOMPARE(column("y"), QStringList({"9998", "9999年", "100"}));
        wheel(element("@layerDate:y"), -1);
        QCOMPARE(column("y"), QStringList({"9999", "100年", "101"}));
        preview->setText("2024-1"); // half typed: the wheels stay
        QCOMPARE(column("y"), QStringList({"9999", "100年", "101"}));
        preview->setText(QString()); // emptied: back to the start
        // The start is the moment the picker was opened with, 2023-03-28, so the month wheel
        // returns to 3 from the typed December.
        QCOMPARE(column("m"), QStringList({"2", "3月", "4"}));
        QTest::mouseClick(static_cast<QAbstractButton *>(element("@layerDate:now")),
                          Qt::LeftButton);
        // The "now" button writes to the box at once, without the confirm button. Validity is
        // checked first, because a time difference from an invalid moment would say nothing.
        QVERIFY(readMoment(box->text()).isValid());
        QVERIFY(qAbs(readMoment(box->text()).secsTo(QDateTime::currentDateTime())) < 5);

        // An empty box starts at the current moment.
        box->clear();
        QTest::mouseClick(box, Qt::LeftButton);
        QTRY_VERIFY(anchoredLayer());
        QVERIFY(qAbs(readMoment(elementText(element("@layerDate:time")))
                         .secsTo(QDateTime::currentDateTime())) < 5);
    }

    void timeAdjusterExtendsAndShortens()
    {
        destroyElement(page);
        page = loadLayoutString(kDateForm, body());
        auto *box = elementByName<QLineEdit>("@fxForm:time");
        auto *button = elementByName<QAbstractButton>("@fxForm:timeAdjust");
        bindTimeAdjuster(button, box);
        // Unit buttons have the ids 0 to 5, in this order (0 is no id to childById).
        auto unit = [](int id) {
            return static_cast<QAbstractButton *>(
                childElements(element("@layerOperTime:time")).value(id));
        };
        auto amount = [] { return qobject_cast<QLineEdit *>(element("@layerOperTime:data")); };

        // Past expiry plus one month: from now.
        box->setText("2020-01-31 08:00:00");
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_VERIFY(anchoredLayer());
        QVERIFY(unit(0)->isChecked());
        QTest::mouseClick(unit(4), Qt::LeftButton);
        QVERIFY(unit(4)->isChecked() && !unit(0)->isChecked());
        QTest::keyClicks(amount(), "1");
        screenshot("adjust_time");
        const QString before = momentText(adjustedTime({}, nowToSecond(), TimeUnit::Months, 1));
        QTest::mouseClick(static_cast<QAbstractButton *>(element("@layerOperTime:oper")),
                          Qt::LeftButton);
        const QString after = momentText(adjustedTime({}, nowToSecond(), TimeUnit::Months, 1));
        QVERIFY2(box->text() == before || box->text() == after, qPrintable(box->text()));
        QVERIFY(!anchoredLayer());

        // Minus one month: from the stored past time.
        box->setText("2020-03-31 08:00:00");
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_VERIFY(anchoredLayer());
        QTest::mouseClick(unit(4), Qt::LeftButton);
        QTest::keyClicks(amount(), "--1x.");
        QCOMPARE(amount()->text(), QString("-1")); // a second "-" and other keys are swallowed
        // Enter in the amount confirms as "确定" does.
        QTest::keyClick(amount(), Qt::Key_Return);
        QCOMPARE(box->text(), QString("2020-02-29 08:00:00"));
        QVERIFY(!anchoredLayer());

        // Clamps while typing and on a unit switch, where weeks stop at 521 and months at 121;
        // cancel writes nothing.
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_VERIFY(anchoredLayer());
        QTest::keyClicks(amount(), "99999999");
        QCOMPARE(amount()->text(), QString("5256000"));
        QTest::mouseClick(unit(3), Qt::LeftButton);
        QCOMPARE(amount()->text(), QString("521"));
        QTest::mouseClick(unit(4), Qt::LeftButton);
        QCOMPARE(amount()->text(), QString("121"));
        QTest::mouseClick(unit(0), Qt::LeftButton); // minutes change nothing
        QCOMPARE(amount()->text(), QString("121"));
        QTest::mouseClick(unit(3), Qt::LeftButton);
        amount()->clear();
        QTest::keyClicks(amount(), "600");
        QCOMPARE(amount()->text(), QString("520"));
        QTest::mouseClick(unit(5), Qt::LeftButton);
        QCOMPARE(amount()->text(), QString("10"));
        QTest::mouseClick(static_cast<QAbstractButton *>(element("@layerOperTime:cancel")),
                          Qt::LeftButton);
        QVERIFY(!anchoredLayer());
        QCOMPARE(box->text(), QString("2020-02-29 08:00:00"));

        // A box destroyed while the layer is open receives nothing.
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_VERIFY(anchoredLayer());
        destroyElement(box);
        QTest::keyClicks(amount(), "2");
        QTest::mouseClick(static_cast<QAbstractButton *>(element("@layerOperTime:oper")),
                          Qt::LeftButton);
        QVERIFY(!anchoredLayer());
    }

    void tallyAdjusterAddsTwoDecimals()
    {
        destroyElement(page);
        page = loadLayoutString(kDateForm, body());
        auto *box = elementByName<QLineEdit>("@fxForm:tally");
        auto *button = elementByName<QAbstractButton>("@fxForm:tallyAdjust");
        bindTallyAdjuster(button, box);
        auto amount = [] { return qobject_cast<QLineEdit *>(element("@layerOperTally:data")); };
        box->setText("12.5");
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_VERIFY(anchoredLayer());
        // Of these keys the second point and the later "-" are dropped, which leaves -2.25. Added
        // to 12.5 this gives the 10.25 expected in the box, written without needless zeros.
        QTest::keyClicks(amount(), "-2..2-5");
        QCOMPARE(amount()->text(), QString("-2.25"));
        screenshot("adjust_tally");
        QTest::mouseClick(static_cast<QAbstractButton *>(element("@layerOperTally:oper")),
                          Qt::LeftButton);
        QCOMPARE(box->text(), QString("10.25"));

        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_VERIFY(anchoredLayer());
        QTest::keyClicks(amount(), "123456789");
        // Nine digits go over the limit, so the text becomes the largest amount allowed,
        // 99999999.99, instead of the last digit being refused.
        QCOMPARE(amount()->text(), QString("99999999.99"));
        // Set directly, not typed, so the text has one decimal until the box loses the focus;
        // moving the focus to another box is what fills it up to 3.10.
        amount()->setText("3.1");
        box->setFocus(); // leaving the box writes two decimals
        QTRY_COMPARE(amount()->text(), QString("3.10"));
        QTest::mouseClick(static_cast<QAbstractButton *>(element("@layerOperTally:cancel")),
                          Qt::LeftButton);
        QCOMPARE(box->text(), QString("10.25"));
    }

    void oneAnchoredLayerAtATime()
    {
        destroyElement(page);
        page = loadLayoutString(kDateForm, body());
        auto *time = elementByName<QLineEdit>("@fxForm:time");
        bindTallyAdjuster(elementByName("@fxForm:tallyAdjust"), elementByName("@fxForm:tally"));
        attachDatePicker(time);
        QTest::mouseClick(time, Qt::LeftButton);
        QTRY_VERIFY(element("@layerDate:div"));
        // The tally button lies under the picker's layer: open it directly.
        QTest::mouseClick(elementByName<QAbstractButton>("@fxForm:tallyAdjust"), Qt::LeftButton);
        // Emitting the signal makes the adjuster open its layer while the picker is still up,
        // something a user could not do with the mouse.
        emit elementByName<QAbstractButton>("@fxForm:tallyAdjust")->clicked();
        QTRY_VERIFY(element("@layerOperTally:div"));
        // Opening the second layer has taken the first one away, so its elements can no longer be
        // found by name.
        QVERIFY(!element("@layerDate:div"));
    }
};

// The macro supplies main with a QApplication, which widgets need. The moc output is included
// below it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(ListGuiTest)
#include "list_gui_test.moc"
