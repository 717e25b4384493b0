// The web shop against orvandel-service with its demo data (demo01: categories 热销软件 with 3
// goods, 企业服务, 双十一活动 off sale): categories and their form, the goods layer and its form,
// every request body as sent, through the service relay.
#include "pages/store/category_page.h"
#include "pages/store/goods_layer.h"
#include "service_harness.h"
#include "shell/external_links.h"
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
#include "ui/combo_fill.h"
#include "ui/form_layer.h"
#include "ui/list_page.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QtTest>

using namespace driver;

namespace {

// Replaces the whole text of a multi-line remarks box. The lookup asks for a QPlainTextEdit, so a
// name that belongs to another kind of element fails here with a clear check instead of later in
// the form test.
void setRemarks(const QString &name, const QString &text)
{
    auto *box = elementByName<QPlainTextEdit>(name);
    QVERIFY(box);
    box->setPlainText(text);
}

} // namespace

// Drives the store pages of one running client against one running service, and reads the requests
// back through the relay. Client, service and data are shared by the whole run, so a category
// saved by one test is there for the next; Qt Test runs the slots in the order they stand. Most
// tests take relay->mark(), click, wait for a toast or for the loading layer to go, then look at
// what was sent since the mark. cleanup() brings the windows back to a known state, but it does
// not undo what was stored.
class StoreE2eTest : public E2eCase
{
    Q_OBJECT

    void openCategories()
    {
        // Goes through the menu as a user would. The wait needs the loading layer gone and at
        // least one row, so this helper suits only a category list that is not empty.
        QAbstractButton *entry = menuEntry(QStringLiteral("分类列表"));
        QVERIFY(entry);
        QTest::mouseClick(entry, Qt::LeftButton);
        QVERIFY(categoryPage().isOpen());
        QTRY_VERIFY(!isLoading() && listOf(categoryPage())->rowCount() > 0);
    }

    void openGoodsOf(const QString &category)
    {
        // Reaches the goods through the category list, because the layer belongs to one category
        // row: button 103 of that row opens it. In this list 101 is edit and 102 is delete. Only
        // the end of loading is awaited here, not a row, so a category without goods would pass
        // too.
        openCategories();
        const int row = rowWith(categoryPage(), "name", category);
        QVERIFY(row >= 0);
        click(rowButton(categoryPage(), row, 103));
        QVERIFY(goodsLayer().isOpen());
        QTRY_VERIFY(!isLoading());
    }

    // Opens the edit form of a goods row and waits until software and card type are restored.
    void editGoods(const QString &name)
    {
        const int row = rowWith(goodsLayer(), "name", name);
        QVERIFY(row >= 0);
        click(rowButton(goodsLayer(), row, 101));
        QVERIFY(goodsEditForm().isOpen());
        // Value 0 is the placeholder entry of the card type chooser. A value other than 0
        // therefore means that the chooser's list has arrived and the stored card type was picked
        // from it.
        QTRY_VERIFY(comboValue(goodsEditForm().element("cards")) != 0);
    }

  private slots:
    void initTestCase() { QVERIFY2(startRelayedClient("store_"), qPrintable(startError())); }

    // Runs after each test and each data row, also after a failed one. Replies still held back are
    // released before the last wait, since a held reply would keep the loading layer up and the
    // wait would time out. The toast is removed so that the next test cannot read an old message
    // as its own.
    void cleanup()
    {
        destroyElement(toastRoot());
        relay->release();
        // Puts back the empty writer. The copy test installs one that reports failure, and its
        // first half needs the text to reach the real application clipboard.
        setClipboardWriter({});
        if (QWidget *sure = confirmLayer())
            destroyElement(sure);
        for (FormLayer *form :
             {&categoryAddForm(), &categoryEditForm(), &goodsAddForm(), &goodsEditForm()})
            form->close();
        goodsLayer().unload();
        QTRY_VERIFY(!isLoading());
    }

