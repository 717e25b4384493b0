// The card list and its filter layer against orvandel-service with its demo data (demo01 sees
// 102 card keys of its own and its sub-agents'): what the agent sees, what was sent, and what
// lock, unlock, refund and delete did to the store.
#include "card_e2e.h"
#include "pages/cards/card_list.h"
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
#include "ui/combo_fill.h"
#include "ui/filter_layer.h"
#include "ui/list_page.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QtTest>

using namespace driver;
using namespace cards;

namespace {

// The rights as JSON text, every one granted; "outCard" is the one that the refund cases vary.
const QString kAllPowers = QStringLiteral(
    R"({"agent":1,"msg":1,"userData":1,"mac":1,"pwd":1,"pwds":1,"online":1,"renew":1,"userDel":1,"outCard":1})");

ListBoxElement *list()
{
    return elementByName<ListBoxElement>("@cardSlist:list");
}

QWidget *bar()
{
    return elementByName("@cardSlist:body");
}

// Finds a button of a row by its template id: 1 checks the row, 101 locks or unlocks, 102 deletes
// and 103 refunds. Null when the row has no such object at the moment, as with rows outside the
// view.
QAbstractButton *rowButton(int row, int id)
{
    return qobject_cast<QAbstractButton *>(list()->templateObject(row, id));
}

QString cell(int row, const QString &column)
{
    return cardListPage().cell(row, column);
}

// Sets a date-time box as the picker does (the box itself is read-only).
void pickTime(const QString &name, const QString &moment)
{
    edit(name)->setText(moment);
}

} // namespace

class CardListE2eTest : public E2eCase
{
    Q_OBJECT

    void openCards()
    {
        QAbstractButton *entry = menuEntry(QStringLiteral("卡密列表"));
        QVERIFY(entry);
        QTest::mouseClick(entry, Qt::LeftButton);
        QVERIFY(cardListPage().isOpen());
        // Ten rows are one full page, matching the limit of 10 in the request.
        QTRY_VERIFY(!isLoading() && list()->rowCount() == 10);
        // Row buttons can appear later than the row data, so the first one is awaited before a
        // case clicks any.
        QTRY_VERIFY(rowButton(0, 1));
        // Five entries: "全部软件" and the four programs of the demo data.
        QTRY_COMPARE(combo("@cardSlist:software")->count(), 5);
    }

    // The body a list request carries without a filter, as JSON.
    QString quickBody(qint64 app, const QString &cdkey, int page) const
    {
        // Key order matters here, since the result is compared as text. The -1 values stand for no
        // choice of group, card type and state; an app of 0 means all software.
        return QStringLiteral(R"({"user":"demo01","token":"%1","appid":%2,"cdkey":"%3",)"
                              R"("groupid":-1,"cardsid":-1,"state":-1,"curr":%4,"limit":10})")
            .arg(token)
            .arg(app)
            .arg(cdkey)
            .arg(page);
    }

    // The filter document as the layer builds it, plus the paging keys.
    static JsonDocument filterBody(const JsonDocument &fields, int page)
    {
        // Starts from the same session fields as the client's own requests and adds the keys in
        // the order they are sent, since both sides are compared as JSON text.
        JsonDocument body = newSessionBody();
        // Fields that the caller leaves out get the value of an untouched chooser: 0 for the
        // software, -1 for group, card type and state.
        for (const QString key : {"appid", "groupid", "cardsid", "state"})
            body.setInt64(key,
                          fields.exists(key) ? fields.getInt64(key) : (key == "appid" ? 0 : -1));
        body.setText("cdkey", fields.getText("cdkey"));
        body.setInt("timeType", fields.getInt("timeType"));
        body.setText("createdTime", fields.getText("createdTime"));
        body.setText("createdTimes", fields.getText("createdTimes"));
        body.setInt("tallyType", fields.getInt("tallyType"));
        body.setText("tally", fields.getText("tally"));
        body.setText("remarks", fields.getText("remarks"));
        body.setInt("curr", page);
        body.setInt("limit", 10);
        return body;
    }

    void openFilter()
    {
        // The layer must be closed at the start, otherwise the click would not prove that the
        // button opens it.
        QVERIFY(!cardFilterLayer().form().isOpen());
        click("@cardSlist:screen");
        QVERIFY(cardFilterLayer().form().isOpen());
        // The software entries are loaded after opening; choose() needs them in place.
        QTRY_COMPARE(combo("@cardSlistScreen:software")->count(), 5);
    }

