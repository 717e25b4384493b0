// The software list and card creation against orvandel-service with its demo data (the demo
// agent sells apps 1-4; app 1's "天卡" costs it 1.20): the form's checks, what it sends, and what
// a creation does to the balance, the transaction log and the purchase records.
#include "app/startup.h"
#include "pages/software/card_creation.h"
#include "pages/software/software_list.h"
#include "service_harness.h"
#include "shell/layers.h"
#include "shell/settings.h"
#include "support/client_driver.h"
#include "support/e2e_case.h"
#include "support/service_relay.h"
#include "toolkit/combo_box.h"
#include "toolkit/element.h"
#include "toolkit/list_box.h"
#include "toolkit/names.h"
#include "ui/card_text.h"
#include "ui/list_page.h"

#include <QApplication>
#include <QClipboard>
#include <QJsonArray>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace driver;

namespace {

// Null while the software page is not loaded, so the helpers below that use it need openList()
// first.
ListBoxElement *list()
{
    return elementByName<ListBoxElement>("@softAppSlist:list");
}

// The row of the software with that id.
int rowOf(const QString &appId)
{
    for (int row = 0; row < list()->rowCount(); ++row)
        if (list()->cell(row, 0) == appId)
            return row;
    return -1;
}

// Button 101 creates cards and 102 is "更多". An unknown app id reaches templateObject() as row -1,
// so pass ids that the list shows.
QWidget *rowButton(const QString &appId, int id)
{
    return list()->templateObject(rowOf(appId), id);
}

QPlainTextEdit *remarksBox()
{
    return elementByName<QPlainTextEdit>("@softAppCardAdd:remarks");
}

void typeRemarks(const QString &text)
{
    type("@softAppCardAdd:remarks", text);
}

} // namespace

class SoftwareE2eTest : public E2eCase
{
    Q_OBJECT

    std::unique_ptr<servicetest::ServiceClient> agent; // the demo agent beside the client

    // Asks the service through the agent's own session and not the client's screen, so the tests
    // compare what was really charged. A reply without the field counts as 0.
    double balance()
    {
        return agent->callWithSession("getHomeInfo", {})
            .data()
            .toObject()
            .value("balance")
            .toDouble();
    }
    // Reads the reply's "count" field instead of counting its rows, so the limit of 10 does not
    // cap the result. "curr" and "limit" given in the body are overwritten; the body is a copy, so
    // the caller's object stays as it was.
    qint64 listCount(const QString &action, QJsonObject body = {})
    {
        body.insert("curr", 1);
        body.insert("limit", 10);
        return agent->callWithSession(action, body).json.value("count").toInteger();
    }

    // An open page is used as it stands and no new getAppList is sent. A test that checks that
    // request therefore has to start with the page closed, as the first test does.
    void openList()
    {
        if (!softwareListPage().isOpen()) {
            QAbstractButton *entry = menuEntry(QStringLiteral("软件列表"));
            QVERIFY(entry);
            click(entry);
        }
        QVERIFY(softwareListPage().isOpen());
        QTRY_VERIFY(!isLoading() && list()->rowCount() == 4);
        // Waits for the button itself besides the row, since the callers click it straight away.
        QTRY_VERIFY(rowButton("1", 101));
    }

    // The form for app 1, with its card types in.
    void openForm(const QString &appId = "1")
    {
        openList();
        click(rowButton(appId, 101));
        QVERIFY(cardCreationForm());
        // The form opens at once and its card types arrive later. The bar after the placeholder
        // appears only when a type follows it, so this wait would never end for an app without
        // types.
        QTRY_VERIFY(comboItems("@softAppCardAdd:cards").startsWith("请选择卡类|"));
    }

    // The text is compared after the choice, so a name the chooser does not offer fails here and
    // not later as a puzzling message from the form.
    void chooseType(const QString &name)
    {
        auto *combo = elementByName<ComboBoxElement>("@softAppCardAdd:cards");
        combo->setCurrentIndex(combo->findText(name));
        QCOMPARE(combo->currentText(), name);
    }

