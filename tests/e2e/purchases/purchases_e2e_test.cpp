// The card purchase records against orvandel-service with its demo data (13 records of the demo
// agent, 6 of them for app 1): the software filter as sent, paging with it, and a record's keys.
#include "app/startup.h"
#include "pages/software/purchase_records.h"
#include "service_harness.h"
#include "shell/layers.h"
#include "shell/settings.h"
#include "support/client_driver.h"
#include "support/e2e_case.h"
#include "support/paging.h"
#include "support/service_relay.h"
#include "toolkit/combo_box.h"
#include "toolkit/element.h"
#include "toolkit/list_box.h"
#include "toolkit/names.h"
#include "ui/card_text.h"
#include "ui/list_page.h"

#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QtTest>

using namespace driver;

namespace {

// Looked up anew on each call instead of being kept, because the element goes away with the page:
// after unload() this returns null, which the last test checks. Dereference it only once
// openRecords() has run.
ListBoxElement *list()
{
    return elementByName<ListBoxElement>("@cardSlistRecord:list");
}

ComboBoxElement *software()
{
    return elementByName<ComboBoxElement>("@cardSlistRecord:software");
}

QWidget *bar()
{
    return elementByName("@cardSlistRecord:body");
}

// Gives an empty string when the key dialog is not there, so a comparison with expected keys fails
// cleanly instead of crashing.
QString shownKeys()
{
    auto *box = elementByName<QPlainTextEdit>("@cardSlistData:cdkey");
    return box ? box->toPlainText() : QString();
}

} // namespace

class PurchasesE2eTest : public E2eCase
{
    Q_OBJECT

    std::unique_ptr<servicetest::ServiceClient> agent; // the demo agent beside the client

    // The expected body as exact JSON text, so the order of the keys and the unquoted numbers
    // count too. listBody(1, 2) ends in "appid":1,"curr":2,"limit":10}. The session is read at the
    // call, so this works only after the login.
    QString listBody(int appId, int curr)
    {
        return QStringLiteral(R"({"user":"%1","token":"%2","appid":%3,"curr":%4,"limit":10})")
            .arg(session().user, session().token)
            .arg(appId)
            .arg(curr);
    }

    // The checks in here return from this helper alone; a test that calls it runs on after a
    // failure. It waits for at least one row, so a scripted list reply needs a row as well.
    void openRecords()
    {
        click(menuEntry(QStringLiteral("购卡记录")));
        QVERIFY(purchaseRecordsPage().isOpen());
        QTRY_VERIFY(!isLoading() && list()->rowCount() > 0);
        // The chooser is filled by a request of its own, getAppGroup, so the finished list does
        // not prove it is ready. Five items are "全部软件" and the four apps.
        QTRY_COMPARE(software()->count(), 5);
    }

    // Compares column 0, the record's id as text, and returns -1 when no row on the shown page has
    // it.
    int rowWithId(const QString &id)
    {
        for (int row = 0; row < list()->rowCount(); ++row)
            if (list()->cell(row, 0) == id)
                return row;
        return -1;
    }

  private slots:
    void initTestCase()
    {
        QVERIFY2(startRelayedClient("purchases_"), qPrintable(startError()));
        agent = std::make_unique<servicetest::ServiceClient>(service);
        QVERIFY(agent->logIn(service.demoUser(), service.demoPassword()));
    }

    // Runs after each test and each data row, failed ones too. What it removes would otherwise be
    // found by the next test's checks for a toast or a key dialog.
    void cleanup()
    {
        // scriptEvery() answers more than one request, so its script has to be taken away here
        // before another test loads the real list.
        relay->clearScripts();
        QTRY_VERIFY(!isLoading());
        if (QWidget *dialog = cardTextDialog())
            destroyElement(dialog);
        if (QWidget *toast = toastRoot())
            destroyElement(toast);
    }

    // Must stay ahead of the tests below: QtTest runs the slots in the order of declaration, and
    // the later ones add records, after which the total is no longer 13.
    void opensWithAllSoftware()
    {
        const int before = relay->mark();
        openRecords();
        // value(0) yields an empty document when nothing was sent, so a missing request fails the
        // comparison instead of indexing out of range. App id 0 stands for all software.
        QCOMPARE(relay->sent("getAppCardAdd", before).value(0).toJson(), listBody(0, 1));
        QCOMPARE(
            relay->sent("getAppGroup", before).value(0).toJson(),
            QStringLiteral(R"({"user":"%1","token":"%2"})").arg(session().user, session().token));
        QCOMPARE(software()->currentText(), QString("全部软件"));
        QCOMPARE(software()->itemText(4), QString("短视频批量剪辑"));
        // The page holds the limit of 10 rows while the paging bar tells the total of 13.
        QCOMPARE(list()->rowCount(), 10);
        QCOMPARE(elementText(pagingElement(bar(), "count")), QString("13"));
        QCOMPARE(list()->cell(0, 0), QString("13")); // newest first
        QCOMPARE(elementText(list()->templateObject(0, 101)), QString("查看"));
        QVERIFY(list()->templateObject(0, 102)->isHidden()); // "dele" is empty
        screenshot("list");
    }