    void categoriesListWithTheSearchNameFirst()
    {
        // The mark is taken before the page opens, so entry 0 of the sent list is the request that
        // opening itself made.
        const int before = relay->mark();
        openCategories();
        // Exactly three rows holds only while no test has added a category. This test must stay
        // ahead of categoryFormChecks(), whose accepted rows remain in the service.
        QCOMPARE(listOf(categoryPage())->rowCount(), 3);
        // The body is compared as text, so the order of the keys counts as well as their values:
        // name has to come before curr and limit. value(0) gives an empty document when nothing
        // was sent, which makes the comparison fail instead of reading past the end.
        QCOMPARE(relay->sent("getMallClassList", before).value(0).toJson(),
                 QString(R"({"user":"demo01","token":"%1","name":"","curr":1,"limit":10})")
                     .arg(session().token));
        QCOMPARE(categoryPage().cell(0, "goods"), QString("商品配置"));
        screenshot("categories");

        type("@classSlist:name", "企业");
        click("@classSlist:search");
        QTRY_VERIFY(!isLoading());
        QCOMPARE(listOf(categoryPage())->rowCount(), 1);
        QCOMPARE(relay->sent("getMallClassList", before).last().getText("name"), QString("企业"));
        // The search box is emptied before the refresh, because the list request carries the text
        // of the box. With 企业 still in it the list would stay at one row and the wait for three
        // would fail.
        type("@classSlist:name", "");
        click("@classSlist:new");
        QTRY_VERIFY(!isLoading() && listOf(categoryPage())->rowCount() == 3);
    }