  private slots:
    void initTestCase()
    {
        QVERIFY2(startRelayedClient("software_"), qPrintable(startError()));
        agent = std::make_unique<servicetest::ServiceClient>(service);
        QVERIFY(agent->logIn(service.demoUser(), service.demoPassword()));
    }

    // The software page is left open for the next test, which is why openList() checks for it
    // first; the form and the dialogs are removed.
    void cleanup()
    {
        // Has to come before the wait below: a request still held by a failed test would keep the
        // loading layer up.
        relay->release();
        if (QWidget *toast = toastRoot())
            destroyElement(toast);
        QTRY_VERIFY(!isLoading());
        if (QWidget *dialog = cardTextDialog())
            destroyElement(dialog);
        if (QWidget *form = cardCreationForm())
            destroyElement(form);
    }

    // Relies on running first. Once the page is open, openList() sends no list request, and there
    // would be no body to compare.
    void listsTheSoftwareItSellsWithItsButtons()
    {
        const int before = relay->mark();
        openList();
        QCOMPARE(relay->sent("getAppList", before).value(0).toJson(),
                 QStringLiteral(R"({"user":"%1","token":"%2","curr":1,"limit":10})")
                     .arg(session().user, session().token));
        QCOMPARE(list()->cell(0, 0), QString("4")); // newest first
        QCOMPARE(list()->cell(rowOf("1"), 1), QString("云端记账助手"));
        QCOMPARE(elementText(rowButton("1", 101)), QString("创建卡密"));
        QCOMPARE(elementText(rowButton("1", 102)), QString("更多"));
        screenshot("list");

        // "更多" only says it is not there yet.
        const int mark = relay->mark();
        click(rowButton("2", 102));
        QCOMPARE(toastText(), QString("暂未开放"));
        QVERIFY(!cardCreationForm());
        QCOMPARE(relay->mark(), mark);
    }

    // The type list is asked for by app alone, without a page or limit, and the chooser puts its
    // placeholder in front of the six types.
    void theFormOffersTheTypesTheAgentSells()
    {
        const int before = relay->mark();
        openForm("1");
        QCOMPARE(relay->sent("getAppCards", before).value(0).toJson(),
                 QStringLiteral(R"({"user":"%1","token":"%2","appid":1})")
                     .arg(session().user, session().token));
        QCOMPARE(comboItems("@softAppCardAdd:cards"),
                 QString("请选择卡类|天卡|周卡|月卡|季卡|年卡|VIP月卡"));
        QCOMPARE(elementText(elementByName("@softAppCardAdd:title")), QString("添加卡密"));
        QCOMPARE(elementText(elementByName("@softAppCardAdd:oper")), QString("添加"));
        QVERIFY(!isLoading()); // the types come beside, unguarded
        chooseType("月卡");
        // Filled in for the screenshot only; this form is never submitted, so nothing is charged.
        type("@softAppCardAdd:count", "10");
        screenshot("form");
    }

    // openForm() cannot be used here, because it waits for a first card type that never comes.
    void withoutCardTypesOnlyThePlaceholderIsOffered()
    {
        // Takes the types of app 3 out of the offer. The last line of the test puts them back by
        // hand, as cleanup() does not touch the tables.
        QVERIFY(service.execSql("UPDATE card_types SET state = 1 WHERE appId = 3"));
        openList();
        const int before = relay->mark();
        // The reply is held so that the spy is on the chooser's model before the refill. Without
        // that signal the test could not tell the chooser's first contents from those set by the
        // reply.
        relay->hold("getAppCards");
        click(rowButton("3", 101));
        auto *combo = elementByName<ComboBoxElement>("@softAppCardAdd:cards");
        QSignalSpy filled(combo->model(), &QAbstractItemModel::rowsInserted);
        relay->release();
        QTRY_VERIFY(filled.count() > 0); // the reply has refilled the chooser
        QCOMPARE(relay->sent("getAppCards", before).size(), 1);
        QCOMPARE(comboItems("@softAppCardAdd:cards"),
                 QString("请选择卡类(没有卡类?请联系上级授权)"));
        // The count is valid, so the refusal can only come from the missing card type.
        type("@softAppCardAdd:count", "1");
        click("@softAppCardAdd:oper");
        QCOMPARE(toastText(), QString("请选择卡类.如果没有请联系上级授权卡类."));
        QCOMPARE(relay->sent("addAppCard", before).size(), 0);
        QVERIFY(service.execSql("UPDATE card_types SET state = 0 WHERE appId = 3"));
    }

