// The batch card query against orvandel-service with its demo data: the format checks and the
// marked input, the body as sent (null elements for empty lines), and the report of the states
// the service knows.
#include "card_e2e.h"
#include "pages/cards/card_batch.h"
#include "service_harness.h"
#include "shell/layers.h"
#include "shell/settings.h"
#include "support/client_driver.h"
#include "support/e2e_case.h"
#include "support/service_relay.h"
#include "toolkit/combo_box.h"
#include "toolkit/element.h"
#include "toolkit/names.h"
#include "ui/view_page.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QtTest>

using namespace driver;
using namespace cards;

namespace {

// demo01's keys of 云端记账助手 in each state, and another agent's key (unknown to demo01).
const QString kUnused = "5684188ECCF9B25ECF5C1D2DEE3F0731";
// A key in the used state, which the report lists under "使用的卡密".
const QString kUsed = "DE9D3381D00DFB85599069F1730C37B9";
// A key in the locked state; the format tests also use it as the well-formed last line.
const QString kLocked = "045995CF35D26A7884A1E5C046DCC834";
// Well formed, but reported to demo01 as "不存在的卡密".
const QString kForeign = "982F592C05E7A1FD5417E53719F52E9B";
// The text the page appends to a line that fails the length check.
const QString kMarker = "----当前卡密格式不正确";

QPlainTextEdit *input()
{
    return elementByName<QPlainTextEdit>("@cardSlistBatch:cdkey");
}

QPlainTextEdit *result()
{
    return elementByName<QPlainTextEdit>("@cardSlistBatch:result");
}

// Builds the exact heading line of a report group: "正常的卡密" with 100 gives "【正常的卡密100个】" between
// the dashes.
QString heading(const char *group, int count)
{
    return QStringLiteral("--------------------------【%1%2个】--------------------------")
        .arg(QString::fromUtf8(group))
        .arg(count);
}

} // namespace

class CardBatchE2eTest : public E2eCase
{
    Q_OBJECT

    void chooseSoftware(const QString &name)
    {
        auto *combo = elementByName<ComboBoxElement>("@cardSlistBatch:software");
        combo->setFocus();
        const int target = combo->findText(name);
        QVERIFY(target >= 0);
        while (combo->currentIndex() != target)
            QTest::keyClick(combo, combo->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
    }

    void enter(const QString &text)
    {
        // The text is read back, so a case cannot go on with input that the box has changed.
        commitText(input(), text);
        QCOMPARE(input()->toPlainText(), text);
    }

    // Runs the query and returns its body, or an empty document when nothing was sent.
    JsonDocument runQuery()
    {
        // The mark is taken before the click, so that only requests caused by this query are
        // looked at.
        const int mark = relay->mark();
        click("@cardSlistBatch:search");
        // The loading layer goes once the reply has been handled, so callers may check toast and
        // report right after this returns.
        if (!QTest::qWaitFor([] { return !isLoading(); }))
            return {};
        // With nothing sent the list is empty, and value(0) yields an empty document.
        return relay->sent("getAppCardBatch", mark).value(0);
    }

  private slots:
    void initTestCase() { QVERIFY2(startRelayedClient("cardbatch_"), qPrintable(startError())); }

    void init()
    {
        // A toast left by the previous case would otherwise be read as the message of this one.
        destroyElement(toastRoot());
        QAbstractButton *entry = menuEntry(QStringLiteral("卡密批量操作"));
        QVERIFY(entry);
        QTest::mouseClick(entry, Qt::LeftButton);
        QVERIFY(cardBatchPage().isOpen());
        // The software list arrives after the page opens; choosing before it is filled would not
        // find the name.
        QTRY_COMPARE(comboItems(element("@cardSlistBatch:software")),
                     QString("请选择软件|云端记账助手|极速文件传输|智能客服机器人|短视频批量剪辑"));
        chooseSoftware("云端记账助手");
    }

    void cleanup()
    {
        // A case that failed while holding a reply would leave the loading layer up, so the hold
        // is lifted before waiting.
        relay->release();
        QTRY_VERIFY(!isLoading());
    }

    void nothingIsSentWithoutSoftwareOrKeys_data()
    {
        QTest::addColumn<bool>("software");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("no software") << false << kUnused << "请选择软件.";
        QTest::newRow("empty input") << true << ""
                                     << "请输入要查询的卡密,一行一个,最多可查询500张卡.";
        QTest::newRow("501 lines with empty ones")
            << true << (kUnused + "\n\n").repeated(250) + kUsed
            << "卡密一行一个,最多可查询500张卡.";
    }

    void nothingIsSentWithoutSoftwareOrKeys()
    {
        QFETCH(bool, software);
        QFETCH(QString, text);
        QFETCH(QString, message);
        if (!software)
            chooseSoftware("请选择软件");
        enter(text);
        QVERIFY(runQuery().isEmpty());
        QCOMPARE(toastText(), message);
        QCOMPARE(input()->toPlainText(), text); // the input stays as it was
    }

    void linesOfTheWrongLengthAreMarkedOnce_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("wellFormed");
        // Lengths from 32 to 36 bytes pass. A Chinese character counts as two bytes, so 16 of them
        // make 32 and pass, while 18 and one letter make 37 and fail.
        QTest::newRow("31 bytes") << QString(31, 'A') << false;
        QTest::newRow("32 bytes") << QString(32, 'A') << true;
        QTest::newRow("36 bytes") << QString(36, 'A') << true;
        QTest::newRow("37 bytes") << QString(37, 'A') << false;
        QTest::newRow("16 Chinese characters") << QString(16, u'卡') << true;
        QTest::newRow("18 Chinese and one more") << QString(18, u'卡') + "A" << false;
    }