    // Lengths are counted in bytes with two for a Chinese character. Ten characters make 20 and
    // pass, while 10 letters, 2 characters and 7 letters make 10 + 4 + 7 = 21 and are refused. A
    // name of plain and full-width spaces counts as no name. For the sort, 100 is implied as the
    // highest accepted value and negative numbers pass. A row with an empty message expects the
    // save to succeed.
    void categoryFormChecks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("sort");
        QTest::addColumn<int>("remarksBytes");
        QTest::addColumn<QString>("message");
        const QString tooLongName = QString("abcdefghij") + QString("分类") + "abcdefg"; // 21 bytes
        QTest::newRow("ten Chinese characters") << "十个汉字的分类名称甲"
                                                << "100" << 0 << "";
        QTest::newRow("21 bytes") << tooLongName << "1" << 0 << "请输入小于20位的分类名称.";
        QTest::newRow("only spaces")
            << QString(" \u3000 ") << "1" << 0 << "请输入小于20位的分类名称.";
        QTest::newRow("sort 101") << "排序"
                                  << "101" << 0 << "请输入范围值小于100的排序.";
        QTest::newRow("sort -5") << "排序在前"
                                 << "-5" << 0 << "";
        QTest::newRow("remarks 400 bytes") << "备注满"
                                           << "5" << 400 << "";
        QTest::newRow("remarks 401 bytes") << "备注超"
                                           << "5" << 401 << "请输入长度小于400的备注.";
    }

    // Fills in the add form, submits it and takes one of two paths. Without an expected message
    // the form must close, send one body and fetch the list again from page 1. With a message the
    // form must stay open and send nothing.
    void categoryFormChecks()
    {
        QFETCH(QString, name);
        QFETCH(QString, sort);
        QFETCH(int, remarksBytes);
        QFETCH(QString, message);
        openCategories();
        click("@classSlist:add");
        QVERIFY(categoryAddForm().isOpen());
        QCOMPARE(comboItems(categoryAddForm().element("state")), QString("上架中|已下架"));
        type("@classSlistForm:name", name);
        type("@classSlistForm:sort", sort);
        // Builds text of the wanted byte length from two-byte characters, with one letter in front
        // when the length is odd. For 401 this is 1 letter and 200 characters, 1 + 400 bytes; for
        // 400 it is 200 characters alone; for 0 the box stays empty.
        setRemarks("@classSlistForm:remarks",
                   QString(remarksBytes % 2, 'r') + QString(remarksBytes / 2, QChar(0x5907)));
        if (remarksBytes == 0)
            screenshot("category_add");
        const int before = relay->mark();
        click("@classSlistForm:oper");
        if (message.isEmpty()) {
            QTRY_COMPARE(toastText(), QString("添加成功."));
            QVERIFY(!categoryAddForm().isOpen());
            const QList<JsonDocument> sent = relay->sent("addMallClassList", before);
            QCOMPARE(sent.size(), 1);
            QCOMPARE(sent[0].keys("data"), QStringList({"name", "state", "sort", "remarks"}));
            // The sort is typed as text but has to travel as a JSON integer, so the kind is
            // checked apart from the keys.
            QCOMPARE(sent[0].kindOf("data.sort"), int(JsonDocument::Integer));
            QTRY_VERIFY(!relay->sent("getMallClassList", before).isEmpty());
            QCOMPARE(relay->sent("getMallClassList", before).last().getInt("curr"), 1);
        } else {
            // The refusal is compared without waiting: the form checks its fields during the
            // click, so the message is already up when click() returns.
            QCOMPARE(toastText(), message);
            QVERIFY(categoryAddForm().isOpen());
            QCOMPARE(relay->sent("addMallClassList", before).size(), 0);
        }
    }

    // State is sent as a number, 0-based in the order of the chooser 上架中|已下架, so the off sale row
    // shows and sends 1. The edit body is the add body with classid in front.
    void anOffSaleRowEditsAsOffSaleWithItsIdFirst()
    {
        openCategories();
        const int row = rowWith(categoryPage(), "name", "双十一活动");
        QVERIFY(row >= 0);
        click(rowButton(categoryPage(), row, 101));
        QVERIFY(categoryEditForm().isOpen());
        QCOMPARE(elementText(element("@classSlistForm:title")), QString("编辑分类"));
        QCOMPARE(categoryEditForm().text("oper"), QString("编辑"));
        QCOMPARE(comboValue(categoryEditForm().element("state")), 1);
        QCOMPARE(categoryEditForm().text("name"), QString("双十一活动"));
        QCOMPARE(categoryEditForm().text("sort"), QString("30"));
        screenshot("category_edit");
        const int before = relay->mark();
        // Submitting twice quickly sends one request.
        click("@classSlistForm:oper");
        click("@classSlistForm:oper");
        QTRY_COMPARE(toastText(), QString("编辑成功."));
        // Read only after the success toast, so a second request from the quick second click would
        // be in this list and break the count of one.
        const QList<JsonDocument> sent = relay->sent("setMallClassList", before);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].keys("data"),
                 QStringList({"classid", "name", "state", "sort", "remarks"}));
        QCOMPARE(sent[0].getInt("data.state"), 1);
    }

    // The list gives the state as text and the form has to turn it into a chooser value. A
    // scripted reply supplies a text that is neither of the two entries, and the form must fall to
    // 1, off sale, instead of offering the row as on sale.
    void aRowStateOtherThanOnSaleEditsAsOffSale()
    {
        openCategories();
        const QString reply =
            R"({"status":200,"msg":"获取成功.","count":1,"limit":10,"curr":1,"data":[{"id":2,)"
            R"("name":"企业服务","state":"待审核","url":"u","sort":20,"remarks":"","createdTime":"",)"
            R"("goods":"商品配置","edit":"编辑","dele":"删除"}]})";
        relay->scriptNext("getMallClassList", reply.toUtf8());
        click("@classSlist:new");
        // Waits for the scripted text itself. The end of loading alone would not tell the new rows
        // from those shown before the refresh.
        QTRY_VERIFY(!isLoading() && categoryPage().cell(0, "state") == "待审核");
        click(rowButton(categoryPage(), 0, 101));
        QCOMPARE(comboValue(categoryEditForm().element("state")), 1);
        click("@classSlistForm:cancel");
        QVERIFY(!categoryEditForm().isOpen());
    }

    void outAndCancelSendNothing()
    {
        openCategories();
        const int before = relay->mark();
        click("@classSlist:add");
        type("@classSlistForm:name", "未提交");
        click("@classSlistForm:cancel");
        click("@classSlist:add");
        click("@classSlistForm:out");
        QVERIFY(!categoryAddForm().isOpen());
        QVERIFY(settleRequests());
        // Compares the total number of requests, not those of one action, so a stray request of
        // another kind is noticed too. The settling step comes first because a request still under
        // way would otherwise be missed.
        QCOMPARE(relay->mark(), before);
    }

    void deletesAskTwiceAndSendOnlyOnYes_data()
    {
        QTest::addColumn<int>("yeses");
        QTest::newRow("no at the first") << 0;
        QTest::newRow("no at the second") << 1;
        QTest::newRow("yes twice") << 2;
    }

    // Creates a category, walks the two questions with the given number of yes answers and ends in
    // a completed delete in all three rows. That is why the checks at the end can expect exactly
    // one delete request whichever way the row began.
    void deletesAskTwiceAndSendOnlyOnYes()
    {
        QFETCH(int, yeses);
        openCategories();
        // A category of its own to delete.
        click("@classSlist:add");
        type("@classSlistForm:name", "待删除");
        type("@classSlistForm:sort", "1");
        click("@classSlistForm:oper");
        QTRY_VERIFY(!categoryAddForm().isOpen() && !isLoading());
        QTRY_VERIFY(rowWith(categoryPage(), "name", "待删除") >= 0);
        const int row = rowWith(categoryPage(), "name", "待删除");
        const int before = relay->mark();
        click(rowButton(categoryPage(), row, 102));
        QCOMPARE(elementText(element("@layerSure:msg")), QString("确定删除?删除后将不可恢复!!"));
        for (int i = 0; i < yeses; ++i) {
            if (i == 1) {
                QCOMPARE(elementText(element("@layerSure:msg")),
                         QString("删除后不可恢复,请再次确认!!!"));
                screenshot("delete_second_question");
            }
            click("@layerSure:oper");
        }
        if (yeses < 2) {
            // For 0 the first question is refused, for 1 the second. The row index is still good
            // afterwards, because a refused delete sends nothing and so does not reload the list.
            // The delete that follows keeps the next data row from finding two categories of the
            // same name.
            click("@layerSure:cancel");
            QVERIFY(settleRequests());
            QCOMPARE(relay->sent("delMallClassList", before).size(), 0);
            // Leave nothing behind for the next row.
            click(rowButton(categoryPage(), row, 102));
            click("@layerSure:oper");
            click("@layerSure:oper");
        }
        QTRY_COMPARE(toastText(), QString("删除成功."));
        QTRY_VERIFY(!isLoading());
        const QList<JsonDocument> sent = relay->sent("delMallClassList", before);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].keys(), QStringList({"user", "token", "data"}));
        QCOMPARE(sent[0].countOf("data"), 1);
        QCOMPARE(rowWith(categoryPage(), "name", "待删除"), -1);
        QCOMPARE(relay->sent("getMallClassList", before).last().getInt("curr"), 1);
    }

    // The missing selection is reported before the question, so no confirm layer may appear and no
    // request may leave.
    void nothingCheckedSendsNothing()
    {
        openCategories();
        const int before = relay->mark();
        click("@classSlist:delSet");
        QCOMPARE(toastText(), QString("请选择数据."));
        QVERIFY(!confirmLayer());
        QCOMPARE(relay->sent("delMallClassList", before).size(), 0);
    }

    // The failed reply has no data array. The client shows its msg and clears the rows, so old
    // rows do not pass for current ones. The scripted reply serves one request only, and the
    // second refresh brings the real list back.
    void aFailedListReplyEmptiesTheList()
    {
        openCategories();
        relay->scriptNext("getMallClassList",
                          R"({"status":1013,"msg":"查询失败.","count":0,"limit":10,"curr":1})");
        click("@classSlist:new");
        QTRY_COMPARE(toastText(), QString("查询失败."));
        QCOMPARE(listOf(categoryPage())->rowCount(), 0);
        click("@classSlist:new");
        QTRY_VERIFY(!isLoading() && listOf(categoryPage())->rowCount() > 0);
    }

    // Holding the reply makes the order certain: the page is gone before the answer arrives. The
    // late answer must still lift the loading layer, which would otherwise block the client, but
    // must not show a message.
    void aReplyAfterLeavingThePageShowsNothing()
    {
        openCategories();
        relay->hold("getMallClassList");
        click("@classSlist:new");
        QVERIFY(isLoading());
        categoryPage().unload();
        relay->release();
        QTRY_VERIFY(!isLoading());
        QVERIFY(settleRequests());
        QCOMPARE(toastText(), QString());
    }

    void theGoodsLayerListsItsCategory()
    {
        const int before = relay->mark();
        openGoodsOf("热销软件");
        QCOMPARE(elementText(element("@classSlistGoods:title")), QString("商品配置 - 热销软件"));
        QCOMPARE(listOf(goodsLayer())->rowCount(), 3);
        const JsonDocument sent = relay->sent("getMallGoodsList", before).value(0);
        QCOMPARE(sent.keys(), QStringList({"user", "token", "classid", "curr", "limit"}));
        QCOMPARE(sent.getInt("classid"), 1);
        screenshot("goods_layer");
    }

    // The notice depends on what the clipboard writer reports, not on the click. The first half
    // checks a real copy, the second a writer that returns false.
    void copyLinkPutsTheUrlAndTellsOnlyWhenItTook()
    {
        openGoodsOf("热销软件");
        const int row = rowWith(goodsLayer(), "name", "记账助手月卡");
        const QString url = goodsLayer().cell(row, "url");
        QVERIFY(url.endsWith("goods/1"));
        // A known text is put in first, so that a link left over from an earlier copy cannot make
        // the comparison pass.
        QApplication::clipboard()->setText("before");
        click(rowButton(goodsLayer(), row, 103));
        QCOMPARE(QApplication::clipboard()->text(), url);
        QCOMPARE(toastText(), QString("已为您自动将商品网址复制到剪辑板."));
        QVERIFY(toastHasIcon());
        screenshot("goods_link_notice");

        destroyElement(toastRoot());
        setClipboardWriter([](const QString &) { return false; });
        click(rowButton(goodsLayer(), row, 103));
        QCOMPARE(toastText(), QString());
    }

    // The first row lacks both software and card type and expects the software message, which
    // fixes the order of these two checks. Both ends of each range are accepted: 0.01 and 9999.99
    // for the price, 0 and 9999 for the count. 0.005 is refused and not rounded up to 0.01.
    void goodsFormChecks_data()
    {
        QTest::addColumn<bool>("software");
        QTest::addColumn<bool>("cards");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("message");
        QTest::newRow("no software") << false << false << "1"
                                     << "1"
                                     << "请选择软件.";
        QTest::newRow("no card type") << true << false << "1"
                                      << "1"
                                      << "请选择卡类.";
        const QString priceMessage = "请输入范围值在0.01-9999.99之间的销售价格.";
        QTest::newRow("price 0") << true << true << "0"
                                 << "1" << priceMessage;
        QTest::newRow("price -1") << true << true << "-1"
                                  << "1" << priceMessage;
        QTest::newRow("price 0.005") << true << true << "0.005"
                                     << "1" << priceMessage;
        QTest::newRow("price 10000") << true << true << "10000"
                                     << "1" << priceMessage;
        const QString countMessage = "请输入范围值在0-9999之间的销售数量.";
        QTest::newRow("count -1") << true << true << "1"
                                  << "-1" << countMessage;
        QTest::newRow("count 10000") << true << true << "1"
                                     << "10000" << countMessage;
        QTest::newRow("price 0.01") << true << true << "0.01"
                                    << "9999"
                                    << "";
        QTest::newRow("price 9999.99") << true << true << "9999.99"
                                       << "0"
                                       << "";
    }

    void goodsFormChecks()
    {
        QFETCH(bool, software);
        QFETCH(bool, cards);
        QFETCH(QString, price);
        QFETCH(QString, count);
        QFETCH(QString, message);
        openGoodsOf("企业服务");
        const int before = relay->mark();
        click("@classSlistGoods:add");
        QVERIFY(goodsAddForm().isOpen());
        QVERIFY(!isLoading()); // the software list comes without the loading layer
        QTRY_COMPARE(comboItems(goodsAddForm().element("software")),
                     QString("请选择软件|云端记账助手|极速文件传输|智能客服机器人|短视频批量剪辑"));
        QCOMPARE(comboItems(goodsAddForm().element("cards")), QString("请选择卡类"));
        if (software) {
            // Choosers are set by value, not by position. Choosing software 2 makes the form ask
            // for the card types of that software, and the card chooser must be filled before card
            // type 7 can be picked from it.
            choose(goodsAddForm().element("software"), 2);
            QTRY_VERIFY(!isLoading());
            QTRY_COMPARE(comboItems(goodsAddForm().element("cards")),
                         QString("请选择卡类|月卡|年卡|500点卡"));
            QCOMPARE(relay->sent("getAppCards", before).last().toJson(),
                     QString(R"({"user":"demo01","token":"%1","appid":2})").arg(session().token));
        }
        if (cards)
            choose(goodsAddForm().element("cards"), 7);
        type("@classSlistGoodsForm:name", "测试商品");
        type("@classSlistGoodsForm:price", price);
        type("@classSlistGoodsForm:count", count);
        type("@classSlistGoodsForm:sort", "3");
        if (QTest::currentDataTag() == QLatin1String("price 0.01"))
            screenshot("goods_add");
        // A second mark, so that the requests made while filling the form are not counted with
        // those of the submit.
        const int submitted = relay->mark();
        click("@classSlistGoodsForm:oper");
        if (message.isEmpty()) {
            QTRY_COMPARE(toastText(), QString("添加成功."));
            QVERIFY(!goodsAddForm().isOpen());
            const JsonDocument sent = relay->sent("addMallGoodsList", submitted).value(0);
            QCOMPARE(sent.keys("data"), QStringList({"classid", "appid", "cardsid", "state", "name",
                                                     "price", "count", "sort", "remarks"}));
            QCOMPARE(sent.kindOf("data.price"), int(JsonDocument::Double));
            QCOMPARE(sent.getDouble("data.price"), price.toDouble());
            QCOMPARE(sent.getInt("data.classid"), 2);
            QTRY_VERIFY(!relay->sent("getMallGoodsList", submitted).isEmpty());
        } else {
            QCOMPARE(toastText(), message);
            QVERIFY(goodsAddForm().isOpen());
            QCOMPARE(relay->sent("addMallGoodsList", submitted).size(), 0);
        }
    }

    // The edit form asks getAppCardsGroup for its card types, where the add form asks getAppCards.
    // The test goes from software 2 to 1 and back to 2: card type 7 is chosen, then the
    // placeholder with value 0, then 7 again. The form therefore has to remember the stored card
    // type while another software is shown.
    void editRestoresSoftwareAndCardTypeAndKeepsItOnlyWhereOffered()
    {
        openGoodsOf("热销软件");
        const int before = relay->mark();
        editGoods("极速传输月卡"); // software 2, card type 7
        QCOMPARE(elementText(element("@classSlistGoodsForm:title")), QString("编辑商品"));
        QCOMPARE(goodsEditForm().text("oper"), QString("编辑"));
        QCOMPARE(comboValue(goodsEditForm().element("software")), 2);
        QCOMPARE(comboValue(goodsEditForm().element("cards")), 7);
        QCOMPARE(goodsEditForm().text("price"), QString("19.90"));
        QCOMPARE(relay->sent("getAppCardsGroup", before).value(0).getInt("appid"), 2);
        QCOMPARE(relay->sent("getAppCards", before).size(), 0);
        screenshot("goods_edit");

        // Another software does not offer card type 7: the placeholder stays chosen.
        choose(goodsEditForm().element("software"), 1);
        // Two requests by now, one from opening the form with software 2 and one from the change
        // to software 1.
        QTRY_COMPARE(relay->sent("getAppCardsGroup", before).size(), 2);
        QTRY_VERIFY(!isLoading());
        QTRY_VERIFY(comboItems(goodsEditForm().element("cards")).contains("VIP月卡"));
        QCOMPARE(comboValue(goodsEditForm().element("cards")), 0);
        // Back to the stored software: its card type is chosen again.
        choose(goodsEditForm().element("software"), 2);
        QTRY_COMPARE(comboValue(goodsEditForm().element("cards")), 7);
        QTRY_VERIFY(!isLoading());

        const int submitted = relay->mark();
        click("@classSlistGoodsForm:oper");
        QTRY_COMPARE(toastText(), QString("编辑成功."));
        const JsonDocument sent = relay->sent("setMallGoodsList", submitted).value(0);
        QCOMPARE(sent.keys("data"), QStringList({"classid", "goodsid", "appid", "cardsid", "state",
                                                 "name", "price", "count", "sort", "remarks"}));
        QCOMPARE(sent.getInt("data.goodsid"), 3);
        // The form shows 19.90 as text, while the body carries the number 19.9.
        QCOMPARE(sent.getDouble("data.price"), 19.9);
    }

    // The two choosers fail differently. Without its software list the first stays quite empty,
    // even without a placeholder; the card chooser keeps its placeholder when its request fails.
    // Neither shows a toast. Opening the form again asks for the software anew, which is why the
    // second half finds a full list.
    void failedChooserRepliesAreSilent()
    {
        openGoodsOf("热销软件");
        relay->scriptNext("getAppGroup", R"({"status":1013,"msg":"不可见"})");
        click("@classSlistGoods:add");
        QTRY_COMPARE(comboItems(goodsAddForm().element("software")), QString());
        QCOMPARE(toastText(), QString());
        click("@classSlistGoodsForm:cancel");

        click("@classSlistGoods:add");
        QTRY_VERIFY(comboItems(goodsAddForm().element("software")).contains("极速文件传输"));
        relay->scriptNext("getAppCards", R"({"status":1013,"msg":"不可见"})");
        choose(goodsAddForm().element("software"), 1);
        QTRY_VERIFY(!isLoading());
        QCOMPARE(comboItems(goodsAddForm().element("cards")), QString("请选择卡类"));
        QCOMPARE(toastText(), QString());
    }

    void goodsDeletesCarryTheCategoryFirstAndWaitForTheLoadingLayer()
    {
        openGoodsOf("热销软件");
        const int row = rowWith(goodsLayer(), "name", "记账助手天卡");
        QVERIFY(row >= 0);
        // While another request holds the loading layer, the goods delete is skipped.
        QVERIFY(beginLoading());
        int before = relay->mark();
        click(rowButton(goodsLayer(), row, 102));
        click("@layerSure:oper");
        click("@layerSure:oper");
        QVERIFY(settleRequests());
        QCOMPARE(relay->sent("delMallGoodsList", before).size(), 0);
        hideLoading();

        before = relay->mark();
        // Button 1 is the check box of the row. The second try takes the way through the bulk
        // button, which must put classid before the list of rows in the body.
        click(rowButton(goodsLayer(), row, 1));
        click("@classSlistGoods:delSet");
        click("@layerSure:oper");
        click("@layerSure:oper");
        QTRY_COMPARE(toastText(), QString("删除成功."));
        const JsonDocument sent = relay->sent("delMallGoodsList", before).value(0);
        QCOMPARE(sent.keys(), QStringList({"user", "token", "classid", "data"}));
        QCOMPARE(sent.getInt("classid"), 1);
        QTRY_VERIFY(!isLoading());
        QCOMPARE(rowWith(goodsLayer(), "name", "记账助手天卡"), -1);
    }

    // The counterpart to the goods delete: here the request goes out while the layer is held. The
    // layer goes up only after the new category is listed, because saving and reloading need it
    // themselves.
    void categoryDeletesGoEvenWhileTheLoadingLayerIsUp()
    {
        openCategories();
        click("@classSlist:add");
        type("@classSlistForm:name", "旁路删除");
        type("@classSlistForm:sort", "1");
        click("@classSlistForm:oper");
        QTRY_VERIFY(rowWith(categoryPage(), "name", "旁路删除") >= 0 && !isLoading());
        const int row = rowWith(categoryPage(), "name", "旁路删除");
        QVERIFY(beginLoading());
        const int before = relay->mark();
        click(rowButton(categoryPage(), row, 102));
        click("@layerSure:oper");
        click("@layerSure:oper");
        QTRY_COMPARE(relay->sent("delMallClassList", before).size(), 1);
        QTRY_COMPARE(toastText(), QString("删除成功."));
        // Ends the layer that this test put up, since cleanup() waits until no loading is shown.
        hideLoading();
    }

    void cleanupTestCase() { stopClient(); }
};

// QTEST_MAIN supplies a main() with a QApplication, which the widgets and the clipboard of these
// tests need.
QTEST_MAIN(StoreE2eTest)
#include "store_e2e_test.moc"
