// The transaction log against orvandel-service with its demo data (23 transactions for the
// demo agent): the list-page flow end to end, from the page's first request to paging, and the
// list's export to CSV (through the service relay, which can hold a page back or refuse one).
#include "app/startup.h"
#include "pages/account/charge_log.h"
#include "service_harness.h"
#include "shell/external_links.h"
#include "shell/layers.h"
#include "shell/settings.h"
#include "support/client_driver.h"
#include "support/csv_reader.h"
#include "support/e2e_case.h"
#include "support/paging.h"
#include "support/service_relay.h"
#include "toolkit/combo_box.h"
#include "toolkit/element.h"
#include "toolkit/list_box.h"
#include "toolkit/names.h"
#include "ui/list_context_menu.h"
#include "ui/list_export.h"
#include "ui/list_page.h"
#include "json/json_document.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace driver;

namespace {

// Null once the page has been unloaded, which one case checks. It is looked up on each call for
// that reason.
ListBoxElement *list()
{
    return elementByName<ListBoxElement>("@chargeSlist:list");
}

QWidget *bar()
{
    return elementByName("@chargeSlist:body");
}

// Null when the paging bar has no such element or it is not a button.
QAbstractButton *barButton(const QString &name)
{
    return qobject_cast<QAbstractButton *>(pagingElement(bar(), name));
}

// Reads a CSV file back as RFC 4180 says; the file must start with the UTF-8 BOM and end its
// records with CRLF.
QList<QStringList> readCsvFile(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened, or lacks the mark or the last CRLF, gives no records. The
    // callers' check of the record count then fails.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.readAll();
    if (!bytes.startsWith("\xEF\xBB\xBF") || !bytes.endsWith("\r\n"))
        return {};
    // The byte order mark is three bytes long and is cut off, or it would become part of the first
    // heading.
    return readCsv(QString::fromUtf8(bytes.mid(3)));
}

// Right click on a cell of a row (template id); the context menu it opened.
QMenu *rightClick(int row, int id)
{
    return driver::rightClick(list()->templateObject(row, id));
}

// Finds an entry by its exact caption; null without a menu or a match.
QAction *menuAction(QMenu *menu, const QString &caption)
{
    if (!menu)
        return nullptr;
    for (QAction *a : menu->actions())
        if (a->text() == caption)
            return a;
    return nullptr;
}

QString progressText()
{
    return elementText(elementByName("@layerExport:msg"));
}

} // namespace

// The cases share one client and run in the order declared, so state carries over: the page size
// is set back by the case that changes it, exported files are removed, and the last case starts on
// the login page the one before it leaves. cleanup() resets the export's settings and layers.
// Exports are checked from three sides: the requests the relay recorded, the file written, and the
// layers and toasts shown.
class ChargeLogE2eTest : public E2eCase
{
    Q_OBJECT

    QTemporaryDir exports; // where the export writes; empty after a stopped one

    // Puts a fixed answer in the place of the file dialog, so an export runs without one. The path
    // is captured by value because the chooser is called after this function has returned.
    // cleanup() takes the chooser out again.
    QString exportTarget(const QString &name)
    {
        const QString path = exports.filePath(name);
        setExportFileChooser([path](const QString &) { return path; });
        return path;
    }

    // The confirm layer's text (the export's note when it stops), then the layer closed.
    QString takeNote()
    {
        // The text is read before the layer is destroyed, as its element goes with it. Without a
        // layer the result is empty and the caller's comparison fails.
        QWidget *sure = confirmLayer();
        if (!sure)
            return {};
        const QString text = elementText(elementByName("@layerSure:msg"));
        destroyElement(sure);
        return text;
    }

    // The service's rows of the log, as the service sends them, in the export's columns.
    QList<QStringList> serviceRows(const QList<ExportColumn> &columns)
    {
        // A client of its own, logged in as the demo user, fetches the rows, so the file is
        // compared with the service's data and not with what the page under test made of it.
        servicetest::ServiceClient agent(service);
        if (!agent.logIn(service.demoUser(), service.demoPassword()))
            return {};
        const servicetest::Reply reply =
            agent.callWithSession("getChargeLog", {{"curr", 1}, {"limit", 50}});
        JsonDocument document;
        document.load();
        document.parse(reply.body);
        QList<QStringList> rows;
        // Fields are read by the export's own keys, in its column order, with paths such as
        // "data[0]." and the key. The result lines up with the file's records field by field.
        for (int i = 0; i < document.countOf("data"); ++i) {
            QStringList fields;
            for (const ExportColumn &c : columns)
                fields.append(document.getText(QStringLiteral("data[%1].%2").arg(i).arg(c.key)));
            rows.append(fields);
        }
        return rows;
    }