    // Applies the open layer and returns the list request it caused.
    JsonDocument applyFilter()
    {
        // Two waits are needed: one for the request to be recorded, one for its reply to be shown.
        // After that the list rows belong to the filter. A timeout gives an empty document, which
        // callers can tell from a real body.
        const int before = relay->mark();
        click("@cardSlistScreen:oper");
        if (!QTest::qWaitFor([&] { return relay->sent("getAppCardList", before).size() == 1; }))
            return {};
        if (!QTest::qWaitFor([] { return !isLoading(); }))
            return {};
        return relay->sent("getAppCardList", before).value(0);
    }

  private slots:
    void initTestCase()
    {
        QVERIFY2(startRelayedClient("cardlist_"), qPrintable(startError()));
        session().power = kAllPowers;
    }

    void init()
    {
        // A refund case may have left reduced rights behind; they have to be back before the page
        // is opened.
        session().power = kAllPowers;
        destroyElement(toastRoot());
        openCards();
    }

    void cleanup()
    {
        // Held replies are let go first, because the loading layer cannot disappear while one is
        // outstanding. The confirm and filter layers are closed here too, since a case that failed
        // half-way can leave them open over the next one.
        relay->release();
        if (QWidget *sure = confirmLayer())
            destroyElement(sure);
        cardFilterLayer().form().close();
        QTRY_VERIFY(!isLoading());
    }

    void opensOnPageOneWithTheQuickControls()
    {
        const int before = relay->mark();
        // init() has already opened the page, so it is unloaded and opened again after the mark to
        // record its first request.
        cardListPage().unload();
        openCards();
        // The opening request asks for page 1 with all software and no card key.
        QCOMPARE(relay->sent("getAppCardList", before).value(0).toJson(), quickBody(0, "", 1));
        QCOMPARE(elementText(pagingElement(bar(), "count")), QString("102"));
        QCOMPARE(comboItems(combo("@cardSlist:software")),
                 QString("全部软件|云端记账助手|极速文件传输|智能客服机器人|短视频批量剪辑"));
        // Quick software and card key go into the next search.
        choose("@cardSlist:software", "云端记账助手");
        // The first eight characters of a key are enough: the search sends them as typed and the
        // list shows the one card that starts with them.
        type("@cardSlist:cdkey", "5684188E");
        const int search = relay->mark();
        click("@cardSlist:search");
        QTRY_COMPARE(relay->sent("getAppCardList", search).size(), 1);
        // The chosen program is sent by its id, which is 1 for "云端记账助手".
        QCOMPARE(relay->sent("getAppCardList", search)[0].toJson(), quickBody(1, "5684188E", 1));
        QTRY_VERIFY(!isLoading());
        QCOMPARE(columnCells(list(), "cdkey"), QStringList{"5684188ECCF9B25ECF5C1D2DEE3F0731"});
    }

    void refundButtonsNeedTheRefundPower_data()
    {
        // Only the number 1 grants the refund: a missing key, 0 and 2 all hide the button.
        QTest::addColumn<QString>("power");
        QTest::addColumn<bool>("shown");
        QTest::newRow("granted") << kAllPowers << true;
        QTest::newRow("without the key") << R"({"agent":1,"msg":1})" << false;
        QTest::newRow("withheld") << R"({"agent":1,"outCard":0})" << false;
        QTest::newRow("not exactly 1") << R"({"agent":1,"outCard":2})" << false;
    }

    void refundButtonsNeedTheRefundPower()
    {
        QFETCH(QString, power);
        QFETCH(bool, shown);
        // The rights are changed before the page is built anew, so that the buttons are made under
        // them.
        session().power = power;
        cardListPage().unload();
        openCards();
        int refundable = 0;
        for (int row = 0; row < list()->rowCount(); ++row) {
            QAbstractButton *refund = rowButton(row, 103);
            if (!refund)
                continue; // not scrolled into view
            const bool offered = cell(row, "out") == QStringLiteral("退卡");
            // Counts the rows seen with a refund on offer. The check after the loop fails when
            // there was none, as the comparisons would then show nothing about the power.
            refundable += offered ? 1 : 0;
            // Both conditions are needed: the agent's right and the row's own "out" text.
            QCOMPARE(refund->isVisible(), shown && offered);
            QVERIFY(rowButton(row, 101)->isVisible()); // lock and delete stay
            QVERIFY(rowButton(row, 102)->isVisible());
        }
        QVERIFY(refundable > 0);
        screenshot(shown ? "with_refund" : "without_refund");
    }

