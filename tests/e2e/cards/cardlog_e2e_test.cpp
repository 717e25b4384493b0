// The card usage log and its filter layer against orvandel-service with its demo data (49 uses
// of the cards of demo01 and its sub-agents): the quick controls, the filter checks, the filter
// document as the whole body, and its restoring.
#include "card_e2e.h"
#include "pages/cards/card_log.h"
#include "service_harness.h"
#include "shell/layers.h"
#include "shell/session_body.h"
#include "shell/settings.h"
#include "support/client_driver.h"
#include "support/e2e_case.h"
#include "support/paging.h"
#include "support/service_relay.h"
#include "toolkit/combo_box.h"
#include "toolkit/element.h"
#include "toolkit/list_box.h"
#include "toolkit/names.h"
#include "ui/filter_layer.h"
#include "ui/list_page.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

using namespace driver;
using namespace cards;

namespace {

// Looked up again on each call, not kept, because the cases unload the page and open it anew.
ListBoxElement *list()
{
    return elementByName<ListBoxElement>("@cardSlistEmploy:list");
}

QWidget *bar()
{
    return elementByName("@cardSlistEmploy:body");
}

} // namespace

// Each case starts from init(), which opens the page, and ends in cleanup(), which leaves nothing
// held and no request running. The cases read relay->mark() just before an action and ask for the
// requests sent since, so earlier traffic does not count. Bodies are compared as JSON text, which
// makes the order of the keys part of the check.
class CardLogE2eTest : public E2eCase
{
    Q_OBJECT

    void openLog()
    {
        QAbstractButton *entry = menuEntry(QStringLiteral("卡密使用记录"));
        QVERIFY(entry);
        QTest::mouseClick(entry, Qt::LeftButton);
        QVERIFY(cardLogPage().isOpen());
        // Ten rows are a full first page. The software chooser is waited for separately below, as
        // a case that chooses from it needs its entries there.
        QTRY_VERIFY(!isLoading() && list()->rowCount() == 10);
        QTRY_COMPARE(combo("@cardSlistEmploy:software")->count(), 5);
    }

    // The body expected when no filter is set, written out as text so that it does not lean on the
    // client's own body builder. With app 1, an empty key and page 1 it holds "appid":1,
    // "cdkey":"" and "curr":1. The texts go in without JSON escaping, so pass only ones that need
    // none.
    QString quickBody(qint64 app, const QString &cdkey, const QString &user, int page) const
    {
        return QStringLiteral(R"({"user":"demo01","token":"%1","appid":%2,"cdkey":"%3",)"
                              R"("userName":"%4","cardsid":-1,"curr":%5,"limit":10})")
            .arg(token)
            .arg(app)
            .arg(cdkey, user)
            .arg(page);
    }

    void openFilter()
    {
        click("@cardSlistEmploy:screen");
        QVERIFY(cardLogFilterLayer().form().isOpen());
        // The layer's choosers are filled after it opens. Choosing a software before its five
        // entries are there would find nothing to choose.
        QTRY_COMPARE(combo("@cardSlistEmployScreen:software")->count(), 5);
    }

    // Applies the filter as it stands and returns the body sent. It waits first for exactly one
    // request, then for the loading to end, so the caller may read the list at once. The QTRY
    // macros leave with a plain return and do not fit a function with a result. A wait that times
    // out gives an empty document instead, and the caller's comparison then fails.
    JsonDocument applyFilter()
    {
        const int before = relay->mark();
        click("@cardSlistEmployScreen:oper");
        if (!QTest::qWaitFor([&] { return relay->sent("getAppCardLog", before).size() == 1; }))
            return {};
        if (!QTest::qWaitFor([] { return !isLoading(); }))
            return {};
        return relay->sent("getAppCardLog", before).value(0);
    }

  private slots:
    void initTestCase() { QVERIFY2(startRelayedClient("cardlog_"), qPrintable(startError())); }

    // Runs before each data row too. The toast goes first, as a message left by the row before
    // would break the checks for an empty toast.
    void init()
    {
        destroyElement(toastRoot());
        openLog();
    }