    void linesOfTheWrongLengthAreMarkedOnce()
    {
        QFETCH(QString, line);
        QFETCH(bool, wellFormed);
        // The line under test stands between good keys, after an empty line, so that the handling
        // of its neighbours shows as well.
        enter(kUnused + "\n\n" + line + "\n" + kLocked);
        const JsonDocument sent = runQuery();
        if (wellFormed) {
            // An accepted input keeps its line positions: the empty second line is sent as null
            // between the keys.
            QCOMPARE(sent.toJson("data"),
                     QStringLiteral(R"({"appid":1,"type":0,"info":[{"cdkey":"%1"},null,)"
                                    R"({"cdkey":"%2"},{"cdkey":"%3"}]})")
                         .arg(kUnused, line, kLocked));
            QTRY_COMPARE(toastText(), QString("查询成功."));
            return;
        }
        QVERIFY(sent.isEmpty());
        QCOMPARE(toastText(), QString("当前查询的卡密中有错误的卡,请检查."));
        // Rewritten without the empty line, the rejected line marked.
        const QString marked = kUnused + "\n" + line + kMarker + "\n" + kLocked + "\n";
        QCOMPARE(input()->toPlainText(), marked);
        screenshot("marked_input");
        // Run again, the marked line is refused again but not marked twice.
        destroyElement(toastRoot());
        // The box still holds the marked text from the first run; comparing it whole shows that
        // neither a second marker nor another line was added.
        QVERIFY(runQuery().isEmpty());
        QCOMPARE(toastText(), QString("当前查询的卡密中有错误的卡,请检查."));
        QCOMPARE(input()->toPlainText(), marked);
    }

    void aFinalLineFeedStartsNoLineAndAPastedCrLfIsOne()
    {
        // Real clipboard and Ctrl+V, since a paste is where CR LF line ends come from. Two keys
        // with two line ends must give two elements, with no null for a line after the last one.
        QApplication::clipboard()->setText(kUnused + "\r\n" + kUsed + "\r\n");
        input()->clear();
        input()->setFocus();
        QTest::keyClick(input(), Qt::Key_V, Qt::ControlModifier);
        QTRY_VERIFY(!input()->toPlainText().isEmpty());
        const JsonDocument sent = runQuery();
        QCOMPARE(sent.toJson("data.info"),
                 QStringLiteral(R"([{"cdkey":"%1"},{"cdkey":"%2"}])").arg(kUnused, kUsed));
        QTRY_COMPARE(toastText(), QString("查询成功."));
    }

