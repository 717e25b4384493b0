// What the home page, the title bar and the lists show at a glance, against orvandel-service
// with its demo data: the home page's charts (their points against sums worked out here from the
// service's own rows) and the page following a window narrowed after a wide one, the search box in
// the title bar (each kind opens its page with the very request that page's own search sends), the
// users expiring within 7 days and the expiry marks, and the badge that a new shop order puts on
// the menu.
#include "app/startup.h"
#include "pages/account/home_page.h"
#include "pages/shared/global_search.h"
#include "pages/store/order_watch.h"
#include "pages/users/code_list.h"
#include "pages/users/user_list.h"
#include "service_harness.h"
#include "shell/layers.h"
#include "shell/routes.h"
#include "shell/settings.h"
#include "support/client_driver.h"
#include "support/service_relay.h"
#include "toolkit/element.h"
#include "toolkit/element_layout.h"
#include "toolkit/list_box.h"
#include "toolkit/names.h"
#include "ui/list_page.h"
#include "json/json_document.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QChartView>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolTip>
#include <QtTest>

#include <map>
#include <memory>

using namespace driver;

namespace {

// Checks what the client shows against values worked out apart from it. The client's requests pass
// through a relay that records them and can script or hold the replies, while a second session,
// agent, reads rows from the service itself. A test typically takes a relay mark, acts on the
// window, waits for loading to end and then looks at what was sent since the mark. All tests share
// one client, window and service: cleanup releases the relay, drops its scripts and restores the
// window size, but rows changed through execSql stay for the tests that follow.
const QStringList kCharts = {"余额走势", "每日消费", "软件销量"};

QString money(double v)
{
    // The charts are compared as text, so 9 has to read "9.00" here too.
    return QString::number(v, 'f', 2);
}

// The chart (or its empty state) named title on the home page.
QWidget *chartNamed(const QString &title)
{
    QWidget *home = homePage();
    if (!home)
        return nullptr;
    // A chart and its empty state carry the same accessible name, so either type is accepted;
    // other widgets with that name are passed over.
    for (QWidget *w : home->findChildren<QWidget *>())
        if (isLive(w) && w->accessibleName() == title &&
            (qobject_cast<QChartView *>(w) || qobject_cast<QLabel *>(w)))
            return w;
    return nullptr;
}

// What assistive tools read of it.
QString describedAs(QWidget *w)
{
    // A widget without an accessible interface, or a null one, reads as an empty string.
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(w);
    return face ? face->text(QAccessible::Description) : QString();
}

// Also true when the charts show their empty state, since chartNamed finds those labels as well.
bool chartsDrawn()
{
    for (const QString &title : kCharts)
        if (!chartNamed(title))
            return false;
    return true;
}

// Goes by way of another page so that the home page is opened afresh and asks for its data again,
// even when it was already showing. A wait that fails returns from this helper only, and the
// calling test runs on with the failure recorded.
void openHome()
{
    QTest::mouseClick(menuEntry(QStringLiteral("交易记录")), Qt::LeftButton);
    QTRY_VERIFY(!isLoading());
    QTest::mouseClick(menuEntry(QStringLiteral("主页")), Qt::LeftButton);
    QTRY_VERIFY(homePage() && chartsDrawn());
}

// The home page scrolled to its end, where the daily chart is.
void scrollHomeToEnd()
{
    auto *body = qobject_cast<QScrollArea *>(elementByName("@homeDev:body"));
    QVERIFY(body);
    body->verticalScrollBar()->setValue(body->verticalScrollBar()->maximum());
}

// A reply whose data is not an array gives no rows, which also ends the paging in allRows.
QJsonArray rowsOf(const servicetest::Reply &reply)
{
    return reply.data().toArray();
}

// Accepts an amount sent either as text or as a number; text that is not a number counts as 0.
double number(const QJsonValue &v)
{
    return v.isString() ? v.toString().toDouble() : v.toDouble();
}

// Text in another form, an empty one included, gives an invalid time, which callers can test with
// isValid.
QDateTime momentOf(const QJsonValue &v)
{
    return QDateTime::fromString(v.toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// The first matching request since the mark, or an empty string when none was sent.
QString listBodies(ServiceRelay &relay, const QString &action, int since)
{
    return textsWithTokenT(relay.sent(action, since)).value(0);
}

// The newest matching request. With none sent the index is -1, for which value gives an empty
// string.
QString lastBody(ServiceRelay &relay, const QString &action, int since)
{
    return textsWithTokenT(relay.sent(action, since)).value(relay.sent(action, since).size() - 1);
}

// Empty when no popup is open, so callers can check the lines without looking for the popup first.
QStringList popupLines()
{
    QStringList lines;
    if (auto *popup = qobject_cast<QListWidget *>(globalSearchPopup()))
        for (int i = 0; i < popup->count(); ++i)
            lines << popup->item(i)->text();
    return lines;
}

QLineEdit *searchBox()
{
    return elementByName<QLineEdit>("@main:search");
}

// Reaches the box by its shortcut and returns once the popup is up, so popupLines can be read
// straight after. Focus has to arrive before typing starts, or the keys could go elsewhere.
void typeInSearch(const QString &text)
{
    QLineEdit *box = searchBox();
    QVERIFY(box && box->isVisible());
    QTest::keyClick(mainWindow(), Qt::Key_K, Qt::ControlModifier); // the shortcut
    QTRY_VERIFY(box->hasFocus());
    type("@main:search", text);
    QTRY_VERIFY(globalSearchPopup());
}

// The expiry cell marks of a list's shown rows, by the expiry texts: "soon", "passed" or "".
QList<std::pair<QString, QString>> shownMarks(ListBoxElement *list, int cellId)
{
    // A row without a cell of this id adds nothing, so the result can be shorter than the list.
    QList<std::pair<QString, QString>> marks;
    for (int row : list->instancedRows())
        if (QWidget *cell = list->templateObject(row, cellId))
            marks.append({elementText(cell), elementPropertyText(cell, "expiry")});
    return marks;
}

} // namespace

class InsightE2eTest : public QObject
{
    Q_OBJECT

    servicetest::ServiceUnderTest service;
    QTemporaryDir dir;
    // Held by pointer because the relay and the agent are both built on a service that has to be
    // running first.
    std::unique_ptr<ServiceRelay> relay;
    std::unique_ptr<servicetest::ServiceClient> agent;

    // Goes through the agent's own session, so it leaves no trace among the requests the relay
    // records.
    servicetest::Reply ask(const char *action, QJsonObject body)
    {
        return agent->callWithSession(QString::fromUtf8(action), body);
    }

    // Every row of a list action, page by page as the service gives them.
    QJsonArray allRows(const char *action, QJsonObject keys = {})
    {
        QJsonArray rows;
        // A page with fewer than 50 rows is the last one: 120 rows take three requests (50, 50,
        // 20), and 100 rows also take three, the last being empty. The limit of 99 pages ends the
        // loop even if full pages keep coming.
        for (int page = 1; page < 100; ++page) {
            keys["curr"] = page;
            keys["limit"] = 50;
            const QJsonArray some = rowsOf(ask(action, keys));
            for (const QJsonValue &row : some)
                rows.append(row);
            if (some.size() < 50)
                break;
        }
        return rows;
    }

  private slots:
    void initTestCase()
    {
        QVERIFY2(service.start(), qPrintable(service.error()));
        // Runs at double scale get their own prefix, so their screenshots do not replace those
        // taken at normal scale.
        setScreenshotPrefix(qEnvironmentVariableIntValue("QT_SCALE_FACTOR") == 2 ? "insight_2x_"
                                                                                 : "insight_");
        configureClient(service, dir);
        // The relay is put in place before the client logs in, so the session runs through it from
        // the start.
        relay = std::make_unique<ServiceRelay>(service);
        relay->routeClient();
        QVERIFY(startLoggedInClient(service, dir, QSize(1280, 800)));
        mainWindow()->activateWindow();
        // The search shortcut and the focus checks need an active window.
        QVERIFY(QTest::qWaitForWindowActive(mainWindow()));
        agent = std::make_unique<servicetest::ServiceClient>(service);
        QVERIFY(agent->logIn(service.demoUser(), service.demoPassword()));
    }

    void cleanup()
    {
        // Held replies are let go before settling, so that none is left over to arrive during the
        // next test.
        relay->release();
        relay->clearScripts();
        QVERIFY(settleRequests());
        // A message left by one test must not be on screen in the next.
        destroyElement(toastRoot());
        mainWindow()->resize(1280, 800);
    }

    // The charts' points are the service's own rows summed per day here.
    void chartsShowTheServiceRows()
    {
        openHome();
        const QDate today = QDate::currentDate();
        QList<QDate> days;
        // Thirty days, oldest first: days[0] is 29 days ago and days[29] is today, the same
        // positions the chart's points have.
        for (int i = 29; i >= 0; --i)
            days << today.addDays(-i);
        const QDateTime start = days.first().startOfDay();

        // The balance at each day's end: the newest move up to then, else the oldest move's
        // balance before it.
        const QJsonArray moves = allRows("getChargeLog");
        QVERIFY(moves.size() > 0);
        QStringList balance, flow;
        for (const QDate &day : days) {
            // Midnight of the next day, compared with "<": a move at 23:59:59 belongs to this day,
            // one at 00:00:00 to the next.
            const QDateTime end = day.addDays(1).startOfDay();
            QString after;
            QDateTime newest;
            double spent = 0, earned = 0;
            for (const QJsonValue &v : moves) {
                const QJsonObject m = v.toObject();
                const QDateTime t = momentOf(m["createdTime"]);
                // Of moves in the same second the first in the list wins, which is the newest as
                // long as the service lists the newest first. Taking moves.last() as the oldest
                // below rests on the same order.
                if (t < end && (!newest.isValid() || t > newest)) {
                    newest = t;
                    after = money(number(m["backPrice"]));
                }
                // Only this day's moves count towards the flow, while the balance above looks at
                // all earlier ones. Changes of -5.00 and 8.00 give 5.00 spent and 8.00 earned.
                if (t.date() == day) {
                    const double change = number(m["price"]);
                    (change < 0 ? spent : earned) += std::abs(change);
                }
            }
            // No move had happened by the end of this day, so the balance is what the oldest move
            // started from. If that move took 10.00 to 9.00, each day before it shows 10.00.
            if (after.isEmpty())
                after = money(number(moves.last().toObject()["lastPrice"]));
            balance << day.toString("MM-dd") + " " + after;
            flow << day.toString("MM-dd") + " 支出 " + money(spent) + " 收入 " + money(earned);
        }
        QCOMPARE(describedAs(chartNamed("余额走势")), balance.join("; "));
        QCOMPARE(describedAs(chartNamed("每日消费")), flow.join("; "));
        // The newest balance is what the figures say.
        QVERIFY(balance.last().endsWith(elementText(elementByName("@homeDev:balance"))));

        std::map<QString, qint64> sold;
        for (const QJsonValue &v : allRows("getAppCardAdd", {{"appid", 0}})) {
            const QJsonObject p = v.toObject();
            // The start is midnight of the first of the 30 days, so a sale from that whole day
            // still counts.
            if (momentOf(p["createdTime"]) >= start)
                sold[p["appName"].toString()] += qint64(number(p["count"]));
        }
        QVERIFY(!sold.empty());
        QList<std::pair<QString, qint64>> ranked(sold.begin(), sold.end());
        // The map hands the names over in sorted order and the stable sort keeps it, so software
        // with equal sales stays ordered by name.
        std::stable_sort(ranked.begin(), ranked.end(),
                         [](const auto &a, const auto &b) { return a.second > b.second; });
        QStringList sales;
        for (const auto &[name, count] : ranked)
            sales << name + " " + QString::number(count);
        QCOMPARE(describedAs(chartNamed("软件销量")), sales.join("; "));
        QVERIFY(elementText(elementByName("@homeCharts:balanceNote")).isEmpty()); // not cut

        // The exact value where the pointer rests on a point.
        auto *view = qobject_cast<QChartView *>(chartNamed("余额走势"));
        QVERIFY(view);
        QChart *chart = view->chart();
        // On the line a quarter of the way back from today's point, nearest to today.
        const QString last = balance.last();
        // Today is x = 29 and yesterday x = 28, so the line at 28.75 weighs them 0.75 to 0.25.
        // With 10.00 yesterday and 9.00 today, y is 9.25.
        const double y =
            0.75 * last.section(' ', 1).toDouble() + 0.25 * balance[28].section(' ', 1).toDouble();
        // Three coordinate systems are crossed: from the series' values to the chart, on to the
        // scene and then to the view's pixels.
        const QPointF at = chart->mapToPosition(QPointF(28.75, y), chart->series()[0]);
        const QPoint onView = view->mapFromScene(chart->mapToScene(at));
        // The pointer comes to rest there (a move as the window delivers it).
        QMouseEvent move(QEvent::MouseMove, onView, view->viewport()->mapToGlobal(onView),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &move);
        // The tooltip must give the nearest point's own balance, not the value on the line under
        // the pointer.
        QTRY_COMPARE(QToolTip::text(), last.section(' ', 0, 0) + " 余额 " + last.section(' ', 1));
        QToolTip::hideText();

        screenshot("home_1280x800");
        scrollHomeToEnd();
        screenshot("home_1280x800_end");
        // The page is reopened after the resize, so it is laid out at this width from the start;
        // theHomePageFollowsANarrowingWindow covers a page that stays open.
        mainWindow()->resize(1024, 768);
        openHome();
        screenshot("home_1024x768");
        scrollHomeToEnd();
        screenshot("home_1024x768_end");
    }

    void chartsWithoutRecordsSaySo()
    {
        // A successful reply with no rows, so the charts have to tell an empty log from a failed
        // request.
        const QByteArray none =
            R"({"status":200,"msg":"","data":[],"count":0,"curr":1,"limit":50})";
        relay->scriptEvery("getChargeLog", none);
        relay->scriptEvery("getAppCardAdd", none);
        openHome();
        for (const QString &title : kCharts) {
            // openHome has already waited for all three names, so a null cast here means the label
            // stands in the chart's place, not that nothing was found.
            QVERIFY2(!qobject_cast<QChartView *>(chartNamed(title)), qPrintable(title));
            QCOMPARE(elementText(chartNamed(title)), QString("近30天暂无记录"));
            QCOMPARE(describedAs(chartNamed(title)), QString("近30天暂无记录"));
        }
        screenshot("home_empty_1280x800");
        mainWindow()->resize(1024, 768);
        openHome();
        screenshot("home_empty_1024x768");
    }

    // Laid out in a wide window and then narrowed, the home page follows the window: its cards
    // and charts stay inside the page's margins, with nothing to scroll sideways.
    void theHomePageFollowsANarrowingWindow()
    {
        openHome();
        auto *body = qobject_cast<QScrollArea *>(elementByName("@homeDev:body"));
        QVERIFY(body);
        auto *content = qobject_cast<LayoutPanel *>(body->widget());
        QVERIFY(content);
        // Widest first: each later size has to shrink a layout that was made for more room.
        for (const QSize size : {QSize(1920, 1080), QSize(1280, 800), QSize(1024, 768)}) {
            QVERIFY(resizeWindow(size));
            const QString at = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
            screenshot("home_narrowed_" + at);
            QWidget *viewport = body->viewport();
            QVERIFY2(body->horizontalScrollBar()->maximum() == 0,
                     qPrintable(QStringLiteral("at %1 the page is %2 px in a %3 px view")
                                    .arg(at)
                                    .arg(content->width())
                                    .arg(viewport->width())));
            // QRect::right() is the last pixel inside, hence the strict comparison below. In a
            // 1000 px view with 20 px of padding the limit is 980, and a card from 20 that is 960
            // wide ends at 979 and passes.
            const int right = viewport->width() - content->elementLayout()->padding().right();
            for (QWidget *w : content->findChildren<QWidget *>()) {
                // Only visible widgets with a style class and the charts are measured; plain inner
                // widgets are left out.
                if (!w->isVisible() || (w->property("styleClass").toString().isEmpty() &&
                                        !qobject_cast<QChartView *>(w)))
                    continue;
                const QRect r(w->mapTo(viewport, QPoint(0, 0)), w->size());
                QVERIFY2(r.left() >= 0 && r.right() < right,
                         qPrintable(QStringLiteral("at %1 %2 %3 ends at %4, the page at %5")
                                        .arg(at, w->metaObject()->className(),
                                             w->property("styleClass").toString())
                                        .arg(r.right())
                                        .arg(right)));
            }
            scrollHomeToEnd();
            screenshot("home_narrowed_" + at + "_end");
            // Back to the top, so the next size's first screenshot shows the start of the page.
            body->verticalScrollBar()->setValue(0);
        }
    }

    // A log longer than 20 pages of 50 is read no further; the chart says so.
    void longLogsAreCutWithANote()
    {
        QString rows;
        const QString now = QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss");
        // The same 50 rows answer each page asked for, all stamped with the current time, so the
        // whole sum falls on today, the last day in the chart's description.
        for (int i = 0; i < 50; ++i)
            rows += QString(R"(%1{"id":%2,"createdTime":"%3","lastPrice":"10.00","price":"-1.00",)"
                            R"("backPrice":"9.00","remarks":""})")
                        .arg(i ? "," : "")
                        .arg(5000 - i)
                        .arg(now);
        relay->scriptEvery(
            "getChargeLog",
            QString(R"({"status":200,"msg":"","data":[%1],"count":5000,"curr":1,"limit":50})")
                .arg(rows)
                .toUtf8());
        // The two clicks of openHome are done by hand here, because the mark has to fall between
        // them: only the requests of this one opening may be counted.
        QTest::mouseClick(menuEntry(QStringLiteral("交易记录")), Qt::LeftButton);
        QTRY_VERIFY(!isLoading());
        QVERIFY(settleRequests());
        const int before = relay->mark();
        QTest::mouseClick(menuEntry(QStringLiteral("主页")), Qt::LeftButton);
        QTRY_COMPARE(elementText(elementByName("@homeCharts:balanceNote")),
                     QString("仅统计最近1000条记录"));
        // The reply claims 5000 records, but reading stops after 20 pages.
        QCOMPARE(relay->sent("getChargeLog", before).size(), 20);
        // 20 pages of 50 rows at -1.00 each make 1000.00 spent and nothing earned.
        QVERIFY(describedAs(chartNamed("每日消费")).endsWith(" 支出 1000.00 收入 0.00"));
    }

    // The charts never hold a click up, and a page left early drops their replies.
    void chartsNeverHoldAClick()
    {
        // Keeps the sales reply back, so the page can be watched while one of its charts is still
        // waiting.
        relay->hold("getAppCardAdd");
        QTest::mouseClick(menuEntry(QStringLiteral("主页")), Qt::LeftButton);
        // Loading has ended and the balance chart is drawn although the sales reply is
        // outstanding.
        QTRY_VERIFY(homePage() && !isLoading() && chartNamed("余额走势"));
        QVERIFY(!chartNamed("软件销量")); // still reading
        QTest::mouseClick(menuEntry(QStringLiteral("交易记录")), Qt::LeftButton);
        // The next page opens and fills with rows while the home page's request is still held.
        QTRY_VERIFY(!isLoading() && elementByName<ListBoxElement>("@chargeSlist:list") &&
                    elementByName<ListBoxElement>("@chargeSlist:list")->rowCount() > 0);
        relay->release();
        QVERIFY(settleRequests());
        // The late reply must not bring the home page back.
        QVERIFY(!homePage());
        // A view may still hang in the widget tree after its page is gone, so only a live one with
        // the sales name counts against the test.
        for (QChartView *view : mainWindow()->findChildren<QChartView *>())
            QVERIFY(!isLive(view) || view->accessibleName() != "软件销量");
    }

    // Each kind of text opens its page with the body that page's own search sends.
    void searchSendsWhatThePageOwnSearchSends()
    {
        struct Kind
        {
            // The text typed, the popup line it must produce, the request that line leads to and
            // the page's own field that should receive the text.
            QString term, line, action, field;
        };
        // A key of 32 characters; the popup shortens it to its first 12 and last 8, as the
        // expected line shows.
        const QString card = "ABCDEF0123456789ABCDEF0123456789";
        const QList<Kind> kinds = {
            {card, "卡密列表:搜索卡密 “ABCDEF012345…23456789”", "getAppCardList",
             "@cardSlist:cdkey"},
            {"sunxin", "用户列表:搜索用户 “sunxin”", "getAppUserList", "@userSlist:userName"},
            {"demosub", "代理商列表:搜索代理商 “demosub”", "getAppAgentList", "@agentSlist:name"},
            {"DD2026", "订单列表:搜索订单号 “DD2026”", "getMallOrderList", "@orderSlist:name"},
        };
        for (const Kind &kind : kinds) {
            openHome();
            // Marked after the home page has opened, so that its own requests stay out of the
            // count.
            int before = relay->mark();
            typeInSearch(kind.term);
            const QStringList lines = popupLines();
            QVERIFY2(lines.contains(kind.line), qPrintable(lines.join(" | ")));
            if (kind.action == "getAppCardList") {
                QCOMPARE(lines.size(), 1); // a card key is nothing else
                screenshot("search_popup_card");
            }
            if (kind.action == "getAppUserList")
                screenshot("search_popup_user");
            auto *popup = qobject_cast<QListWidget *>(globalSearchPopup());
            // The line is looked up by its text because a term can offer several lines, and its
            // position among them is not fixed here.
            const int row = int(lines.indexOf(kind.line));
            QTest::mouseClick(popup->viewport(), Qt::LeftButton, {},
                              popup->visualItemRect(popup->item(row)).center());
            QTRY_VERIFY(!globalSearchPopup() && !isLoading());
            QVERIFY(settleRequests());
            // Exactly one: the page must not load its unfiltered list first and then search.
            QCOMPARE(relay->sent(kind.action, before).size(), 1);
            const QString viaSearch = listBodies(*relay, kind.action, before);
            // The term has moved into the page's own field, and the search box is left empty.
            QCOMPARE(edit(kind.field)->text(), kind.term);
            QCOMPARE(searchBox()->text(), QString());

            // The page's own search with the same text.
            before = relay->mark();
            type(kind.field, kind.term);
            // The search button shares the field's prefix: "@cardSlist:cdkey" gives
            // "@cardSlist:search".
            const QString table = kind.field.section(':', 0, 0);
            click(table + ":search");
            QTRY_VERIFY(!isLoading());
            QVERIFY(settleRequests());
            // The whole texts are compared, so a difference in key order fails just as a different
            // value does.
            QCOMPARE(lastBody(*relay, kind.action, before), viaSearch);
        }
        // Not a card key: no card line.
        typeInSearch("sunxin");
        QVERIFY(!popupLines().join("|").contains("卡密列表"));
        QTest::keyClick(searchBox(), Qt::Key_Escape);
        QTRY_VERIFY(!globalSearchPopup());
    }

    // Pages are offered by a part of their caption, and only those the session's powers allow. The
    // powers are changed in the client's session alone and put back before the end, since the
    // later tests use the same session.
    void searchOpensPagesByCaptionWithinThePowers()
    {
        typeInSearch("交易");
        // The filter leaves only the lines that open a page, as the same text may also be offered
        // as a search in a list.
        QCOMPARE(popupLines().filter("打开页面"), QStringList{"打开页面 — 交易记录"});
        QTest::keyClick(searchBox(), Qt::Key_Return);
        QTRY_VERIFY(!isLoading() && elementByName("@chargeSlist:list"));
        QVERIFY(menuEntry("交易记录")->isChecked());

        typeInSearch("列表");
        QVERIFY(popupLines().contains("打开页面 — 留言列表"));
        QVERIFY(popupLines().contains("打开页面 — 在线列表"));
        QTest::keyClick(searchBox(), Qt::Key_Escape);
        // Powers that withhold the messages and the online sessions: their pages are not offered.
        const QString powers = session().power;
        JsonDocument fewer;
        fewer.load(powers);
        fewer.setInt("msg", 0);
        fewer.setInt("online", 0);
        session().power = fewer.toJson();
        // Asks searchChoices directly, without the popup, so the changed powers are read at the
        // moment of the call.
        for (const SearchChoice &choice : searchChoices("列表"))
            QVERIFY2(choice.path != "soft/" && choice.path != "user/onlineSlist",
                     qPrintable(choice.text));
        auto offersMessages = [] {
            for (const SearchChoice &choice : searchChoices("留言"))
                if (choice.path == "soft/")
                    return true;
            return false;
        };
        QVERIFY(!offersMessages());
        session().power = powers;
        // With the powers restored the page is offered again, which shows that the powers held it
        // back and not the search text.
        QVERIFY(offersMessages());
    }

    // The count of users expiring within 7 days is the service's; a click lists them under the
    // filter, shown as active.
    void expiringUsersAreCountedAndListed()
    {
        // Two of the demo agent's users expire in the next days.
        QVERIFY(service.execSql("UPDATE end_users SET expireTime = datetime('now','localtime','+3 "
                                "days') WHERE user IN ('wumin25', 'wangjun31')"));
        // Opened after the update, so the page asks for the count with the two changed users in
        // it.
        openHome();
        const QDateTime now = QDateTime::currentDateTime();
        int soon = 0;
        for (const QJsonValue &v :
             allRows("getAppUserList",
                     {{"appid", 0}, {"groupid", -1}, {"state", -1}, {"userName", ""}})) {
            const QDateTime t = momentOf(v.toObject()["expireTime"]);
            // Adds 1 for each user inside the range, both ends included: an expiry in 3 days
            // counts, one that passed yesterday or lies 8 days ahead does not.
            soon += t >= now && t <= now.addDays(7);
        }
        // Guards against a comparison of 0 with 0, which would prove nothing.
        QVERIFY(soon > 0);
        QTRY_COMPARE(elementText(elementByName("@homeDev:expiring")), QString::number(soon));

        const int before = relay->mark();
        click("@homeDev:expiring");
        QTRY_VERIFY(userListPage().isOpen() && !isLoading());
        QVERIFY(menuEntry("用户列表")->isChecked());
        const JsonDocument sent = relay->sent("getAppUserList", before).value(0);
        // The order of the keys is pinned as well as their names.
        QCOMPARE(keyOrder(sent), QString("user token appid groupid state userName timeType "
                                         "expireTime expireTimes tallyType tally mac email phone "
                                         "qq open remarks curr limit"));
        QCOMPARE(sent.getInt("timeType"), 3);
        auto *list = elementByName<ListBoxElement>("@userSlist:list");
        // The list shows one page of at most 10 rows: 12 expiring users give 10 rows, 4 give 4.
        QTRY_COMPARE(list->rowCount(), std::min(soon, 10));
        QVERIFY(userListPage().isFiltered());
        QVERIFY(elementText(element("@userSlist:screen")).endsWith("(已启用)"));
        // Under this filter no unmarked or already expired row may appear.
        for (const auto &[text, mark] : shownMarks(list, 8))
            QCOMPARE(mark, QString("soon"));
        screenshot("expiring_users");
    }

    // Expiry cells that have passed or fall within 7 days are marked, the others not.
    void expiryCellsAreMarked_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("cell");
        QTest::newRow("users") << "用户列表"
                               << "@userSlist:list" << 8;
        QTest::newRow("codes") << "单码列表"
                               << "@cdkeySlist:list" << 9;
    }

    void expiryCellsAreMarked()
    {
        QFETCH(QString, caption);
        QFETCH(QString, list);
        QFETCH(int, cell);
        QTest::mouseClick(menuEntry(caption), Qt::LeftButton);
        QTRY_VERIFY(!isLoading() && elementByName<ListBoxElement>(list)->rowCount() > 0);
        ListBoxElement *box = elementByName<ListBoxElement>(list);
        const QDateTime now = QDateTime::currentDateTime();
        QSet<QString> seen;
        for (const auto &[text, mark] : shownMarks(box, cell)) {
            const QDateTime t = momentOf(QJsonValue(text));
            // The tests run in order, so each needs only one bound. Text that is no date has no
            // mark, an hour ago is "passed", 6 days ahead is "soon" and 8 days ahead has none.
            const QString expected = !t.isValid()          ? ""
                                     : t < now             ? "passed"
                                     : t <= now.addDays(7) ? "soon"
                                                           : "";
            QCOMPARE(mark, expected);
            seen << mark;
        }
        // At least one row has to carry a mark, or the loop could pass on a list with nothing to
        // mark.
        QVERIFY(seen.contains("passed") || seen.contains("soon"));
        screenshot("marks_" + QString(QTest::currentDataTag()));
    }

    // A new order put into the shop puts the badge up within one look; opening the page clears it.
    void aNewOrderPutsTheBadgeUp()
    {
        // The poll is set before the main frame is opened again, and is turned back to 0 the same
        // way at the end, so the tests around this one run without it.
        setOrderPoll(1);
        QVERIFY(navigate("main", "back"));
        QTRY_VERIFY(!isLoading());
        QVERIFY(settleRequests() && settleRequests());
        const int before = relay->mark();
        // One look has to finish before the insert: orders that are already there must not count
        // as new, and only what comes after it may.
        QTRY_VERIFY(relay->sent("getMallOrderList", before).size() >= 1); // a look without news
        QVERIFY(settleRequests());
        QCOMPARE(newOrderCount(), 0);
        // Copies one of the agent's existing orders under a new number, so its references to goods
        // and software hold. With no order to copy, nothing is inserted and the wait for a count
        // of 1 fails.
        QVERIFY(service.execSql(
            "INSERT INTO orders (agentId, orderId, goodsId, appId, cardsId, mentId, orderType, "
            "type, "
            "state, count, price, pricePay, feePay, contact, ip, remarks, info, payTime, "
            "createdTime) SELECT agentId, 'DD209901010001', goodsId, appId, cardsId, mentId, "
            "orderType, type, 0, 1, price, price, 0, 'QQ 1', '127.0.0.1', '', '', '', "
            "datetime('now','localtime') FROM orders WHERE agentId = 1 LIMIT 1"));
        QTRY_COMPARE(newOrderCount(), 1);
        QWidget *entry = menuEntry("订单列表");
        auto *badge = entry->findChild<QLabel *>("newOrders");
        QVERIFY(badge && badge->isVisible());
        // The menu scrolls, so the entry is brought into view before the screenshot and the click.
        if (auto *menu = qobject_cast<QScrollArea *>(element("@back:menu")))
            menu->ensureWidgetVisible(entry);
        QCOMPARE(badge->text(), QString("1"));
        // The count is also given in words, for those who cannot see the badge.
        QCOMPARE(entry->accessibleDescription(), QString("1个新订单"));
        screenshot("order_badge");
        QTest::mouseClick(entry, Qt::LeftButton);
        QTRY_VERIFY(!isLoading());
        QCOMPARE(newOrderCount(), 0);
        // findChild finds hidden widgets too, so the badge must have been removed and not just
        // hidden.
        QVERIFY(!entry->findChild<QLabel *>("newOrders"));
        setOrderPoll(0);
        QVERIFY(navigate("main", "back"));
        QTRY_VERIFY(!isLoading());
    }

    void cleanupTestCase() { stopClient(); }
};

QTEST_MAIN(InsightE2eTest)
#include "insight_e2e_test.moc"