    // Each row has one wrong entry or lies on a limit, except the last, which has two wrong
    // entries to show which check comes first. "sentHead" matters only for rows that are sent.
    void eachEntryIsCheckedInOrderBeforeSending_data()
    {
        QTest::addColumn<QString>("head");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("remarks");
        QTest::addColumn<QString>("message"); // empty: sent
        QTest::addColumn<QString>("sentHead");
        // 200 characters of 2 bytes make exactly the 400 bytes that still pass; one more letter
        // makes 401 and is refused. Counted as UTF-8 the same text would have 600 bytes.
        const QString chinese200 = QString(200, QChar(0x5361)); // "卡": 2 bytes each
        QTest::newRow("Chinese prefix") << "中"
                                        << "1"
                                        << ""
                                        << "自定义头不能包含中文"
                                        << "";
        // Removing the spaces leaves nothing, and an empty prefix means none at all, so the range
        // of 1-4 is not applied to it.
        QTest::newRow("prefix of spaces is empty") << "  "
                                                   << "1"
                                                   << ""
                                                   << ""
                                                   << "";
        // Five characters as typed but four after the space is removed, so the length has to be
        // checked on the cleaned prefix.
        QTest::newRow("spaces removed") << "AB CD"
                                        << "1"
                                        << ""
                                        << ""
                                        << "ABCD";
        QTest::newRow("prefix of five") << "ABCDE"
                                        << "1"
                                        << ""
                                        << "自定义头长度范围在1-4位之间."
                                        << "";
        QTest::newRow("count 0") << ""
                                 << "0"
                                 << ""
                                 << "生成数量范围在1-100之间."
                                 << "";
        QTest::newRow("count 101") << ""
                                   << "101"
                                   << ""
                                   << "生成数量范围在1-100之间."
                                   << "";
        // Text that is no number gets the same message as a number out of range.
        QTest::newRow("count x") << ""
                                 << "x"
                                 << ""
                                 << "生成数量范围在1-100之间."
                                 << "";
        // The upper limit itself is allowed. This row really creates 100 keys.
        QTest::newRow("count 100") << "Z9"
                                   << "100"
                                   << ""
                                   << ""
                                   << "Z9";
        QTest::newRow("remark 400 bytes") << ""
                                          << "1" << chinese200 << ""
                                          << "";
        QTest::newRow("remark 401 bytes") << ""
                                          << "1" << chinese200 + "r"
                                          << "请输入长度小于400的卡密备注."
                                          << "";
        // Both the prefix and the count are wrong; the message about the prefix shows that it is
        // checked first.
        QTest::newRow("prefix checked before count") << "中"
                                                     << "0"
                                                     << ""
                                                     << "自定义头不能包含中文"
                                                     << "";
    }