    void openLog()
    {
        QAbstractButton *entry = menuEntry(QStringLiteral("交易记录"));
        QVERIFY(entry);
        QTest::mouseClick(entry, Qt::LeftButton);
        QVERIFY(entry->isChecked());
        QVERIFY(chargeLogPage().isOpen());
        // Only the loading is waited for here, not a number of rows, since a case may count on
        // another page size.
        QTRY_VERIFY(!isLoading());
    }

  private slots:
    void initTestCase()
    {
        QVERIFY2(startRelayedClient("chargelog_"), qPrintable(startError()));
        // Keyboard focus needs an active window, and cases below press keys in the size chooser
        // and Ctrl+E in the window.
        mainWindow()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(mainWindow()));
    }

    // The order matters. Releasing first lets an export that waits for a held page go on and end,
    // which the wait for its progress layer needs. The toast is removed last, so its text cannot
    // satisfy a check in the next case.
    void cleanup()
    {
        relay->release();
        setExportPageSize(50);
        setExportFileChooser({});
        if (QWidget *sure = confirmLayer())
            destroyElement(sure);
        QTRY_VERIFY(!exportProgressLayer());
        destroyElement(toastRoot());
    }

    void opensOnPageOneOfThree()
    {
        openLog();
        QTRY_COMPARE(list()->rowCount(), 10);
        // 23 transactions at ten a page make three pages, of 10, 10 and 3 rows.
        QCOMPARE(shownPages(bar()), QString("1 2 3"));
        QCOMPARE(checkedPage(bar()), QString("1"));
        QCOMPARE(elementText(pagingElement(bar(), "count")), QString("23"));
        QVERIFY(!barButton("previous")->isEnabled());
        QVERIFY(barButton("next")->isEnabled());
        // Rows as the service sent them: six columns, the amounts in copy cells.
        QTRY_VERIFY(list()->templateObject(0, 2));
        QVERIFY(!list()->cell(0, 0).isEmpty());
        // Template ids run one ahead of the columns here: id 2 shows column 1 and id 6 column 5.
        QCOMPARE(elementText(list()->templateObject(0, 2)), list()->cell(0, 1));
        QCOMPARE(elementText(list()->templateObject(0, 6)), list()->cell(0, 5));
        QVERIFY(elementByName("@chargeSlist:listTop")->isVisible());
        QWidget *count = pagingElement(bar(), "count");
        QTRY_VERIFY(count->width() >= count->sizeHint().width()); // "23" shown whole
        screenshot("page1");
    }

    void pagingFetchesThePageAsked()
    {
        openLog();
        // Kept to show further down that page 2 brings other rows and not the first page again.
        const QString firstId = list()->cell(0, 0);
        QTest::mouseClick(pageButton(bar(), "3"), Qt::LeftButton);
        QTRY_COMPARE(checkedPage(bar()), QString("3"));
        QTRY_VERIFY(!isLoading());
        // The last page holds the remainder, 23 - 20 = 3, and has no next page.
        QCOMPARE(list()->rowCount(), 3);
        QVERIFY(!barButton("next")->isEnabled());
        QTest::mouseClick(barButton("previous"), Qt::LeftButton);
        QTRY_COMPARE(checkedPage(bar()), QString("2"));
        QTRY_VERIFY(!isLoading());
        QCOMPARE(list()->rowCount(), 10);
        QVERIFY(list()->cell(0, 0) != firstId);
        auto *box = qobject_cast<QLineEdit *>(pagingElement(bar(), "goBox"));
        // A number past the end goes to the last page, and the box is corrected to it: 999 becomes
        // 3.
        box->setText("999");
        QTest::mouseClick(barButton("go"), Qt::LeftButton);
        QTRY_COMPARE(checkedPage(bar()), QString("3"));
        QCOMPARE(box->text(), QString("3"));
        QTRY_VERIFY(!isLoading());
    }

    void choosingASizeReturnsToPageOne()
    {
        openLog();
        // Starts on page 3, which no longer exists at 20 rows a page, so the return to page 1 can
        // be seen.
        QTest::mouseClick(pageButton(bar(), "3"), Qt::LeftButton);
        QTRY_COMPARE(checkedPage(bar()), QString("3"));
        QTRY_VERIFY(!isLoading());
        auto *size = qobject_cast<ComboBoxElement *>(pagingElement(bar(), "size"));
        QVERIFY(size);
        // The key goes to the chooser itself and moves it on by one entry, without opening its
        // list.
        size->setFocus();
        QTest::keyClick(size, Qt::Key_Down); // "20条/页"
        QTRY_COMPARE(list()->rowCount(), 20);
        QTRY_VERIFY(!isLoading());
        QCOMPARE(size->currentText(), QString("20条/页"));
        QCOMPARE(chargeLogPage().paging().figures().limit, 20); // as the reply says
        QCOMPARE(chargeLogPage().paging().figures().current, 1);
        // 23 rows at 20 a page leave two pages.
        QCOMPARE(shownPages(bar()), QString("1 2"));
        QCOMPARE(checkedPage(bar()), QString("1"));
        screenshot("limit20");
        // Back to ten for the other cases.
        size->setFocus();
        QTest::keyClick(size, Qt::Key_Up);
        QTRY_COMPARE(list()->rowCount(), 10);
        QTRY_VERIFY(!isLoading());
    }

    // The same 23 rows in one request and in several. At 10 a page the third request brings the
    // last 3.
    void exportAllWritesEveryRowOnceWithTheListsBody_data()
    {
        QTest::addColumn<int>("pageSize");
        QTest::addColumn<int>("requests");
        QTest::newRow("one page of 50") << 50 << 1;
        QTest::newRow("three pages of 10") << 10 << 3;
    }

    void exportAllWritesEveryRowOnceWithTheListsBody()
    {
        QFETCH(int, pageSize);
        QFETCH(int, requests);
        openLog();
        // Sets the export's page size only; the list goes on showing ten rows. cleanup() puts it
        // back to 50.
        setExportPageSize(pageSize);
        const QString path = exportTarget(QStringLiteral("log-%1.csv").arg(pageSize));
        const int before = relay->mark();
        QMenu *menu = rightClick(0, 2);
        QVERIFY(menu);
        screenshot("context_menu"); // the main window; the menu itself below
        driver::screenshotOf(menu, "context_menu_popup");
        menuAction(menu, "导出全部")->trigger();
        QTRY_VERIFY(QFile::exists(path));
        QTRY_VERIFY(!exportProgressLayer());
        // The toast counts the rows, without the heading, and names the file without its folder.
        QTRY_COMPARE(toastText(), QString("已导出 23 行到 log-%1.csv").arg(pageSize));

        // The pages were fetched one after another with the list's own body.
        const QList<JsonDocument> sent = relay->sent("getChargeLog", before);
        QCOMPARE(sent.size(), requests);
        // Pages count from 1, so request i is for page i + 1. The expected body comes from the
        // page itself, which ties the export to whatever the list would send.
        for (int i = 0; i < requests; ++i)
            QCOMPARE(sent[i].toJson(), chargeLogPage().requestBody(i + 1, pageSize).toJson());

        const QList<ExportColumn> columns = exportColumns(chargeLogPage());
        QCOMPARE(columns.size(), 6);
        QList<QStringList> records = readCsvFile(path);
        // One heading and 23 rows. The heading is taken off next, leaving records that match the
        // service's rows in number and order.
        QCOMPARE(records.size(), 24);
        QCOMPARE(records.takeFirst(),
                 QStringList({"编号", "交易时间", "交易前余额", "交易金额", "交易后余额", "备注"}));
        QCOMPARE(records, serviceRows(columns));
        // The folder is shared, and the cases for stopped exports expect it to be empty.
        QVERIFY(QFile::remove(path));
    }

    void aRightClickCopiesASelectedCellAndOpensTheMenuElsewhere()
    {
        openLog();
        auto *cell = qobject_cast<QAbstractButton *>(list()->templateObject(0, 2));
        QVERIFY(cell && !cell->text().isEmpty());
        // A known text in the clipboard tells a copy from no copy.
        QApplication::clipboard()->setText(QStringLiteral("before"));
        // The double click selects the cell, which shows as checked. That state decides what the
        // right click does: it copies here, and opens the menu on the unselected cell further
        // down.
        QTest::mouseDClick(cell, Qt::LeftButton);
        QVERIFY(cell->isChecked());
        rightClick(cell);
        QVERIFY(!listContextMenu());
        QCOMPARE(QApplication::clipboard()->text(), cell->text());
        QTRY_COMPARE(toastText(), QString("已复制到剪辑版"));
        QVERIFY(cell->isChecked());
        QTest::mouseClick(cell, Qt::LeftButton); // a left press ends the selection
        QVERIFY(!cell->isChecked());

        // On a cell that is not selected the menu opens, and nothing is copied.
        QApplication::clipboard()->setText(QStringLiteral("before"));
        rightClick(list()->templateObject(1, 2));
        QVERIFY(listContextMenu());
        QCOMPARE(QApplication::clipboard()->text(), QString("before"));
        listContextMenu()->close();
        QTRY_VERIFY(!listContextMenu());
        // The offscreen platform gives the window back no activation when a popup closes.
        mainWindow()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(mainWindow()));
    }

    void exportCurrentPageWritesTheRowsShown()
    {
        openLog();
        const QString path = exportTarget("page.csv");
        const int before = relay->mark();
        menuAction(rightClick(1, 3), "导出当前页")->trigger();
        QTRY_VERIFY(QFile::exists(path));
        // The rows come from the list already loaded, so nothing is fetched.
        QCOMPARE(relay->sent("getChargeLog", before).size(), 0);
        const QList<QStringList> records = readCsvFile(path);
        // A heading and the ten rows shown, which is why row 0 of the list is compared with record
        // 1.
        QCOMPARE(records.size(), 11);
        for (int row = 0; row < 10; ++row)
            QCOMPARE(records[row + 1], QStringList({list()->cell(row, 0), list()->cell(row, 1),
                                                    list()->cell(row, 2), list()->cell(row, 3),
                                                    list()->cell(row, 4), list()->cell(row, 5)}));
        QVERIFY(QFile::remove(path));
    }

    void cancellingAfterTheFirstPageLeavesNoFile()
    {
        openLog();
        setExportPageSize(10);
        const QString path = exportTarget("cancelled.csv");
        // Requests are counted from the mark: the export's first one has that number and passes,
        // the second has the next and is held. With 5 recorded so far, number 5 is page 1 and
        // number 6 waits.
        relay->holdFrom(relay->mark() + 1); // page 2 waits
        QTest::keyClick(mainWindow(), Qt::Key_E, Qt::ControlModifier);
        // Page 1 has been counted and page 2 is held, so the export stands still at 10 of 23 and
        // the click on "cancel" cannot come too late.
        QTRY_COMPARE(progressText(), QString("已导出 10 / 23 行"));
        // The window stays live meanwhile: the progress layer repaints and takes clicks.
        screenshot("export_progress");
        click("@layerExport:cancel");
        QTRY_VERIFY(!exportProgressLayer());
        QCOMPARE(takeNote(), QString("导出已取消. 未保存文件."));
        relay->release(); // page 2's late reply is dropped
        QTRY_VERIFY(!isLoading());
        QVERIFY(!QFile::exists(path));
        // Hidden files are listed as well, so a partly written file under another name would be
        // noticed.
        QCOMPARE(QDir(exports.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    void aRefusedSecondPageLeavesNoFileAndSaysWhy()
    {
        openLog();
        setExportPageSize(10);
        const QString path = exportTarget("refused.csv");
        const int before = relay->mark();
        relay->holdFrom(before + 1); // page 2 waits
        QTest::keyClick(mainWindow(), Qt::Key_E, Qt::ControlModifier);
        // Both requests must be in before a reply is scripted. Set earlier, it could go to page 1,
        // and the export would stop at the wrong page.
        QTRY_COMPARE(relay->sent("getChargeLog", before).size(), 2);
        // Page 1 has been served; page 2 is refused.
        relay->scriptNext("getChargeLog",
                          R"({"status":500,"msg":"服务繁忙,请稍后再试.","count":0})");
        // Released only after the refusal is in place, since page 2 would otherwise get the
        // service's own rows.
        relay->release();
        QTRY_VERIFY(!exportProgressLayer());
        QTRY_VERIFY(confirmLayer());
        screenshot("export_refused");
        // The note names the page that failed and quotes the service's message in brackets.
        QCOMPARE(takeNote(),
                 QString("第 2 页未能取得(服务繁忙,请稍后再试.), 导出已停止. 未保存文件."));
        QVERIFY(!QFile::exists(path));
        QCOMPARE(QDir(exports.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    void anUnwritableTargetSaysSoAndSendsNothing()
    {
        openLog();
        // The folder is not created, so the file cannot be opened for writing.
        const QString path = exportTarget("missing-folder/log.csv");
        const int before = relay->mark();
        QTest::keyClick(mainWindow(), Qt::Key_E, Qt::ControlModifier);
        QTRY_VERIFY(confirmLayer());
        QVERIFY(takeNote().startsWith("无法写入文件"));
        // The target is tried before the first page is asked for, so a path that fails costs no
        // request.
        QCOMPARE(relay->sent("getChargeLog", before).size(), 0);
        QVERIFY(!exportProgressLayer());
    }

    void theProposedNameIsTheMenuCaptionAndTheMinute()
    {
        const QString path =
            proposedExportPath(chargeLogPage(), QDateTime(QDate(2026, 3, 9), QTime(7, 5)));
        QCOMPARE(QFileInfo(path).fileName(), QString("交易记录-20260309-0705.csv"));
    }

    void leavingThePageWhileItsRequestRunsOnlyHidesTheLoadingLayer()
    {
        openLog();
        QTest::mouseClick(pageButton(bar(), "2"), Qt::LeftButton);
        // Checked without a wait: the click has to start the loading at once, or the page would be
        // unloaded with no request running.
        QVERIFY(isLoading());
        chargeLogPage().unload();
        QVERIFY(!chargeLogPage().isOpen());
        QTRY_VERIFY(!isLoading());
        QCOMPARE(toastText(), QString());
        // The list's elements are gone with the page, so the late reply has nothing to fill.
        QVERIFY(!list());
    }

    void anExpiredSessionReturnsToTheLoginPage()
    {
        openLog();
        // Spoils the client's token only; the test's own copy stays good and is put back at the
        // end. The next page request is then refused by the service.
        session().token = "not-a-token";
        QTest::mouseClick(pageButton(bar(), "2"), Qt::LeftButton);
        QTRY_VERIFY(!isLoading());
        QTRY_VERIFY(elementByName("@login:user"));
        QVERIFY(!chargeLogPage().isOpen());
        QVERIFY(!toastText().isEmpty());
        session().token = token;
    }

    // Goes on from the login page the expired session left.
    void aSessionExpiredReplyToTheLoginShowsItsMessage()
    {
        // Needs the case before it, which ends on this page. Qt Test runs the slots in the order
        // they are declared, so keep the two together.
        QTRY_VERIFY(elementByName("@login:user"));
        // The user, password and code typed below are the right ones, so the message can only come
        // from this scripted reply.
        relay->scriptNext("login", R"({"status":1001,"msg":"登录状态已失效,请重新登录."})");
        const int mark = relay->mark();
        type("@login:user", service.demoUser());
        type("@login:pwd", service.demoPassword());
        type("@login:code", servicetest::kCaptcha);
        click("@login:login");
        QTRY_COMPARE(toastText(), QString("登录状态已失效,请重新登录."));
        QVERIFY(toastHasIcon());
        QVERIFY(elementByName("@login:user"));
        // Just one request: the client shows the message and does not try the login again by
        // itself.
        QCOMPARE(relay->sent("login", mark).size(), 1);
    }
};

QTEST_MAIN(ChargeLogE2eTest)
#include "chargelog_e2e_test.moc"
