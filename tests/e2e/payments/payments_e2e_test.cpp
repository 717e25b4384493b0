// Payments against orvandel-service with its demo data (demo01: accounts 支付宝主账户 with three
// fixed codes, 微信收款码, 备用支付宝; 20 transfer records): accounts and their form, the
// fixed-code layer and its form, decoding code pictures made here, transfer records, and every
// request body as sent, through the service relay.
#include "pages/payments/account_page.h"
#include "pages/payments/code_picture.h"
#include "pages/payments/fixed_code_layer.h"
#include "pages/payments/record_page.h"
#include "service_harness.h"
#include "shell/external_links.h"
#include "shell/layers.h"
#include "shell/settings.h"
#include "support/client_driver.h"
#include "support/e2e_case.h"
#include "support/list_rows.h"
#include "support/paging.h"
#include "support/qr_pictures.h"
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
#include <QTemporaryDir>
#include <QtTest>

using namespace driver;

namespace {

// The two codes differ in their prefix, which is what the form checks go by: the refused rows
// below pair each one with the other account type. They are used as typed text and as content of
// the pictures made for decoding.
const QString kAlipay = QStringLiteral("https://qr.alipay.com/fkx10086newcode");
const QString kWechat = QStringLiteral("wxp://f2f0newwechatcode");

} // namespace

class PaymentsE2eTest : public E2eCase
{
    Q_OBJECT

    QTemporaryDir pictures;
    QString chosen; // what the open-file dialog answers
    // Addresses the client asked to open, gathered here instead of reaching a browser.
    QList<QUrl> opened;

    // Opens a page through its menu entry and waits until loading is over and at least one row is
    // there. A page expected to be empty would time out here.
    void openPage(const char *caption, ListPage &page)
    {
        QAbstractButton *entry = menuEntry(QString::fromUtf8(caption));
        QVERIFY(entry);
        QTest::mouseClick(entry, Qt::LeftButton);
        QVERIFY(page.isOpen());
        QTRY_VERIFY(!isLoading() && listOf(page)->rowCount() > 0);
    }

    // Opens the fixed-code layer from the account's own row, where button 103 leads to it. Unlike
    // openPage, the final wait asks for no rows, so an account without fixed codes can be opened
    // as well.
    void openCodesOf(const QString &account)
    {
        openPage("收款配置", accountPage());
        const int row = rowWith(accountPage(), "name", account);
        QVERIFY(row >= 0);
        click(rowButton(accountPage(), row, 103));
        QVERIFY(fixedCodeLayer().isOpen());
        QTRY_VERIFY(!isLoading());
    }

    // Needs the add form to be open already, since the type is chosen through accountAddForm().
    // Count and price are passed as text so that a row can type values out of range. State and
    // remarks are not touched and go out as the form sets them.
    void fillAccount(const QString &name, qint64 kind, const QString &count, const QString &price,
                     const QString &code)
    {
        type("@makeSlistForm:name", name);
        choose(accountAddForm().element("type"), kind);
        type("@makeSlistForm:count", count);
        type("@makeSlistForm:price", price);
        type("@makeSlistForm:code", code);
    }

  private slots:
    void initTestCase()
    {
        QVERIFY2(startRelayedClient("payments_"), qPrintable(startError()));
        setAddressOpener([this](const QUrl &url) { opened.append(url); });
        setCodePictureChooser([this] { return chosen; });
    }

    // Runs after every test and every data row, including one that failed halfway. It therefore
    // undoes what a test may have left: a message, a held reply, a replaced clipboard writer, an
    // open question or an open form.
    void cleanup()
    {
        destroyElement(toastRoot());
        // Held replies have to go out before the wait at the end, or loading could not finish.
        relay->release();
        setClipboardWriter({});
        if (QWidget *sure = confirmLayer())
            destroyElement(sure);
        for (FormLayer *form :
             {&accountAddForm(), &accountEditForm(), &fixedCodeAddForm(), &fixedCodeEditForm()})
            form->close();
        fixedCodeLayer().unload();
        // Comes last so that replies still under way arrive here and not in the next test.
        QTRY_VERIFY(!isLoading());
    }