    // The rows that are sent do charge the agent: 1 + 1 + 100 + 1 = 103 keys at 1.20 are 123.60.
    // Tests after this one therefore must not expect the balance of the demo data.
    void eachEntryIsCheckedInOrderBeforeSending()
    {
        QFETCH(QString, head);
        QFETCH(QString, count);
        QFETCH(QString, remarks);
        QFETCH(QString, message);
        QFETCH(QString, sentHead);
        openForm("1");
        chooseType("天卡");
        type("@softAppCardAdd:head", head);
        type("@softAppCardAdd:count", count);
        typeRemarks(remarks);
        const int before = relay->mark();
        click("@softAppCardAdd:oper");
        if (!message.isEmpty()) {
            // No wait is needed, as the form refuses before it sends anything.
            QCOMPARE(toastText(), message);
            QVERIFY(cardCreationForm()); // kept with its entries
            QCOMPARE(edit("@softAppCardAdd:count")->text(), count);
            QCOMPARE(relay->sent("addAppCard", before).size(), 0);
            return;
        }
        QTRY_VERIFY(cardTextDialog());
        // "count" goes out as a number though it was typed as text, and "head" in its cleaned
        // form. All five values are put in by a single arg() call, so a percent sign in a remark
        // would not be taken for a placeholder.
        QCOMPARE(relay->sent("addAppCard", before).value(0).toJson(),
                 QStringLiteral(R"({"user":"%1","token":"%2","data":{"appid":1,"cardsid":1,)"
                                R"("head":"%3","count":%4,"remarks":"%5"}})")
                     .arg(session().user, session().token, sentHead, count, remarks));
        const QStringList keys =
            elementByName<QPlainTextEdit>("@cardSlistData:cdkey")->toPlainText().split('\n');
        QCOMPARE(keys.size(), count.toInt());
        // The prefix comes on top of the 32 random characters: with "Z9" a key is 34 long, without
        // a prefix 32. The anchors make the length part of the check.
        const QRegularExpression shape("^" + sentHead + "[A-Z0-9]{32}$");
        for (const QString &key : keys)
            QVERIFY2(shape.match(key).hasMatch(), qPrintable(key));
    }

    void aCreationChargesLogsRecordsAndShowsItsKeys()
    {
        // The values are read before the form opens and compared as differences, since earlier
        // rows have already changed the balance and the lists.
        const double before = balance();
        const qint64 logRows = listCount("getChargeLog");
        const qint64 records = listCount("getAppCardAdd", {{"appid", 0}});
        openForm("1");
        chooseType("季卡"); // 48.00 to the demo agent
        type("@softAppCardAdd:count", "3");
        typeRemarks("门店备货");
        click("@softAppCardAdd:oper");
        QTRY_VERIFY(cardTextDialog());
        QVERIFY(!cardCreationForm());
        QCOMPARE(toastText(), QString("卡密生成成功,共3张."));
        // 3 cards at 48.00 make 144.00. QCOMPARE compares doubles with a small tolerance, so
        // rounding in the subtraction does no harm.
        QCOMPARE(balance(), before - 144.00);
        QCOMPARE(listCount("getChargeLog"), logRows + 1);
        // A creation adds one record for the whole batch, not one per key.
        QCOMPARE(listCount("getAppCardAdd", {{"appid", 0}}), records + 1);

        // The dialog shows the keys the new record holds; copying takes all of them.
        const QString shown = elementByName<QPlainTextEdit>("@cardSlistData:cdkey")->toPlainText();
        // The list runs newest first, so page 1 with a limit of 1 is the record just made.
        const QJsonArray newest =
            agent->callWithSession("getAppCardAdd", {{"appid", 0}, {"curr", 1}, {"limit", 1}})
                .data()
                .toArray();
        const qint64 recordId = newest.at(0).toObject().value("id").toInteger();
        QCOMPARE(agent->callWithSession("getAppCardInfo", {{"id", recordId}}).data().toString(),
                 shown);
        QCOMPARE(shown.split('\n').size(), 3);
        screenshot("card_text");
        // Emptied first, so that text left from before cannot pass for a copy.
        QApplication::clipboard()->clear();
        click("@cardSlistData:oper");
        QCOMPARE(QApplication::clipboard()->text(), shown);
        QCOMPARE(toastText(), QString("已复制到剪辑版"));
        QVERIFY(toastHasIcon());
    }