    void lockThenUnlockFlipsCaptionAndState()
    {
        const int row = rowWhere(list(), "state", "未使用");
        QVERIFY(row >= 0);
        // The id identifies the card across reloads, where a row number could point to another
        // card.
        const QString id = cell(row, "id");
        QCOMPARE(rowButton(row, 101)->text(), QString("锁定"));

        // Each step gives the type that is sent, then the toast, state and button caption expected
        // afterwards. Type 1 locks and leaves a button offering "解锁"; type 0 undoes it and brings
        // "锁定" back.
        const struct
        {
            int type;
            QString message, state, caption;
        } steps[] = {{1, "锁定成功.", "已锁定", "解锁"}, {0, "解锁成功.", "未使用", "锁定"}};
        for (const auto &step : steps) {
            const int before = relay->mark();
            // The row is looked up by id again, because the first step has reloaded the list.
            click(rowButton(rowWhere(list(), "id", id), 101));
            QTRY_COMPARE(toastText(), step.message);
            QCOMPARE(
                relay->sent("setAppCardList", before).value(0).toJson(),
                QStringLiteral(R"({"user":"demo01","token":"%1","data":{"cardid":%2,"type":%3}})")
                    .arg(token, id)
                    .arg(step.type));
            // The action is followed by exactly one reload; the new state is read only after that
            // reload is shown.
            QTRY_COMPARE(relay->sent("getAppCardList", before).size(), 1);
            QTRY_VERIFY(!isLoading());
            const int now = rowWhere(list(), "id", id);
            QCOMPARE(cell(now, "state"), step.state);
            QTRY_COMPARE(rowButton(now, 101)->text(), step.caption);
        }
    }

    void refundAsksOnceThenRemovesTheCardAndCreditsItsOwner()
    {
        const int row = rowWhere(list(), "out", "退卡");
        QVERIFY(row >= 0);
        const QString id = cell(row, "id");
        // The list also shows cards of sub-agents, so the money may belong to someone other than
        // demo01.
        const QString owner = cell(row, "bossName");
        const QString cdkey = cell(row, "cdkey");
        // Two decimals, formatted in SQL, so that the balance can be compared as text with the sum
        // computed below.
        const QString balance =
            QStringLiteral("SELECT printf('%.2f', balance) FROM agents WHERE userName = '%1'")
                .arg(owner);
        const QString before = storeValue(service, balance);
        // The price in the purchase record counts; the card's own price stands in when there is no
        // record or it has no price.
        const double refund =
            storeValue(service, QStringLiteral("SELECT coalesce(r.price, c.price) FROM cards c "
                                               "LEFT JOIN purchase_records r ON r.id = c.recordId "
                                               "WHERE c.id = %1")
                                    .arg(id))
                .toDouble();
        QVERIFY(refund > 0);
        const int count = elementText(pagingElement(bar(), "count")).toInt();

        // Declined: nothing is sent.
        int mark = relay->mark();
        // The question comes up at once and blocks nothing else, so its text can be checked
        // directly after the click.
        click(rowButton(row, 103));
        QVERIFY(confirmLayer());
        QCOMPARE(elementText(elementByName("@layerSure:msg")),
                 QString("确定退卡?退卡后卡密将删除,购卡金额则会返回到余额"));
        screenshot("refund_confirm");
        click("@layerSure:cancel");
        QVERIFY(!confirmLayer());
        // The mark was taken before the question, so this covers opening it as well as declining
        // it.
        QCOMPARE(relay->sent("outAppCardList", mark).size(), 0);

        // Accepted: one question, then the card goes and its price returns to its owner.
        mark = relay->mark();
        click(rowButton(row, 103));
        click("@layerSure:oper");
        QVERIFY(!confirmLayer());
        // The toast shows that the service has answered; the store is read only after it.
        QTRY_COMPARE(toastText(),
                     QStringLiteral("退卡成功,%1元已退回余额.").arg(refund, 0, 'f', 2));
        // The body names the card by id alone; owner and price are not sent.
        QCOMPARE(relay->sent("outAppCardList", mark).value(0).toJson(),
                 QStringLiteral(R"({"user":"demo01","token":"%1","data":{"cardid":%2}})")
                     .arg(token, id));
        QCOMPARE(storeValue(service, "SELECT count(*) FROM cards WHERE id = " + id), QString("0"));
        // The balance grows by exactly the refund: 100.00 and a price of 25 would have to read
        // 125.00.
        QCOMPARE(storeValue(service, balance), QString::number(before.toDouble() + refund, 'f', 2));
        // The owner's newest log entry must name the refunded key, which ties the credit to this
        // card.
        QCOMPARE(
            storeValue(service, QStringLiteral("SELECT remarks FROM charge_log WHERE agentId = "
                                               "(SELECT id FROM agents WHERE userName = '%1') "
                                               "ORDER BY id DESC LIMIT 1")
                                    .arg(owner)),
            "退卡:" + cdkey);
        QTRY_COMPARE(relay->sent("getAppCardList", mark).size(), 1);
        QTRY_VERIFY(!isLoading());
        QCOMPARE(rowWhere(list(), "id", id), -1);
        // The total drops by one, so the reload did not just move the card to another page.
        QCOMPARE(elementText(pagingElement(bar(), "count")), QString::number(count - 1));
    }