    void theReportGroupsTheKeysByTheirState()
    {
        // 500 lines, empty ones among them: every state of the stand-in, in input order.
        QStringList lines;
        // The empty string comes first, so element 0 is an empty line and element 1 the unused
        // key.
        const QStringList keys{"", kUnused, kUsed, kLocked, kForeign};
        // The index modulo 5 picks the key, so 500 lines hold each of the five entries 100 times;
        // that is where the 100 in every heading comes from.
        for (int i = 0; i < 500; ++i)
            lines << keys[i % keys.size()];
        enter(lines.join('\n'));
        const JsonDocument sent = runQuery();
        // All 500 elements are sent, the 100 empty lines included as nulls.
        QCOMPARE(sent.countOf("data.info"), 500);
        QCOMPARE(sent.kindOf("data.info[0]"), int(JsonDocument::Null));
        QCOMPARE(sent.getText("data.info[1].cdkey"), kUnused);
        QTRY_COMPARE(toastText(), QString("查询成功."));
        const QString report = result()->toPlainText();
        const QStringList shown = report.split('\n');
        QCOMPARE(shown.value(0), heading("正常的卡密", 100));
        QCOMPARE(shown.value(1), QString());
        QCOMPARE(shown.value(2), kUnused);
        // A group is its heading, an empty line and then its keys, one per line.
        QVERIFY(report.contains(heading("使用的卡密", 100) + "\n\n" + kUsed + "\n"));
        QVERIFY(report.contains(heading("锁定的卡密", 100) + "\n\n" + kLocked + "\n"));
        QVERIFY(report.contains(heading("不存在的卡密", 100) + "\n\n" + kForeign + "\n"));
        QVERIFY(!report.contains('\r'));
        screenshot("report");
    }

    void theExampleReportAndAnotherTypeOfReply()
    {
        // The \r\n stays an escape inside the raw string, so the JSON parser turns it into a real
        // line break. "not" then holds two keys, "lock" one, and the other two groups are empty.
        relay->scriptNext("getAppCardBatch",
                          QStringLiteral(R"({"status":200,"msg":"查询成功.","data":{"type":0,)"
                                         R"("not":"%1\r\n%2","use":"","lock":"%3","null":""}})")
                              .arg(kUnused, kForeign, kLocked)
                              .toUtf8());
        enter(kUnused);
        QVERIFY(!runQuery().isEmpty());
        QTRY_COMPARE(toastText(), QString("查询成功."));
        // An empty group still shows its heading with 0, the empty line and one more empty line in
        // place of keys.
        const QStringList expected{heading("正常的卡密", 2),
                                   "",
                                   kUnused,
                                   kForeign,
                                   heading("使用的卡密", 0),
                                   "",
                                   "",
                                   heading("锁定的卡密", 1),
                                   "",
                                   kLocked,
                                   heading("不存在的卡密", 0),
                                   "",
                                   ""};
        QCOMPARE(result()->toPlainText(), expected.join('\n'));

        // A reply of another type shows nothing and leaves the report.
        destroyElement(toastRoot());
        relay->scriptNext("getAppCardBatch",
                          R"({"status":200,"msg":"其它结果","data":{"type":1,"not":"x"}})");
        // runQuery() returns after the loading layer has gone, so the checks below cannot run
        // ahead of the reply.
        QVERIFY(!runQuery().isEmpty()); // its reply has been handled
        QCOMPARE(toastText(), QString());
        QCOMPARE(result()->toPlainText(), expected.join('\n'));
    }

    void aRunningQueryHoldsTheSecondClickAndALateReplyIsDropped()
    {
        enter(kUnused);
        // While the reply is held the query stays running, which gives the second click and the
        // unload a definite moment to happen in.
        relay->hold("getAppCardBatch");
        const int mark = relay->mark();
        click("@cardSlistBatch:search");
        QTRY_COMPARE(relay->sent("getAppCardBatch", mark).size(), 1);
        QVERIFY(isLoading());
        screenshot("loading");
        click("@cardSlistBatch:search");

        // The page goes before the reply comes: the reply only takes the loading layer away.
        cardBatchPage().unload();
        relay->release();
        QTRY_VERIFY(!isLoading());
        QCOMPARE(toastText(), QString());
        // Counted again only when the relay has nothing under way, so that a late second request
        // would be seen.
        QTRY_VERIFY(relay->idle());
        QCOMPARE(relay->sent("getAppCardBatch", mark).size(), 1); // the second click sent none
    }

    void cleanupTestCase()
    {
        relay->release();
        stopClient();
    }
};

QTEST_MAIN(CardBatchE2eTest)
#include "cardbatch_e2e_test.moc"