    void accountsListWithTheSearchNameFirst()
    {
        const int before = relay->mark();
        openPage("收款配置", accountPage());
        QCOMPARE(listOf(accountPage())->rowCount(), 3);
        // Comparing string lists checks the order of the keys as well as their names. value(0)
        // yields a default document when nothing was sent, so the comparison fails instead of
        // reading past the end.
        QCOMPARE(relay->sent("getPayMentList", before).value(0).keys(),
                 QStringList({"user", "token", "name", "curr", "limit"}));
        screenshot("accounts");
    }

    void accountFormChecks_data()
    {
        QTest::addColumn<qint64>("type");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("Alipay with a wxp code") << qint64(1) << "1"
                                                << "1" << kWechat << "请上传正确的支付宝收款码.";
        QTest::newRow("WeChat without wxp") << qint64(2) << "1"
                                            << "1" << kAlipay << "请上传正确的微信收款码.";
        QTest::newRow("count 100000") << qint64(1) << "100000"
                                      << "1" << kAlipay << "请输入范围在99999以内的次数.";

        QTest::newRow("amount 100000") << qint64(1) << "1"
                                       << "100000" << kAlipay << "请输入范围在99999.99以内的额度.";

        QTest::newRow("empty code") << qint64(1) << "1"
                                    << "1" << QString(" ") << "请上传没有设置金额的收款码.";
        QTest::newRow("count 99999, amount 0") << qint64(2) << "99999"
                                               << "0" << kWechat << "";
        QTest::newRow("amount 99999.99") << qint64(1) << "0"
                                         << "99999.99" << kAlipay << "";
        // The limits have no lower bound.
        QTest::newRow("count -1, amount -0.01") << qint64(1) << "-1"
                                                << "-0.01" << kAlipay << "";
    }

    // Follows a submit to both outcomes. An accepted form closes, sends its body and has the list
    // fetched again; a refused one stays open for correction and sends nothing.
    void accountFormChecks()
    {
        QFETCH(qint64, type);
        QFETCH(QString, count);
        QFETCH(QString, price);
        QFETCH(QString, code);
        QFETCH(QString, message);
        openPage("收款配置", accountPage());
        click("@makeSlist:add");
        QVERIFY(accountAddForm().isOpen());
        QCOMPARE(comboValue(accountAddForm().element("type")), 1);
        fillAccount("新收款账户", type, count, price, code);
        if (QTest::currentDataTag() == QLatin1String("amount 99999.99"))
            screenshot("account_add");
        const int before = relay->mark();
        click("@makeSlistForm:oper");
        if (message.isEmpty()) {
            QTRY_COMPARE(toastText(), QString("添加成功."));
            QVERIFY(!accountAddForm().isOpen());
            const JsonDocument sent = relay->sent("addPayMentList", before).value(0);
            QCOMPARE(sent.keys("data"),
                     QStringList({"name", "type", "state", "count", "price", "code", "remarks"}));
            // A number, whole amounts written without a fraction.
            QCOMPARE(sent.getDouble("data.price"), price.toDouble());
            // Checked apart from the value: the price was typed as text but has to leave as a JSON
            // number.
            QVERIFY(sent.kindOf("data.price") != JsonDocument::String);
            QCOMPARE(sent.getInt("data.type"), int(type));
            // The mark was taken after the page had loaded, so a list request found here is the
            // reload that follows the add.
            QTRY_VERIFY(!relay->sent("getPayMentList", before).isEmpty());
        } else {
            // Compared without waiting, because the refusal comes from the form within the click
            // and needs no reply.
            QCOMPARE(toastText(), message);
            QVERIFY(accountAddForm().isOpen());
            QCOMPARE(relay->sent("addPayMentList", before).size(), 0);
        }
    }