    // The release comes before the wait: a case that failed while a reply was held would otherwise
    // keep the page loading until the wait times out. Rows whose filter was refused leave the
    // layer open, so it is closed here.
    void cleanup()
    {
        relay->release();
        cardLogFilterLayer().form().close();
        QTRY_VERIFY(!isLoading());
    }

    void opensOnPageOneAndSearchesWithTheQuickControls()
    {
        const int before = relay->mark();
        // init() has already opened the page, so it is unloaded to make the next request the
        // page's own first one, recorded after the mark.
        cardLogPage().unload();
        openLog();
        QCOMPARE(relay->sent("getAppCardLog", before).value(0).toJson(), quickBody(0, "", "", 1));
        // The count is the total over all pages, not the ten rows shown.
        QCOMPARE(elementText(pagingElement(bar(), "count")), QString("49"));
        // Copy cells only: no row buttons.
        QTRY_VERIFY(list()->templateObject(0, 14));
        QVERIFY(!list()->templateObject(0, 101) && !list()->templateObject(0, 102));
        screenshot("page");

        // The user searched for comes from a row on show, so the case does not depend on a name in
        // the demo data.
        const QString user = list()->cell(0, 6);
        QVERIFY(!user.isEmpty());
        choose("@cardSlistEmploy:software", "云端记账助手");
        type("@cardSlistEmploy:userName", user);
        // Marked after both fields are set. The single request found below is then the button's,
        // and filling in the fields is not counted.
        const int search = relay->mark();
        click("@cardSlistEmploy:search");
        QTRY_COMPARE(relay->sent("getAppCardLog", search).size(), 1);
        QCOMPARE(relay->sent("getAppCardLog", search)[0].toJson(), quickBody(1, "", user, 1));
        QTRY_VERIFY(!isLoading());
        // Without this an empty list would pass the loop below unchecked.
        QVERIFY(list()->rowCount() > 0);
        // A row passes when its user contains the text; an equal name is not asked for.
        for (const QString &shown : columnCells(list(), "user"))
            QVERIFY(shown.contains(user));
    }

    // Each row fills the layer once. The length rows come in pairs, the longest text accepted and
    // one byte more, and an expected message that is empty means the filter is sent.
    void filterChecksComeInOrder_data()
    {
        QTest::addColumn<QString>("cdkey");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("lifeType");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("remarks");
        QTest::addColumn<QString>("message"); // empty: applied

        const QString none = "不限";
        const QString day = "2026-01-01 00:00:00";
        QTest::newRow("card key of 36 bytes") << QString(36, 'A') << "" << none << ""
                                              << ""
                                              << ""
                                              << "";
        QTest::newRow("card key of 37 bytes") << QString(37, 'A') << "" << none << ""
                                              << ""
                                              << ""
                                              << "请输入小于36位的卡密信息.";
        // Lengths count two bytes for a Chinese character: eight of them make 16 and pass, and the
        // "a" of the next row makes 17. The remarks work alike, 200 characters and an "r" being
        // 401.
        QTest::newRow("user of 16 bytes") << "" << QString(8, u'用') << none << ""
                                          << ""
                                          << ""
                                          << "";
        QTest::newRow("user of 17 bytes") << "" << QString(8, u'用') + "a" << none << ""
                                          << ""
                                          << ""
                                          << "请输入小于16位的用户使用者.";
        QTest::newRow("after, without a time") << ""
                                               << ""
                                               << "大于"
                                               << ""
                                               << ""
                                               << ""
                                               << "请输入卡密使用时间.";
        // Only the range needs a second time; a single day is complete with the start.
        QTest::newRow("on a day, the start only") << ""
                                                  << ""
                                                  << "指定" << day << ""
                                                  << ""
                                                  << "";
        QTest::newRow("range without an end") << ""
                                              << ""
                                              << "范围" << day << ""
                                              << ""
                                              << "请输入卡密使用时间范围.";
        QTest::newRow("range") << ""
                               << ""
                               << "范围" << day << "2026-03-01 00:00:00"
                               << ""
                               << "";
        QTest::newRow("remarks of 400 bytes") << ""
                                              << "" << none << ""
                                              << "" << QString(400, 'r') << "";
        QTest::newRow("remarks of 401 bytes") << ""
                                              << "" << none << ""
                                              << "" << QString(200, u'备') + "r"
                                              << "请输入长度小于400的用户备注.";
        // Both values are too long, so the message shows which check runs first.
        QTest::newRow("the card key before the user")
            << QString(37, 'A') << QString(17, 'u') << none << ""
            << ""
            << ""
            << "请输入小于36位的卡密信息.";
    }

