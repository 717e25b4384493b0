// Replies no person could read, from a scripted peer: a 60 MB update notice and a 50 MB list
// cell are beyond the reply cap and dropped with the network message; 15 MB ones are shown cut
// with an ellipsis; the window goes on answering, and copying the cell takes it whole.
#include "app/startup.h"
#include "loopback_http_server.h"
#include "pages/account/update_notice.h"
#include "shell/layers.h"
#include "shell/settings.h"
#include "support/screenshot.h"
#include "support/toast.h"
#include "support/widget_driver.h"
#include "toolkit/element.h"
#include "toolkit/list_box.h"
#include "toolkit/names.h"
#include "toolkit/shown_text.h"
#include "ui/list_page.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <memory>

using namespace driver;

namespace {

constexpr qsizetype kMiB = 1024 * 1024;

const char *const kPage =
    R"(<layoutPanel nameTable="huge" style="pageHost" layout.width="fill" layout.height="fill" layout.padding="20,20,20,20">
  <editUI name="key" layout.width="160" layout.height="32"/>
  <listBoxUI name="list" layout.width="fill" layout.height="fill"/>
  <layoutEleUI name="body" style="pagingHost" layout.width="fill" layout.height="56"/>
</layoutPanel>)";

const char *const kTemplate = R"(<listItemTemplate>
  <layoutEleUI layout.horizon="true" layout.width="fill" layout.height="fill">
    <layoutEleUI name="备注" layout.width=":1" layout.height="fill" layout.alignV="center">
      <buttonUI id="2" bind="remarks" style="cellText" layout.width="fill" layout.height="fill"/>
    </layoutEleUI>
  </layoutEleUI>
</listItemTemplate>)";

// A version reply whose release text has that many bytes (none: the version is the client's).
QByteArray noticeReply(qsizetype bytes)
{
    if (bytes == 0)
        return R"({"status":200,"msg":"获取成功.","data":{"ver":"","data":""}})";
    return R"({"status":200,"msg":"获取成功.","data":{"ver":"9.9.9","data":")" +
           QByteArray(bytes, 'n') + R"("}})";
}

// A list of one row whose remark has that many bytes.
QByteArray listReply(qsizetype bytes)
{
    return R"({"status":200,"msg":"","count":1,"limit":10,"curr":1,"data":[{"id":1,"remarks":")" +
           QByteArray(bytes, 'c') + R"("}]})";
}

QString actionOf(const RecordedRequest &request)
{
    return QString::fromUtf8(request.target).section('/', -1);
}

const QString kNetworkMessage = QStringLiteral("当前网络异常,请稍后再试.");

void dropToast()
{
    if (QWidget *root = toastRoot())
        destroyElement(root);
}

} // namespace

class BoundsGuiTest : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    std::atomic<qsizetype> noticeBytes{0};
    std::atomic<qsizetype> cellBytes{0};
    LoopbackHttpServer peer{[this](const RecordedRequest &request) {
        CannedReply reply;
        const QString action = actionOf(request);
        if (action == "getClientInfo")
            reply.body = noticeReply(noticeBytes.load());
        else if (action == "getHuge")
            reply.body = listReply(cellBytes.load());
        else
            reply.neverAnswer = true; // the login page's other requests stay quiet
        return reply;
    }};
    std::unique_ptr<ListPage> page;

    QString fixture(const QString &name, const QByteArray &text)
    {
        QFile f(dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(text);
        f.close();
        return QDir(settings().viewsDir).relativeFilePath(f.fileName());
    }

  private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        setScreenshotPrefix("bounds_");
        qputenv("ORVANDEL_BASE_URL", peer.url().toUtf8());
        QVERIFY(openMainWindow(QApplication::arguments()));
        QVERIFY(QTest::qWaitForWindowExposed(mainWindow()));
        mainWindow()->resize(1024, 768);
    }

    void aNoticeBeyondTheReplyCapIsDropped()
    {
        noticeBytes = 60 * kMiB;
        checkVersion();
        QTRY_COMPARE_WITH_TIMEOUT(toastText(), kNetworkMessage, 20000);
        QVERIFY(!updateNotice());
    }

    void aLongNoticeIsShownCut()
    {
        dropToast();
        noticeBytes = 15 * kMiB;
        checkVersion();
        QTRY_VERIFY_WITH_TIMEOUT(updateNotice(), 20000);
        auto *text = elementByName<QPlainTextEdit>("@mainUpdate:data");
        QVERIFY(text);
        const QString shown = text->toPlainText();
        QCOMPARE(shown.size(), kShownNoticeChars + 1);
        QVERIFY(shown.endsWith(QChar(0x2026)));
        screenshot("long_notice");
        // The window answers at once: the notice closes on its button.
        QTest::mouseClick(elementByName<QAbstractButton>("@mainUpdate:out"), Qt::LeftButton);
        QTRY_VERIFY(!updateNotice());
    }

    void aCellBeyondTheReplyCapIsDroppedALongOneShownCutAndCopiedWhole()
    {
        dropToast();
        cellBytes = 50 * kMiB;
        page = std::make_unique<ListPage>(ListPageSpec{
            .layout = fixture("hugePage.xml", kPage),
            .table = "huge",
            .action = "getHuge",
            .columns = {"id", "remarks"},
            .copyCells = {2},
            .rowTemplate = fixture("hugeTemp.xml", kTemplate),
            .parent = "main",
        });
        page->load();
        QVERIFY(page->isOpen());
        auto *list = qobject_cast<ListBoxElement *>(page->list());
        QTRY_COMPARE_WITH_TIMEOUT(toastText(), kNetworkMessage, 20000);
        QTRY_VERIFY(!isLoading());
        QCOMPARE(list->rowCount(), 0);

        page->unload();
        dropToast();
        cellBytes = 15 * kMiB;
        page->load();
        list = qobject_cast<ListBoxElement *>(page->list());
        QTRY_VERIFY_WITH_TIMEOUT(list->rowCount() == 1 && list->templateObject(0, 2), 20000);
        auto *cell = qobject_cast<QAbstractButton *>(list->templateObject(0, 2));
        QVERIFY(cell);
        QCOMPARE(cell->text().size(), kShownCellChars + 1);
        QVERIFY(cell->text().endsWith(QChar(0x2026)));
        screenshot("long_cell");

        // Typing goes on as usual.
        auto *key = elementByName<QLineEdit>("@huge:key");
        QTest::keyClicks(key, "abc");
        QCOMPARE(key->text(), QString("abc"));

        // Selected by a double click, copied by Ctrl+C: the whole cell.
        QGuiApplication::clipboard()->clear();
        QTest::mouseDClick(cell, Qt::LeftButton);
        QVERIFY(cell->isChecked());
        QTest::keyClick(cell, Qt::Key_C, Qt::ControlModifier);
        const QString copied = QGuiApplication::clipboard()->text();
        QCOMPARE(copied.size(), 15 * kMiB);
        QVERIFY(copied.startsWith("ccc"));
        page->unload();
    }
};

QTEST_MAIN(BoundsGuiTest)
#include "bounds_gui_test.moc"