    void deleteOnARowLeavesTheCheckedRows()
    {
        // The ids are read before anything is deleted, since the reload afterwards shifts the
        // rows.
        const QString first = cell(0, "id"), second = cell(1, "id"), third = cell(2, "id");
        // Two rows are checked, yet the delete button of a third one is used: the checks must not
        // widen what is deleted.
        click(rowButton(0, 1));
        click(rowButton(1, 1));
        const int mark = relay->mark();
        click(rowButton(2, 102));
        QCOMPARE(elementText(elementByName("@layerSure:msg")), QString("确定删除?"));
        click("@layerSure:oper");
        QTRY_COMPARE(toastText(), QString("删除成功."));
        // The data is an array, as for a delete of several cards, but holds only the clicked row.
        QCOMPARE(relay->sent("delAppCardList", mark).value(0).toJson(),
                 QStringLiteral(R"({"user":"demo01","token":"%1","data":[{"id":%2}]})")
                     .arg(token, third));
        QCOMPARE(storeValue(service, "SELECT count(*) FROM cards WHERE id = " + third),
                 QString("0"));
        // Both checked cards must still be in the store.
        for (const QString &kept : {first, second})
            QCOMPARE(storeValue(service, "SELECT count(*) FROM cards WHERE id = " + kept),
                     QString("1"));
        QTRY_VERIFY(!isLoading());
    }

    void deleteSetSendsTheCheckedRowsOrAsksForSome()
    {
        int mark = relay->mark();
        // With no row checked, the page answers with a toast and neither asks nor sends.
        click("@cardSlist:delSet");
        QCOMPARE(toastText(), QString("请选择数据."));
        QVERIFY(!confirmLayer());
        QCOMPARE(relay->sent("delAppCardList", mark).size(), 0);

        // Rows 3 and 5 are not adjacent, so a range from first to last would be noticed by the
        // body check.
        const QString first = cell(3, "id"), second = cell(5, "id");
        click(rowButton(3, 1));
        click(rowButton(5, 1));
        mark = relay->mark();
        click("@cardSlist:delSet");
        click("@layerSure:oper");
        QTRY_COMPARE(toastText(), QString("删除成功."));
        // One request carries all checked rows, in list order.
        QCOMPARE(relay->sent("delAppCardList", mark).value(0).toJson("data"),
                 QStringLiteral(R"([{"id":%1},{"id":%2}])").arg(first, second));
        QCOMPARE(
            storeValue(service, QStringLiteral("SELECT count(*) FROM cards WHERE id IN (%1, %2)")
                                    .arg(first, second)),
            QString("0"));
        QTRY_COMPARE(relay->sent("getAppCardList", mark).size(), 1);
        QTRY_VERIFY(!isLoading());
    }

    void anActionReturnsToPageOneWithTheFilterKept()
    {
        openFilter();
        choose("@cardSlistScreen:state", "正常");
        // Keeps the body of the filtered page 1 as the yardstick for the reload after the action.
        const JsonDocument filtered = applyFilter();
        QVERIFY(!filtered.isEmpty());
        // Moving to page 2 first is what makes the return to page 1 visible.
        QTest::mouseClick(pageButton(bar(), "2"), Qt::LeftButton);
        QTRY_COMPARE(checkedPage(bar()), QString("2"));
        QTRY_VERIFY(!isLoading());

        const int row = rowWhere(list(), "state", "未使用");
        QVERIFY(row >= 0);
        const QString id = cell(row, "id");
        const int mark = relay->mark();
        click(rowButton(row, 101));
        QTRY_COMPARE(toastText(), QString("锁定成功."));
        QTRY_COMPARE(relay->sent("getAppCardList", mark).size(), 1);
        // One comparison proves two things: the filter fields are unchanged, and "curr" is 1 again
        // although page 2 was open.
        QCOMPARE(relay->sent("getAppCardList", mark)[0].toJson(), filtered.toJson());
        QTRY_COMPARE(checkedPage(bar()), QString("1"));
        QTRY_VERIFY(!isLoading());
        // Put the card back for the other cases.
        QVERIFY(service.execSql("UPDATE cards SET state = 0 WHERE id = " + id));
    }