    void filterChecksComeInOrder()
    {
        QFETCH(QString, cdkey);
        QFETCH(QString, user);
        QFETCH(QString, lifeType);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, remarks);
        QFETCH(QString, message);

        openFilter();
        commitText(element("@cardSlistEmployScreen:cdkey"), cdkey);
        commitText(element("@cardSlistEmployScreen:userName"), user);
        // Chosen before the times are written, because the field for the end is on show only for a
        // range.
        choose("@cardSlistEmployScreen:lifeType", lifeType);
        edit("@cardSlistEmployScreen:lifeTime")->setText(start); // as the picker writes it
        if (lifeType == "范围") {
            QVERIFY(element("@cardSlistEmployScreen:lifeTimes")->isVisible());
            edit("@cardSlistEmployScreen:lifeTimes")->setText(end);
            screenshot("filter_layer_range");
        }
        commitText(element("@cardSlistEmployScreen:remarks"), remarks);
        // The state chooser is there to see, never part of the filter.
        QCOMPARE(comboItems(combo("@cardSlistEmployScreen:state")), QString("不限|正常|锁定"));
        choose("@cardSlistEmployScreen:state", "锁定");

        // Taken once the form is filled in, so both outcomes below count only what the click on
        // "oper" sends.
        const int mark = relay->mark();
        if (!message.isEmpty()) {
            click("@cardSlistEmployScreen:oper");
            QCOMPARE(toastText(), message);
            QVERIFY(cardLogFilterLayer().form().isOpen());
            // The toast has been seen by now, so the click has been handled and a count of zero is
            // not just an early look.
            QCOMPARE(relay->sent("getAppCardLog", mark).size(), 0);
            return;
        }
        const JsonDocument sent = applyFilter();
        QVERIFY(!cardLogFilterLayer().form().isOpen());
        // The keys are set in the order the client sends them, since the JSON texts are compared.
        // Fields left empty are expected too, as empty texts.
        JsonDocument expected = newSessionBody();
        expected.setInt64("appid", 0);
        expected.setInt64("cardsid", -1);
        expected.setText("cdkey", cdkey);
        expected.setText("userName", user);
        // The type is sent as its place in the chooser: "不限" is 0, "指定" 3 and "范围" 4.
        expected.setInt("lifeType",
                        QStringList{"不限", "小于", "大于", "指定", "范围"}.indexOf(lifeType));
        expected.setText("lifeTime", start);
        expected.setText("lifeTimes", end);
        expected.setText("remarks", remarks);
        expected.setInt("curr", 1);
        expected.setInt("limit", 10);
        QCOMPARE(sent.toJson(), expected.toJson());
        QVERIFY(toastText().isEmpty()); // the service took it
    }

    void theFilterIsTheWholeBodyIsRestoredAndCancelledOrKept()
    {
        openFilter();
        choose("@cardSlistEmployScreen:software", "云端记账助手");
        // The card types depend on the software chosen and arrive later, so the list is waited for
        // before one is picked.
        QTRY_COMPARE(comboItems(combo("@cardSlistEmployScreen:cards")),
                     QString("不限|天卡|周卡|月卡|季卡|年卡|VIP月卡"));
        choose("@cardSlistEmployScreen:cards", "月卡");
        choose("@cardSlistEmployScreen:lifeType", "范围");
        // A century wide, so that the time leaves the demo uses in and the software and card type
        // do the narrowing.
        edit("@cardSlistEmployScreen:lifeTime")->setText("2000-01-01 00:00:00");
        edit("@cardSlistEmployScreen:lifeTimes")->setText("2100-01-01 00:00:00");
        const JsonDocument filtered = applyFilter();
        QCOMPARE(filtered.getInt64("appid"), 1);
        QCOMPARE(filtered.getInt64("cardsid"), 3);
        QVERIFY(!filtered.exists("state"));
        QVERIFY(list()->rowCount() > 0);
        // With the duplicates gone, one entry left means that every row shown has this card type.
        QStringList types = columnCells(list(), "cardsName");
        types.removeDuplicates();
        QCOMPARE(types, QStringList{"月卡"});

        // Quick controls are not used while it is set, paging included.
        type("@cardSlistEmploy:cdkey", "QQQ");
        type("@cardSlistEmploy:userName", "nobody");
        int mark = relay->mark();
        click("@cardSlistEmploy:search");
        QTRY_COMPARE(relay->sent("getAppCardLog", mark).size(), 1);
        QCOMPARE(relay->sent("getAppCardLog", mark)[0].toJson(), filtered.toJson());
        QTRY_VERIFY(!isLoading());

        // Reopened: the saved values, the card type under its software only.
        openFilter();
        // Waited for, as the choosers have to be filled before the saved choice can show.
        QTRY_COMPARE(combo("@cardSlistEmployScreen:software")->currentText(),
                     QString("云端记账助手"));
        QTRY_COMPARE(combo("@cardSlistEmployScreen:cards")->currentText(), QString("月卡"));
        QCOMPARE(combo("@cardSlistEmployScreen:lifeType")->currentText(), QString("范围"));
        QVERIFY(element("@cardSlistEmployScreen:lifeTimes")->isVisible());
        QCOMPARE(edit("@cardSlistEmployScreen:lifeTimes")->text(), QString("2100-01-01 00:00:00"));
        screenshot("filter_layer_restored");
        choose("@cardSlistEmployScreen:software", "极速文件传输");
        QTRY_COMPARE(comboItems(combo("@cardSlistEmployScreen:cards")),
                     QString("不限|月卡|年卡|500点卡"));
        // The new software has a "月卡" as well, yet the earlier choice is not carried over by its
        // name.
        QCOMPARE(combo("@cardSlistEmployScreen:cards")->currentText(), QString("不限"));
        // "out" keeps the filter.
        click("@cardSlistEmployScreen:out");
        mark = relay->mark();
        click("@cardSlistEmploy:new");
        QTRY_COMPARE(relay->sent("getAppCardLog", mark).size(), 1);
        // The switch to the other software was left by "out", so the body is still the one applied
        // first.
        QCOMPARE(relay->sent("getAppCardLog", mark)[0].toJson(), filtered.toJson());
        QTRY_VERIFY(!isLoading());

        // "cancel" brings the quick controls back.
        openFilter();
        mark = relay->mark();
        click("@cardSlistEmployScreen:cancel");
        QTRY_COMPARE(relay->sent("getAppCardLog", mark).size(), 1);
        // The quick fields kept what was typed while the filter was set, and now it is sent: no
        // software (0), "QQQ" and "nobody". No use matches, hence the empty list.
        QCOMPARE(relay->sent("getAppCardLog", mark)[0].toJson(), quickBody(0, "QQQ", "nobody", 1));
        QTRY_VERIFY(!isLoading());
        QCOMPARE(list()->rowCount(), 0);
    }

    void aReplyAfterThePageClosedIsDropped()
    {
        // Held before the click, so the reply cannot arrive until the page has been unloaded.
        relay->hold("getAppCardLog");
        const int mark = relay->mark();
        click("@cardSlistEmploy:search");
        QTRY_COMPARE(relay->sent("getAppCardLog", mark).size(), 1);
        QVERIFY(isLoading());
        cardLogPage().unload();
        relay->release();
        QTRY_VERIFY(!isLoading()); // the reply has been handled
        QCOMPARE(toastText(), QString());
    }

    void cleanupTestCase()
    {
        // Nothing may be left waiting in the relay when the client is stopped.
        relay->release();
        stopClient();
    }
};

QTEST_MAIN(CardLogE2eTest)
#include "cardlog_e2e_test.moc"