    // Opens the edit form on a demo row and submits it unchanged, so what is checked is how the
    // row's values reach the form and the request. Add and edit forms share the element names
    // under @makeSlistForm; the title and the button caption tell them apart.
    void accountEditTakesTheRowWithItsIdFirst()
    {
        openPage("收款配置", accountPage());
        const int row = rowWith(accountPage(), "name", "备用支付宝"); // 支付宝, 停用
        click(rowButton(accountPage(), row, 101));
        QVERIFY(accountEditForm().isOpen());
        QCOMPARE(elementText(element("@makeSlistForm:title")), QString("编辑收款码"));
        QCOMPARE(accountEditForm().text("oper"), QString("编辑"));
        QCOMPARE(comboValue(accountEditForm().element("type")), 1);
        QCOMPARE(comboValue(accountEditForm().element("state")), 1);
        QCOMPARE(accountEditForm().text("price"), QString("1000.00"));
        screenshot("account_edit");
        const int before = relay->mark();
        click("@makeSlistForm:oper");
        // There is no wait between the two clicks, so the second must not start another save. The
        // size check below holds it to exactly one request.
        click("@makeSlistForm:oper"); // twice: one request
        QTRY_COMPARE(toastText(), QString("编辑成功."));
        const QList<JsonDocument> sent = relay->sent("setPayMentList", before);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].keys("data").value(0), QString("id"));
        QCOMPARE(sent[0].getInt("data.id"), 3);
    }

    // The pictures are written while the table is being built, before the first row runs. The last
    // two rows fail in different ways: a text file that only has a picture's extension, and a real
    // picture with no symbol in it. Both expect the text already in the field to survive. With two
    // symbols side by side, the second one is taken.
    void decodingFillsTheCodeOffTheUiThread_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        const QString d = pictures.path();
        QTest::newRow("Alipay picture")
            << savePicture(d, "alipay.png", qrPicture(kAlipay)) << kAlipay << "";
        QTest::newRow("two symbols: the second")
            << savePicture(d, "two.jpg", sideBySide(qrPicture(kAlipay), qrPicture(kWechat)))
            << kWechat << "";
        QTest::newRow("a text file") << saveTextFile(d, "note.png", "no picture") << "kept"
                                     << "二维码解析失败.";
        QTest::newRow("blank") << savePicture(d, "blank.bmp", blankPicture()) << "kept"
                               << "二维码解析失败.";
    }

    void decodingFillsTheCodeOffTheUiThread()
    {
        QFETCH(QString, picture);
        QFETCH(QString, code);
        QFETCH(QString, message);
        openPage("收款配置", accountPage());
        click("@makeSlist:add");
        // A marker text: it shows whether the field was left alone while the decode runs and after
        // a failure.
        accountAddForm().setText("code", "kept");
        chosen = picture;
        click("@makeSlistForm:add");
        // The decode runs on a worker: the click returns at once, the loading layer up and the
        // code not yet touched.
        QVERIFY(isLoading());
        QCOMPARE(accountAddForm().text("code"), QString("kept"));
        QTRY_VERIFY(!isLoading());
        QCOMPARE(accountAddForm().text("code"), code);
        QCOMPARE(toastText(), message);
    }

    // Covers two ways out. Without a chosen picture no decode starts, so the loading layer never
    // comes up; with one, closing the form must cut the running decode off from the field.
    void cancellingThePictureOrClosingTheFormEndsTheDecode()
    {
        openPage("收款配置", accountPage());
        click("@makeSlist:add");
        chosen.clear();
        click("@makeSlistForm:add");
        QVERIFY(!isLoading());

        chosen = savePicture(pictures.path(), "late.png", qrPicture(kAlipay));
        click("@makeSlistForm:add");
        click("@makeSlistForm:cancel");
        // The form is opened again while the decode may still be running. Its result belongs to
        // the form that was closed, so the fresh one must show neither the code nor a message.
        click("@makeSlist:add");
        QTRY_VERIFY(!isLoading());
        QCOMPARE(accountAddForm().text("code"), QString());
        QCOMPARE(toastText(), QString());
    }

    // The notice says the address was copied, so it depends on the clipboard and not on the
    // opening. The first click copies and shows it; the second has a writer that reports failure,
    // and the address is still opened but no notice appears.
    void theLinkOpensTheDecodingPageAndTellsOnlyWhenCopied()
    {
        openPage("收款配置", accountPage());
        click("@makeSlist:add");
        opened.clear();
        click("@makeSlistForm:link");
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened[0].toString(), qrDecodePageAddress());
        QCOMPARE(QApplication::clipboard()->text(), qrDecodePageAddress());
        QCOMPARE(
            toastText(),
            QString("已为您自动将二维码解析网址复制到剪辑板,如未弹出网址,可手动至浏览器中粘贴."));
        QVERIFY(toastHasIcon());
        screenshot("link_notice");
        // Removed so that the check at the end cannot find the notice of the first click.
        destroyElement(toastRoot());
        // Returning false stands for a failed copy. The replacement stays in force until cleanup()
        // sets an empty writer.
        setClipboardWriter([](const QString &) { return false; });
        click("@makeSlistForm:link");
        QCOMPARE(opened.size(), 2);
        QCOMPARE(toastText(), QString());
    }

    // The layer takes its account from the row it was opened on: the name goes into the title and
    // the id into mentid, ahead of the paging keys. The count of three holds only until
    // fixedCodeEditAndDelete removes one.
    void theFixedCodeLayerListsItsAccount()
    {
        const int before = relay->mark();
        openCodesOf("支付宝主账户");
        QCOMPARE(elementText(element("@makeSlistFixed:title")), QString("固码配置 - 支付宝主账户"));
        QCOMPARE(listOf(fixedCodeLayer())->rowCount(), 3);
        const JsonDocument sent = relay->sent("getPayCodeList", before).value(0);
        QCOMPARE(sent.keys(), QStringList({"user", "token", "mentid", "curr", "limit"}));
        QCOMPARE(sent.getInt("mentid"), 1);
        screenshot("fixed_layer");
    }

    // Zero is refused here although the account form accepts an amount of 0. The upper limit is
    // the same, with 99999.99 passing and 100000 refused.
    void fixedCodeMoney_data()
    {
        QTest::addColumn<QString>("money");
        QTest::addColumn<QString>("message");
        QTest::newRow("0") << "0"
                           << "请输入正确的二维码金额.";
        QTest::newRow("100000") << "100000"
                                << "请输入正确的二维码金额.";
        QTest::newRow("99999.99") << "99999.99"
                                  << "";
    }

    // Works on the WeChat account, which has mentid 2, so the code added by the accepted row does
    // not change the list of the main Alipay account that other tests rely on.
    void fixedCodeMoney()
    {
        QFETCH(QString, money);
        QFETCH(QString, message);
        openCodesOf("微信收款码");
        click("@makeSlistFixed:add");
        QVERIFY(fixedCodeAddForm().isOpen());
        type("@makeSlistFixedForm:money", money);
        type("@makeSlistFixedForm:code", kWechat);
        if (message.isEmpty())
            screenshot("fixed_add");
        const int before = relay->mark();
        click("@makeSlistFixedForm:oper");
        if (message.isEmpty()) {
            QTRY_COMPARE(toastText(), QString("添加成功."));
            const JsonDocument sent = relay->sent("addPayCodeList", before).value(0);
            QCOMPARE(sent.keys("data"),
                     QStringList({"mentid", "state", "money", "code", "remarks"}));
            QCOMPARE(sent.getInt("data.mentid"), 2);
        } else {
            QCOMPARE(toastText(), message);
            QCOMPARE(relay->sent("addPayCodeList", before).size(), 0);
        }
    }

    // Saves a fixed code unchanged and then deletes it. The row is found by its amount both times,
    // not by a remembered row number.
    void fixedCodeEditAndDelete()
    {
        openCodesOf("支付宝主账户");
        int row = rowWith(fixedCodeLayer(), "money", "328.00"); // 停用
        click(rowButton(fixedCodeLayer(), row, 101));
        QVERIFY(fixedCodeEditForm().isOpen());
        QCOMPARE(elementText(element("@makeSlistFixedForm:title")), QString("编辑固码"));
        QCOMPARE(comboValue(fixedCodeEditForm().element("state")), 1);
        screenshot("fixed_edit");
        int before = relay->mark();
        click("@makeSlistFixedForm:oper");
        QTRY_COMPARE(toastText(), QString("编辑成功."));
        QCOMPARE(relay->sent("setPayCodeList", before).value(0).keys("data"),
                 QStringList({"mentid", "codeid", "state", "money", "code", "remarks"}));
        // The row and its id are read from the list below, so a reload after the save has to be
        // over first.
        QTRY_VERIFY(!isLoading());

        row = rowWith(fixedCodeLayer(), "money", "328.00");
        const QString id = fixedCodeLayer().cell(row, "id");
        before = relay->mark();
        click(rowButton(fixedCodeLayer(), row, 102));
        click("@layerSure:oper");
        // A delete asks twice, so it takes two clicks on yes before the request goes out.
        click("@layerSure:oper");
        QTRY_COMPARE(toastText(), QString("删除成功."));
        const JsonDocument sent = relay->sent("delPayCodeList", before).value(0);
        QCOMPARE(sent.keys(), QStringList({"user", "token", "mentid", "data"}));
        // arg() fills all three places with the same id, twice as a number and once as a string.
        // Id 7 would give [{"id":7,"appId":7,"version":"7"}].
        QCOMPARE(sent.toJson("data"), QString(R"([{"id":%1,"appId":%1,"version":"%1"}])").arg(id));
        QTRY_VERIFY(!isLoading());
        QCOMPARE(rowWith(fixedCodeLayer(), "money", "328.00"), -1);
    }

    void accountDeletesAskTwiceAndTakeTheCodesAlong_data()
    {
        // The number of times yes is clicked before the no; with 2 there is no refusal and the
        // delete goes through at once.
        QTest::addColumn<int>("yeses");
        QTest::newRow("no at the first") << 0;
        QTest::newRow("no at the second") << 1;
        QTest::newRow("yes twice") << 2;
    }

    void accountDeletesAskTwiceAndTakeTheCodesAlong()
    {
        QFETCH(int, yeses);
        openPage("收款配置", accountPage());
        click("@makeSlist:add");
        fillAccount("待删除账户", 2, "1", "1", kWechat);
        click("@makeSlistForm:oper");
        QTRY_VERIFY(rowWith(accountPage(), "name", "待删除账户") >= 0 && !isLoading());
        const int row = rowWith(accountPage(), "name", "待删除账户");
        const int before = relay->mark();
        click(rowButton(accountPage(), row, 1));
        click("@makeSlist:delSet");
        for (int i = 0; i < yeses; ++i)
            click("@layerSure:oper");
        if (yeses < 2) {
            click("@layerSure:cancel");
            QVERIFY(settleRequests());
            QCOMPARE(relay->sent("delPayMentList", before).size(), 0);
            click("@makeSlist:delSet");
            click("@layerSure:oper");
            click("@layerSure:oper");
        }
        QTRY_COMPARE(toastText(), QString("删除成功."));
        QTRY_VERIFY(!isLoading());
        QCOMPARE(relay->sent("delPayMentList", before).size(), 1);
        QCOMPARE(rowWith(accountPage(), "name", "待删除账户"), -1);
    }

    // The selection is checked before the question is asked, so there is a message but no confirm
    // layer. One mark covers both lists.
    void nothingCheckedSendsNothing()
    {
        openPage("收款配置", accountPage());
        const int before = relay->mark();
        click("@makeSlist:delSet");
        QCOMPARE(toastText(), QString("请选择数据."));
        openCodesOf("支付宝主账户");
        click("@makeSlistFixed:delSet");
        QCOMPARE(toastText(), QString("请选择数据."));
        QVERIFY(!confirmLayer());
        QCOMPARE(relay->sent("delPayMentList", before).size(), 0);
        QCOMPARE(relay->sent("delPayCodeList", before).size(), 0);
    }

    void recordsFilterByTypeAndRemarksOnEveryPage()
    {
        int before = relay->mark();
        openPage("转账记录", recordPage());
        // The whole body is compared as text, which fixes key order, the unfiltered type 0 and the
        // numbers being unquoted.
        QCOMPARE(relay->sent("getPayRecordList", before).value(0).toJson(),
                 QString(R"({"user":"demo01","token":"%1","type":0,"name":"","curr":1,"limit":10})")
                     .arg(session().token));
        QCOMPARE(listOf(recordPage())->rowCount(), 10);
        // No edit button: the service leaves its caption empty.
        QTRY_VERIFY(rowButton(recordPage(), 0, 102));
        QVERIFY(!rowButton(recordPage(), 0, 101)->isVisible());
        QVERIFY(rowButton(recordPage(), 0, 102)->isVisible());
        screenshot("records");

        before = relay->mark();
        choose(element("@recordSlist:type"), 2);
        click("@recordSlist:search");
        QTRY_VERIFY(!isLoading());
        QCOMPARE(relay->sent("getPayRecordList", before).value(0).getInt("type"), 2);
        QCOMPARE(listOf(recordPage())->rowCount(), 3);

        // Type and name together match 12 records: 10 fill the first page and 2 are left for the
        // second.
        choose(element("@recordSlist:type"), 1);
        type("@recordSlist:name", "收款");
        click("@recordSlist:search");
        QTRY_VERIFY(!isLoading());
        QCOMPARE(listOf(recordPage())->rowCount(), 10);
        before = relay->mark();
        click(pageButton(element("@recordSlist:body"), "2"));
        QTRY_VERIFY(!isLoading());
        QCOMPARE(listOf(recordPage())->rowCount(), 2);
        // Turning the page must carry both filters along, or page 2 would come from a different
        // list.
        const JsonDocument page2 = relay->sent("getPayRecordList", before).value(0);
        QCOMPARE(page2.getInt("type"), 1);
        QCOMPARE(page2.getText("name"), QString("收款"));
        QCOMPARE(page2.getInt("curr"), 2);
    }

    // The test raises the loading layer itself, as if another request were under way, and the
    // delete still has to be sent.
    void recordDeletesGoEvenWhileTheLoadingLayerIsUp()
    {
        openPage("转账记录", recordPage());
        const QString id = recordPage().cell(0, "id");
        QVERIFY(beginLoading());
        const int before = relay->mark();
        click(rowButton(recordPage(), 0, 102));
        click("@layerSure:oper");
        click("@layerSure:oper");
        QTRY_COMPARE(relay->sent("delPayRecordList", before).size(), 1);
        QCOMPARE(relay->sent("delPayRecordList", before)[0].toJson("data"),
                 QString(R"([{"id":%1}])").arg(id));
        QTRY_COMPARE(toastText(), QString("删除成功."));
        // Nothing in this test takes down the layer it raised, so the delete and its reload have
        // to end it.
        QTRY_VERIFY(!isLoading());
        // Another id in the first row shows that the list was fetched again.
        QVERIFY(recordPage().cell(0, "id") != id);
    }

    void aFailedListReplyEmptiesTheListAndALateOneIsDropped()
    {
        openPage("转账记录", recordPage());
        relay->scriptNext("getPayRecordList",
                          R"({"status":1013,"msg":"查询失败.","count":0,"limit":10,"curr":1})");
        click("@recordSlist:new");
        QTRY_COMPARE(toastText(), QString("查询失败."));
        QCOMPARE(listOf(recordPage())->rowCount(), 0);
        destroyElement(toastRoot());

        relay->hold("getPayRecordList");
        click("@recordSlist:new");
        QVERIFY(isLoading());
        recordPage().unload();
        relay->release();
        QTRY_VERIFY(!isLoading());
        QVERIFY(settleRequests());
        QCOMPARE(toastText(), QString());
    }

    // Stops the client while the relay and the service, both members, still exist.
    void cleanupTestCase() { stopClient(); }
};

QTEST_MAIN(PaymentsE2eTest)
#include "payments_e2e_test.moc"