    void aCardWithoutAnIdIsRefusedBeforeAnythingIsSent()
    {
        // The service has no such card, so the next list reply is scripted: a single row with id 0
        // that still offers all three buttons.
        relay->scriptNext("getAppCardList",
                          R"({"status":200,"msg":"","count":1,"limit":10,"curr":1,"data":[{"id":0,)"
                          R"("appName":"云端记账助手","cdkey":"00000000000000000000000000000000",)"
                          R"("edit":"锁定","out":"退卡","dele":"删除"}]})");
        click("@cardSlist:new");
        QTRY_VERIFY(!isLoading() && list()->rowCount() == 1);
        QTRY_VERIFY(rowButton(0, 103));
        // Taken after the scripted list is shown, so that only the button clicks count.
        const int mark = relay->mark();
        // Lock and refund are both refused on the spot, and the refund does so before its question
        // appears.
        for (int button : {101, 103}) {
            // The old toast is removed, otherwise the second button would pass on the message of
            // the first.
            destroyElement(toastRoot());
            click(rowButton(0, button));
            QCOMPARE(toastText(), QString("错误的卡密."));
            QVERIFY(!confirmLayer());
        }
        QVERIFY(!isLoading());
        QCOMPARE(relay->sent("setAppCardList", mark).size(), 0);
        QCOMPARE(relay->sent("outAppCardList", mark).size(), 0);
    }

    void aReplyAfterThePageClosedIsDropped()
    {
        const int row = rowWhere(list(), "state", "未使用");
        QVERIFY(row >= 0);
        const QString id = cell(row, "id");
        // Holding the reply keeps the action unfinished while the page is closed.
        relay->hold("setAppCardList");
        const int mark = relay->mark();
        click(rowButton(row, 101));
        // The request must be out before the page is unloaded, or there would be no late reply to
        // drop.
        QTRY_COMPARE(relay->sent("setAppCardList", mark).size(), 1);
        QVERIFY(isLoading());
        cardListPage().unload();
        relay->release();
        QTRY_VERIFY(!isLoading()); // the reply has been handled
        QCOMPARE(toastText(), QString());
        // A handled reply would have reloaded the list; a dropped one must not.
        QCOMPARE(relay->sent("getAppCardList", mark).size(), 0);
        // Dropping the reply does not undo the lock in the store, so the state is set back for
        // cases that look for an unused card.
        QVERIFY(service.execSql("UPDATE cards SET state = 0 WHERE id = " + id));
    }

    void filterChecksComeInOrder_data()
    {
        QTest::addColumn<QString>("cdkey");
        QTest::addColumn<QString>("timeType");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("tallyType");
        QTest::addColumn<QString>("tally");
        QTest::addColumn<QString>("remarks");
        QTest::addColumn<QString>("message"); // empty: the filter is applied

        // The fixed first entry of the choosers, meaning that this field is not filtered.
        const QString none = "不限";
        const QString day = "2026-01-01 00:00:00";
        // The limit is 36 bytes inclusive, although the message speaks of less than 36. Chinese
        // characters count as two bytes, so 18 of them still fit and one more letter does not.
        QTest::newRow("card key of 36 bytes") << QString(36, 'A') << none << ""
                                              << "" << none << ""
                                              << ""
                                              << "";
        QTest::newRow("card key of 37 bytes") << QString(37, 'A') << none << ""
                                              << "" << none << ""
                                              << ""
                                              << "请输入小于36位的卡密信息.";
        QTest::newRow("card key of 18 Chinese characters") << QString(18, u'卡') << none << ""
                                                           << "" << none << ""
                                                           << ""
                                                           << "";
        QTest::newRow("card key of 18 Chinese and one more")
            << QString(18, u'卡') + "A" << none << ""
            << "" << none << ""
            << ""
            << "请输入小于36位的卡密信息.";
        QTest::newRow("before, without a time") << ""
                                                << "小于"
                                                << ""
                                                << "" << none << ""
                                                << ""
                                                << "请输入卡密创建时间.";
        // An ordinary and a full-width space: white space alone counts as no time.
        QTest::newRow("on a day, a time of spaces") << ""
                                                    << "指定"
                                                    << " \u3000"
                                                    << "" << none << ""
                                                    << ""
                                                    << "请输入卡密创建时间.";
        // "指定" needs the start only; the end is asked for by "范围" alone.
        QTest::newRow("on a day, the start only") << ""
                                                  << "指定" << day << "" << none << ""
                                                  << ""
                                                  << "";
        // The start is given, so the message is the one about the range and not about a missing
        // time.
        QTest::newRow("range without an end") << ""
                                              << "范围" << day << "" << none << ""
                                              << ""
                                              << "请输入卡密创建时间范围.";
        QTest::newRow("range") << ""
                               << "范围" << day << "2026-02-01 00:00:00" << none << ""
                               << ""
                               << "";
        QTest::newRow("points type without points") << "" << none << ""
                                                    << ""
                                                    << "小于"
                                                    << ""
                                                    << ""
                                                    << "请输入用户点数.";
        // Both ends of the range are allowed values, and points may be negative.
        QTest::newRow("points at the top") << "" << none << ""
                                           << ""
                                           << "大于"
                                           << "99999999.99"
                                           << ""
                                           << "";
        QTest::newRow("points at the bottom") << "" << none << ""
                                              << ""
                                              << "指定"
                                              << "-99999999.99"
                                              << ""
                                              << "";
        // Just beyond the upper end: 100000000 against 99999999.99.
        QTest::newRow("points above the top")
            << "" << none << ""
            << ""
            << "小于"
            << "100000000"
            << ""
            << "请输入范围值在-99999999.99 - 99999999.99之间的用户点数.";
        // 200 Chinese characters at two bytes each are exactly 400 bytes and pass; one more letter
        // makes 401.
        QTest::newRow("remarks of 400 bytes") << "" << none << ""
                                              << "" << none << "" << QString(200, u'备') << "";
        QTest::newRow("remarks of 401 bytes") << "" << none << ""
                                              << "" << none << "" << QString(200, u'备') + "a"
                                              << "请输入长度小于400的用户备注.";
        // Everything is wrong at once: the key is too long, the range has no times, the points are
        // missing and the remarks have 401 bytes. Only the message for the card key may appear.
        QTest::newRow("the first failing check speaks")
            << QString(37, 'A') << "范围"
            << ""
            << ""
            << "小于"
            << "" << QString(401, 'a') << "请输入小于36位的卡密信息.";
    }