    // The demo data has 6 records of app 1; with 6 more there are 12, which makes a page of 10 and
    // a page of 2. The added rows stay in the database for the tests that follow.
    void theChosenSoftwareIsSentAndKeptWhenPaging()
    {
        // Six more records of app 1 make two pages of it.
        for (int i = 0; i < 6; ++i)
            QVERIFY(service.execSql(
                "INSERT INTO purchase_records (agentId, appId, cardsId, time, tally, open, price, "
                "count, total, remarks, cdkeys) VALUES (1, 1, 1, 1, 0, 1, 1.20, 1, 1.20, '补录', "
                "'ADDEDKEY0000000000000000000000000" +
                QString::number(i) + "')"));
        openRecords();
        software()->setCurrentIndex(software()->findText("云端记账助手"));
        // Marked after the choice, so value(0) below is the request of the search button.
        int before = relay->mark();
        click("@cardSlistRecord:search");
        QTRY_VERIFY(!isLoading());
        QCOMPARE(relay->sent("getAppCardAdd", before).value(0).toJson(), listBody(1, 1));
        QCOMPARE(elementText(pagingElement(bar(), "count")), QString("12"));
        for (int row = 0; row < list()->rowCount(); ++row)
            QCOMPARE(list()->cell(row, 2), QString("云端记账助手"));

        before = relay->mark();
        click(pageButton(bar(), "2"));
        // The checked page button and the end of loading are awaited separately before the rows
        // are counted.
        QTRY_COMPARE(checkedPage(bar()), QString("2"));
        QTRY_VERIFY(!isLoading());
        QCOMPARE(relay->sent("getAppCardAdd", before).value(0).toJson(), listBody(1, 2));
        QCOMPARE(list()->rowCount(), 2);

        // "刷新" asks for page 1 of the software chosen now.
        software()->setCurrentIndex(0);
        before = relay->mark();
        click("@cardSlistRecord:new");
        QTRY_VERIFY(!isLoading());
        // The client was on page 2 of app 1, so both the software and the page number have to be
        // reset here.
        QCOMPARE(relay->sent("getAppCardAdd", before).value(0).toJson(), listBody(0, 1));
    }

    void seeShowsTheKeysOfTheRecord()
    {
        // A batch created through the service: the page shows exactly the keys it returned.
        const servicetest::Reply created =
            agent->callWithSession("addAppCard", {{"data", QJsonObject{{"appid", 2},
                                                                       {"cardsid", 7},
                                                                       {"head", "QA"},
                                                                       {"count", 4},
                                                                       {"remarks", "查看测试"}}}});
        // The batch is created before the page opens; as the list runs newest first, its record is
        // row 0.
        QCOMPARE(created.status(), 200);
        const QString keys = created.data().toString();
        // The keys come as one string with a newline between them, so 4 keys have 3 newlines.
        QCOMPARE(keys.count('\n'), 3);

        openRecords();
        const int row = rowWithId(list()->cell(0, 0));
        QCOMPARE(list()->cell(row, 11), QString("查看测试"));
        const int before = relay->mark();
        click(list()->templateObject(row, 101));
        QTRY_VERIFY(cardTextDialog());
        QCOMPARE(shownKeys(), keys);
        // The row's id is shown as text but has to go out as a bare JSON number.
        QCOMPARE(relay->sent("getAppCardInfo", before).value(0).toJson(),
                 QStringLiteral(R"({"user":"%1","token":"%2","id":%3})")
                     .arg(session().user, session().token, list()->cell(row, 0)));
        screenshot("keys");
    }

    void aRecordWithoutANumberIsRefusedWithoutAsking_data()
    {
        QTest::addColumn<QString>("id");
        QTest::newRow("empty") << "";
        QTest::newRow("not a number") << "abc";
        QTest::newRow("zero") << "0";
    }

    void aRecordWithoutANumberIsRefusedWithoutAsking()
    {
        // The service never lists such a record: the list reply is scripted.
        QFETCH(QString, id);
        // The id is quoted in the scripted reply because "abc" and the empty value could not stand
        // there as JSON numbers. "see" has a text so that the button to click is there.
        relay->scriptEvery(
            "getAppCardAdd",
            QStringLiteral(R"({"status":200,"msg":"","count":1,"limit":10,"curr":1,)"
                           R"("data":[{"id":"%1","appName":"云端记账助手","see":"查看",)"
                           R"("dele":""}]})")
                .arg(id)
                .toUtf8());
        openRecords();
        QCOMPARE(list()->rowCount(), 1);
        const int before = relay->mark();
        click(list()->templateObject(0, 101));
        // Compared without waiting: the refusal comes from the client within the click, with no
        // reply to wait for.
        QCOMPARE(toastText(), QString("错误的卡密记录."));
        QVERIFY(!isLoading());
        QVERIFY(!cardTextDialog());
        QCOMPARE(relay->sent("getAppCardInfo", before).size(), 0);
    }

    void leavingThePageWhileItsRequestRunsOnlyHidesTheLoadingLayer()
    {
        openRecords();
        // Holding the reply keeps the request open for as long as the page needs to be unloaded,
        // so the order of the two does not depend on timing.
        relay->hold("getAppCardAdd");
        click("@cardSlistRecord:search");
        QVERIFY(isLoading());
        purchaseRecordsPage().unload();
        relay->release();
        QTRY_VERIFY(!isLoading());
        // The late reply finds no page: it must neither raise a toast nor bring the list back.
        QCOMPARE(toastText(), QString());
        QVERIFY(!list());
    }

    void cleanupTestCase()
    {
        // The client goes first, because its requests run through the relay.
        stopClient();
        relay.reset();
    }
};

// Supplies main() with a QApplication. The .moc include after it is needed because a Q_OBJECT
// class defined in a .cpp file has its meta code generated into that file.
QTEST_MAIN(PurchasesE2eTest)
#include "purchases_e2e_test.moc"