    // The form's own checks all pass here; it is the service that refuses, so the form may close
    // only after a successful reply.
    void aShortBalanceKeepsTheEntriesAndChargesNothing()
    {
        // 100.00 is less than the 168.00 of the chosen type, and both amounts appear in the
        // message. The last line of the test sets a sufficient balance again for the creations
        // that follow.
        QVERIFY(service.execSql("UPDATE agents SET balance = 100.00 WHERE id = 1"));
        const qint64 logRows = listCount("getChargeLog");
        openForm("1");
        chooseType("年卡"); // 168.00
        type("@softAppCardAdd:count", "1");
        typeRemarks("余额不够");
        click("@softAppCardAdd:oper");
        QTRY_VERIFY(!isLoading());
        QTRY_COMPARE(toastText(), QString("余额不足,本次需要168.00元,当前余额100.00元."));
        QVERIFY(cardCreationForm());
        QVERIFY(!cardTextDialog());
        QCOMPARE(comboItems("@softAppCardAdd:cards").isEmpty(), false);
        QCOMPARE(elementByName<ComboBoxElement>("@softAppCardAdd:cards")->currentText(),
                 QString("年卡"));
        QCOMPARE(remarksBox()->toPlainText(), QString("余额不够"));
        // Balance and log are both checked: a refused creation must leave neither a charge nor a
        // log row.
        QCOMPARE(balance(), 100.00);
        QCOMPARE(listCount("getChargeLog"), logRows);
        QVERIFY(service.execSql("UPDATE agents SET balance = 1178.60 WHERE id = 1"));
    }

    void twoQuickClicksSendOneRequest()
    {
        openForm("1");
        chooseType("天卡");
        type("@softAppCardAdd:count", "1");
        const int before = relay->mark();
        // The first request stays unanswered during the second click, so the outcome does not
        // depend on how fast the service is.
        relay->hold("addAppCard");
        click("@softAppCardAdd:oper");
        click("@softAppCardAdd:oper");
        QTRY_COMPARE(relay->sent("addAppCard", before).size(), 1);
        relay->release();
        QTRY_VERIFY(cardTextDialog());
        // Counted once more after the reply, in case the second click was only delayed until the
        // first request had finished.
        QCOMPARE(relay->sent("addAppCard", before).size(), 1);
    }

    // The held reply stands in for a slow service, which gives time to look at the screen while
    // the request runs.
    void aLongCreationKeepsTheLoadingLayerOverEverything()
    {
        openForm("1");
        chooseType("天卡");
        type("@softAppCardAdd:count", "100");
        relay->hold("addAppCard");
        const int before = relay->mark();
        click("@softAppCardAdd:oper");
        QVERIFY(isLoading());
        QTRY_COMPARE(relay->sent("addAppCard", before).size(), 1);
        // What lies under the pointer at the form's button is the loading layer, not the button.
        QWidget *oper = elementByName("@softAppCardAdd:oper");
        // widgetAt() takes screen coordinates, hence the mapping of the button's centre.
        QWidget *hit = QApplication::widgetAt(oper->mapToGlobal(oper->rect().center()));
        QVERIFY(hit != oper);
        screenshot("creating");
        relay->release();
        QTRY_VERIFY(cardTextDialog());
        QCOMPARE(elementByName<QPlainTextEdit>("@cardSlistData:cdkey")->toPlainText().count('\n'),
                 99);
    }

    void leavingTheListWhileItsRequestRunsOnlyHidesTheLoadingLayer()
    {
        openList();
        relay->hold("getAppList");
        // Reloads explicitly, because openList() may have found the page already open and then
        // sent nothing that could be held.
        softwareListPage().reload();
        QVERIFY(isLoading());
        softwareListPage().unload();
        relay->release();
        QTRY_VERIFY(!isLoading());
        // The reply that arrives after the unload must stay silent and must not recreate the list.
        QCOMPARE(toastText(), QString());
        QVERIFY(!list());
    }

    void cleanupTestCase()
    {
        // The client is stopped before the relay it sends through is destroyed.
        stopClient();
        relay.reset();
    }
};

// Provides main() and the QApplication that the widgets and the clipboard need.
QTEST_MAIN(SoftwareE2eTest)
#include "software_e2e_test.moc"
