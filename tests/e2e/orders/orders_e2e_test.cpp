// Shop orders against orvandel-service with its demo data (demo01: 10 orders, 4 unpaid):
// filters read at every request, completing by hand after two questions, viewing the delivered
// keys, deleting; every request body as sent, through the service relay.
#include "pages/store/order_page.h"
#include "service_harness.h"
#include "shell/layers.h"
#include "shell/settings.h"
#include "support/client_driver.h"
#include "support/e2e_case.h"
#include "support/list_rows.h"
#include "support/service_relay.h"
#include "toolkit/combo_box.h"
#include "toolkit/element.h"
#include "toolkit/list_box.h"
#include "toolkit/names.h"
#include "ui/card_text.h"
#include "ui/combo_fill.h"
#include "ui/list_page.h"

#include <QAbstractButton>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QtTest>

using namespace driver;

class OrdersE2eTest : public E2eCase
{
    Q_OBJECT

  private slots:
    void initTestCase() { QVERIFY2(startRelayedClient("orders_"), qPrintable(startError())); }

    // Clears what a test may leave over the page, also after a failure. Waiting for loading to end
    // keeps a late request out of the next test's mark.
    void cleanup()
    {
        destroyElement(toastRoot());
        if (QWidget *sure = confirmLayer())
            destroyElement(sure);
        if (QWidget *dialog = cardTextDialog())
            destroyElement(dialog);
        QTRY_VERIFY(!isLoading());
    }

    void ordersSendTheirFiltersFirst()
    {
        int before = relay->mark();
        QAbstractButton *entry = menuEntry(QStringLiteral("订单列表"));
        QTest::mouseClick(entry, Qt::LeftButton);
        QTRY_VERIFY(!isLoading() && listOf(orderPage())->rowCount() == 10);
        QCOMPARE(comboItems(element("@orderSlist:ment")), QString("全部账户"));
        // With nothing chosen the account and type filters send 0, but the state filter sends -1.
        // The text comparison also fixes the order of the keys.
        QCOMPARE(relay->sent("getMallOrderList", before).value(0).toJson(),
                 QString(R"({"user":"demo01","token":"%1","mentid":0,"type":0,"state":-1,)"
                         R"("name":"","curr":1,"limit":10})")
                     .arg(session().token));
        screenshot("orders");

        // A new mark, so that value(0) is the search and not the request from opening the page.
        before = relay->mark();
        choose(element("@orderSlist:type"), 2);
        choose(element("@orderSlist:state"), 1);
        click("@orderSlist:search");
        QTRY_VERIFY(!isLoading());
        const JsonDocument sent = relay->sent("getMallOrderList", before).value(0);
        QCOMPARE(sent.getInt("type"), 2);
        QCOMPARE(sent.getInt("state"), 1);
        // Both filters apply together and leave 2 of the 10 orders.
        QCOMPARE(listOf(orderPage())->rowCount(), 2); // DD202612041111, DD202612101333
        // Back to the unfiltered values, so that the order number alone decides the next result.
        choose(element("@orderSlist:type"), 0);
        choose(element("@orderSlist:state"), -1);
        type("@orderSlist:name", "DD202612111370");
        click("@orderSlist:search");
        QTRY_VERIFY(!isLoading());
        QCOMPARE(listOf(orderPage())->rowCount(), 1);
        // Emptied so that no filter is left over for the tests that follow.
        type("@orderSlist:name", "");
    }