    void filterChecksComeInOrder()
    {
        // Fills the layer from the row, applies it, and expects either the row's message with the
        // layer still open, or a closed layer and a request that carries precisely these fields.
        QFETCH(QString, cdkey);
        QFETCH(QString, timeType);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, tallyType);
        QFETCH(QString, tally);
        QFETCH(QString, remarks);
        QFETCH(QString, message);

        openFilter();
        commitText(element("@cardSlistScreen:cdkey"), cdkey);
        choose("@cardSlistScreen:timeType", timeType);
        pickTime("@cardSlistScreen:createdTime", start);
        // The end box is shown for a range only, so it is filled in that case alone.
        if (timeType == "范围") {
            QVERIFY(element("@cardSlistScreen:createdTimes")->isVisible());
            pickTime("@cardSlistScreen:createdTimes", end);
        }
        choose("@cardSlistScreen:tallyType", tallyType);
        type("@cardSlistScreen:tally", tally);
        commitText(element("@cardSlistScreen:remarks"), remarks);
        if (QTest::currentDataTag() == QByteArray("range"))
            screenshot("filter_layer_range");

        const int mark = relay->mark();
        // A refusal comes from the client itself: the toast is there right after the click, the
        // input stays open for correction and no list request goes out.
        if (!message.isEmpty()) {
            click("@cardSlistScreen:oper");
            QCOMPARE(toastText(), message);
            QVERIFY(cardFilterLayer().form().isOpen());
            QCOMPARE(relay->sent("getAppCardList", mark).size(), 0);
            return;
        }
        const JsonDocument sent = applyFilter();
        QVERIFY(!cardFilterLayer().form().isOpen());
        JsonDocument fields;
        fields.load();
        fields.setText("cdkey", cdkey);
        // The position in this list is the number sent: "小于" gives 1 and "范围" gives 4. The points
        // chooser has the same entries without the last, so one list serves both.
        const QStringList types{"不限", "小于", "大于", "指定", "范围"};
        fields.setInt("timeType", int(types.indexOf(timeType)));
        fields.setText("createdTime", start);
        fields.setText("createdTimes", end);
        fields.setInt("tallyType", int(types.indexOf(tallyType)));
        fields.setText("tally", tally);
        fields.setText("remarks", remarks);
        // Software, group, card type and state were not touched, so filterBody() supplies their
        // defaults; the page is 1.
        QCOMPARE(sent.toJson(), filterBody(fields, 1).toJson());
        QVERIFY(toastText().isEmpty()); // the service took it
    }

    void anAppliedFilterIsTheWholeBodyUntilCancelled()
    {
        openFilter();
        choose("@cardSlistScreen:software", "云端记账助手");
        choose("@cardSlistScreen:state", "正常");
        const JsonDocument filtered = applyFilter();
        // The choices travel as numbers: the program's id 1, and 0 for the state "正常".
        QCOMPARE(filtered.getInt64("appid"), 1);
        QCOMPARE(filtered.getInt("state"), 0);
        QStringList apps = columnCells(list(), "appName");
        // One name left after removing duplicates means that every row shown belongs to the chosen
        // program.
        apps.removeDuplicates();
        QCOMPARE(apps, QStringList{"云端记账助手"});

        // The quick controls are not used while it is set, paging included.
        type("@cardSlist:cdkey", "ZZZ");
        choose("@cardSlist:software", "极速文件传输");
        int mark = relay->mark();
        click("@cardSlist:search");
        QTRY_COMPARE(relay->sent("getAppCardList", mark).size(), 1);
        QCOMPARE(relay->sent("getAppCardList", mark)[0].toJson(), filtered.toJson());
        QTRY_VERIFY(!isLoading());
        mark = relay->mark();
        QTest::mouseClick(pageButton(bar(), "2"), Qt::LeftButton);
        QTRY_COMPARE(relay->sent("getAppCardList", mark).size(), 1);
        JsonDocument second = relay->sent("getAppCardList", mark)[0];
        QCOMPARE(second.getInt("curr"), 2);
        // Page 2 may differ in "curr" only; with that set back to 1 the two bodies must be equal.
        second.setInt("curr", 1);
        QCOMPARE(second.toJson(), filtered.toJson());
        QTRY_VERIFY(!isLoading());

        // "out" keeps it.
        openFilter();
        // Closes the layer without applying; the refresh that follows must still send the filter.
        click("@cardSlistScreen:out");
        mark = relay->mark();
        click("@cardSlist:new");
        QTRY_COMPARE(relay->sent("getAppCardList", mark).size(), 1);
        QCOMPARE(relay->sent("getAppCardList", mark)[0].toJson(), filtered.toJson());
        QTRY_VERIFY(!isLoading());

        // "cancel" clears it: page 1 with the quick controls again.
        openFilter();
        // Taken before the click because "cancel" itself triggers the reload.
        mark = relay->mark();
        click("@cardSlistScreen:cancel");
        QVERIFY(!cardFilterLayer().form().isOpen());
        QTRY_COMPARE(relay->sent("getAppCardList", mark).size(), 1);
        // The quick controls set earlier take effect only now: program 2 is "极速文件传输", with the
        // card key "ZZZ".
        QCOMPARE(relay->sent("getAppCardList", mark)[0].toJson(), quickBody(2, "ZZZ", 1));
        QTRY_VERIFY(!isLoading());
    }

    void reopeningRestoresTheFilterAndItsChoicesUnderItsSoftware()
    {
        openFilter();
        // Before a program is chosen, the group list holds just its two fixed entries.
        QCOMPARE(comboItems(combo("@cardSlistScreen:group")), QString("不限|普通"));
        QCOMPARE(comboItems(combo("@cardSlistScreen:state")), QString("不限|正常|锁定"));
        QCOMPARE(comboItems(combo("@cardSlistScreen:timeType")),
                 QString("不限|小于|大于|指定|范围"));
        QCOMPARE(comboItems(combo("@cardSlistScreen:tallyType")), QString("不限|小于|大于|指定"));
        choose("@cardSlistScreen:software", "云端记账助手");
        // Groups and card types come in separate replies; both lists must be complete before an
        // entry of either is chosen.
        QTRY_COMPARE(comboItems(combo("@cardSlistScreen:group")),
                     QString("不限|普通|VIP会员|企业版"));
        QTRY_COMPARE(comboItems(combo("@cardSlistScreen:cards")),
                     QString("不限|天卡|周卡|月卡|季卡|年卡|VIP月卡"));
        choose("@cardSlistScreen:group", "VIP会员");
        choose("@cardSlistScreen:cards", "VIP月卡");
        choose("@cardSlistScreen:state", "锁定");
        choose("@cardSlistScreen:timeType", "范围");
        pickTime("@cardSlistScreen:createdTime", "2020-01-01 00:00:00");
        pickTime("@cardSlistScreen:createdTimes", "2030-01-01 00:00:00");
        choose("@cardSlistScreen:tallyType", "大于");
        type("@cardSlistScreen:tally", "50");
        commitText(element("@cardSlistScreen:remarks"), "备注");
        const JsonDocument filtered = applyFilter();
        // Ids are sent, not positions: "VIP会员" stands at index 2 of its list, yet its id is 1.
        QCOMPARE(filtered.getInt64("groupid"), 1);
        QCOMPARE(filtered.getInt64("cardsid"), 6);

        openFilter();
        // These three are awaited, because their entries are loaded again on opening and the saved
        // choice can be set only once they are there. The fields after them are compared at once.
        QTRY_COMPARE(combo("@cardSlistScreen:software")->currentText(), QString("云端记账助手"));
        QTRY_COMPARE(combo("@cardSlistScreen:group")->currentText(), QString("VIP会员"));
        QTRY_COMPARE(combo("@cardSlistScreen:cards")->currentText(), QString("VIP月卡"));
        QCOMPARE(combo("@cardSlistScreen:state")->currentText(), QString("锁定"));
        QCOMPARE(combo("@cardSlistScreen:timeType")->currentText(), QString("范围"));
        QCOMPARE(edit("@cardSlistScreen:createdTime")->text(), QString("2020-01-01 00:00:00"));
        QVERIFY(element("@cardSlistScreen:createdTimes")->isVisible());
        QCOMPARE(edit("@cardSlistScreen:createdTimes")->text(), QString("2030-01-01 00:00:00"));
        QCOMPARE(combo("@cardSlistScreen:tallyType")->currentText(), QString("大于"));
        QCOMPARE(edit("@cardSlistScreen:tally")->text(), QString("50"));
        QCOMPARE(qobject_cast<QPlainTextEdit *>(element("@cardSlistScreen:remarks"))->toPlainText(),
                 QString("备注"));
        screenshot("filter_layer_restored");

        // Another software: its own groups and card types, none of the saved ones chosen.
        choose("@cardSlistScreen:software", "极速文件传输");
        // The lists are awaited first; only then does "不限" show that no saved choice was carried
        // over to a program it does not belong to.
        QTRY_COMPARE(comboItems(combo("@cardSlistScreen:group")), QString("不限|普通|高级用户"));
        QTRY_COMPARE(comboItems(combo("@cardSlistScreen:cards")),
                     QString("不限|月卡|年卡|500点卡"));
        QCOMPARE(combo("@cardSlistScreen:group")->currentText(), QString("不限"));
        QCOMPARE(combo("@cardSlistScreen:cards")->currentText(), QString("不限"));
        // Back to the saved software: the saved choices again.
        choose("@cardSlistScreen:software", "云端记账助手");
        // The saved filter is still the applied one, so trying another program in the open layer
        // has not overwritten it.
        QTRY_COMPARE(combo("@cardSlistScreen:group")->currentText(), QString("VIP会员"));
        QTRY_COMPARE(combo("@cardSlistScreen:cards")->currentText(), QString("VIP月卡"));
        // "指定" hides the end again.
        choose("@cardSlistScreen:timeType", "指定");
        QVERIFY(!element("@cardSlistScreen:createdTimes")->isVisible());
    }

    void choiceFailuresKeepTheFixedEntriesAndLateRepliesAreDropped()
    {
        openFilter();
        choose("@cardSlistScreen:software", "云端记账助手");
        QTRY_COMPARE(comboItems(combo("@cardSlistScreen:group")),
                     QString("不限|普通|VIP会员|企业版"));
        QTRY_COMPARE(comboItems(combo("@cardSlistScreen:cards")),
                     QString("不限|天卡|周卡|月卡|季卡|年卡|VIP月卡"));
        QTRY_VERIFY(relay->idle());
        destroyElement(toastRoot());
        // A refusal and an unreadable reply: the fixed entries only, and not a word.
        relay->scriptNext("getAppUserGroupInfo", R"({"status":1013,"msg":"分组不可用"})");
        relay->scriptNext("getAppCardss", "not json");
        choose("@cardSlistScreen:software", "极速文件传输");
        QTRY_COMPARE(comboItems(combo("@cardSlistScreen:group")), QString("不限|普通"));
        QTRY_COMPARE(comboItems(combo("@cardSlistScreen:cards")), QString("不限"));
        QCOMPARE(toastText(), QString());

        // A reply for a closed layer changes nothing and says nothing.
        destroyElement(toastRoot());
        relay->hold("getAppCardss");
        const int mark = relay->mark();
        choose("@cardSlistScreen:software", "云端记账助手");
        QTRY_COMPARE(relay->sent("getAppCardss", mark).size(), 1);
        click("@cardSlistScreen:out");
        relay->release();
        QTRY_VERIFY(relay->idle());
        QVERIFY(settleRequests()); // the reply's turn on the UI thread
        QCOMPARE(toastText(), QString());
        QVERIFY(!cardFilterLayer().form().isOpen());
    }

    void cleanupTestCase()
    {
        // Lets any held reply go before the client is stopped.
        relay->release();
        stopClient();
    }
};

QTEST_MAIN(CardListE2eTest)
#include "cardlist_e2e_test.moc"