    void completingByHandAsksTwiceAndKeepsTheFilters()
    {
        QTest::mouseClick(menuEntry(QStringLiteral("订单列表")), Qt::LeftButton);
        QTRY_VERIFY(!isLoading() && listOf(orderPage())->rowCount() > 0);
        choose(element("@orderSlist:type"), 1);
        click("@orderSlist:search");
        QTRY_VERIFY(!isLoading());
        int row = rowWith(orderPage(), "orderId", "DD202612111370");
        QCOMPARE(orderPage().cell(row, "edit"), QString("补单"));
        int before = relay->mark();
        click(rowButton(orderPage(), row, 101));
        QCOMPARE(elementText(element("@layerSure:msg")),
                 QString("确定补单?请确定订单已经付款且监控未正常通知!!"));
        screenshot("complete_question");
        click("@layerSure:oper");
        QCOMPARE(elementText(element("@layerSure:msg")),
                 QString("补单后用户可查询订单,请再次确认!!!"));
        click("@layerSure:cancel");
        QVERIFY(settleRequests());
        QCOMPARE(relay->sent("setMallOrderList", before).size(), 0);

        before = relay->mark();
        click(rowButton(orderPage(), row, 101));
        click("@layerSure:oper");
        click("@layerSure:oper");
        QTRY_COMPARE(toastText(), QString("补单成功."));
        QTRY_VERIFY(!isLoading());
        const JsonDocument sent = relay->sent("setMallOrderList", before).value(0);
        QCOMPARE(sent.keys(), QStringList({"user", "token", "data"}));
        QCOMPARE(sent.getInt64("data.orderid"), 10);
        const JsonDocument reload = relay->sent("getMallOrderList", before).value(0);
        QCOMPARE(reload.getInt("curr"), 1);
        QCOMPARE(reload.getInt("type"), 1);
        row = rowWith(orderPage(), "orderId", "DD202612111370");
        QCOMPARE(orderPage().cell(row, "edit"), QString("查看"));
        QCOMPARE(orderPage().cell(row, "state"), QString("已完成"));
    }

    // Clicks the same button id as completing does, but on an order that is already delivered. It
    // must ask for the order's info and send no completion.
    void viewingShowsTheKeysAndNeverCompletes()
    {
        QTest::mouseClick(menuEntry(QStringLiteral("订单列表")), Qt::LeftButton);
        QTRY_VERIFY(!isLoading() && listOf(orderPage())->rowCount() > 0);
        const int row = rowWith(orderPage(), "orderId", "DD202612031074");
        const int before = relay->mark();
        click(rowButton(orderPage(), row, 101));
        QTRY_VERIFY(cardTextDialog());
        QTRY_VERIFY(!isLoading());
        QCOMPARE(relay->sent("getMallOrderInfo", before).value(0).getInt64("data.orderid"), 2);
        QCOMPARE(relay->sent("setMallOrderList", before).size(), 0);
        QVERIFY(!confirmLayer());
        // The delivered keys stand one to a line.
        QCOMPARE(elementByName<QPlainTextEdit>("@cardSlistData:cdkey")->toPlainText(),
                 QString("1456D2E9D05462862B51293AADF763A9\n9814BA0340C4DC40A41C814214332B7D"));
        screenshot("order_info");
        destroyElement(cardTextDialog());
    }

    void orderDeletesAskTwice()
    {
        QTest::mouseClick(menuEntry(QStringLiteral("订单列表")), Qt::LeftButton);
        QTRY_VERIFY(!isLoading() && listOf(orderPage())->rowCount() > 0);
        const int row = rowWith(orderPage(), "orderId", "DD202612091296");
        click(rowButton(orderPage(), row, 1));
        const int before = relay->mark();
        click("@orderSlist:delSet");
        click("@layerSure:oper");
        click("@layerSure:cancel");
        QVERIFY(settleRequests());
        QCOMPARE(relay->sent("delMallOrderList", before).size(), 0);
        click("@orderSlist:delSet");
        click("@layerSure:oper");
        click("@layerSure:oper");
        QTRY_COMPARE(toastText(), QString("删除成功."));
        QTRY_VERIFY(!isLoading());
        QCOMPARE(relay->sent("delMallOrderList", before).value(0).toJson("data"),
                 QString(R"([{"id":8}])"));
        QCOMPARE(rowWith(orderPage(), "orderId", "DD202612091296"), -1);
    }

    // Stops the client while the relay and the service still exist, as both are members destroyed
    // later.
    void cleanupTestCase() { stopClient(); }
};

// The moc output is included below because the class is declared in this .cpp file.
QTEST_MAIN(OrdersE2eTest)
#include "orders_e2e_test.moc"
