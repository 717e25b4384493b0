// The software messages against orvandel-service with its demo data (8 messages in the demo
// agent's scope: 7 from its users, 1 from its sub-agent's): the viewer, deleting a row or the
// checked rows behind two questions, and the power "msg".
#include "app/startup.h"
#include "pages/software/messages.h"
#include "service_harness.h"
#include "shell/layers.h"
#include "shell/routes.h"
#include "shell/settings.h"
#include "support/client_driver.h"
#include "support/e2e_case.h"
#include "support/service_relay.h"
#include "toolkit/combo_box.h"
#include "toolkit/element.h"
#include "toolkit/list_box.h"
#include "toolkit/names.h"
#include "ui/list_page.h"

#include <QAbstractButton>
#include <QJsonArray>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QtTest>

using namespace driver;

namespace {

// Looked up by name at each call, so no test keeps a pointer to the list from an earlier opening
// of the page.
ListBoxElement *list()
{
    return elementByName<ListBoxElement>("@softAppMessage:list");
}

// The ids the tests use are 1 for the row's check, 101 for viewing and 102 for deleting. The cast
// gives null when the row has no such button, which is what openMessages() polls for.
QAbstractButton *rowButton(int row, int id)
{
    return qobject_cast<QAbstractButton *>(list()->templateObject(row, id));
}

// Reads column 0, the id that a delete request carries. Tests take this list before deleting,
// because the rows that remain may then stand at other indices.
QStringList shownIds()
{
    QStringList ids;
    for (int row = 0; row < list()->rowCount(); ++row)
        ids << list()->cell(row, 0);
    return ids;
}

// The texts of the two questions in the order they appear: kSecond replaces kFirst after a yes,
// and only a yes to kSecond sends the delete.
const QString kFirst = QStringLiteral("确定删除?删除后将不可恢复!!");
const QString kSecond = QStringLiteral("删除后不可恢复,请再次确认!!!");

} // namespace

class MessagesE2eTest : public E2eCase
{
    Q_OBJECT

    std::unique_ptr<servicetest::ServiceClient> agent; // the demo agent beside the client

    // Each test that needs the page comes in through the menu, so it starts from a freshly
    // requested list.
    void openMessages()
    {
        click(menuEntry(QStringLiteral("留言列表")));
        QVERIFY(messagesPage().isOpen());
        QTRY_VERIFY(!isLoading() && list()->rowCount() > 0);
        // A row count alone does not prove that the buttons in the rows exist. Once the last row
        // has its delete button, the tests can click in the rows.
        QTRY_VERIFY(rowButton(list()->rowCount() - 1, 102));
    }

    QString question() { return elementText(elementByName("@layerSure:msg")); }

    // Builds the exact text of a delete request, so the order of the keys matters. The ids go in
    // as bare numbers: for "3" and "6" the data is [{"id":3},{"id":6}].
    QString deleteBody(const QStringList &ids)
    {
        QStringList rows;
        for (const QString &id : ids)
            rows << QStringLiteral(R"({"id":%1})").arg(id);
        return QStringLiteral(R"({"user":"%1","token":"%2","data":[%3]})")
            .arg(session().user, session().token, rows.join(','));
    }

  private slots:
    void initTestCase()
    {
        QVERIFY2(startRelayedClient("messages_"), qPrintable(startError()));
        agent = std::make_unique<servicetest::ServiceClient>(service);
        QVERIFY(agent->logIn(service.demoUser(), service.demoPassword()));
    }

    // Runs after every test, also a failed one, so that no open question or viewer covers the page
    // for the next. The toast goes last, after loading has ended, so that one raised by a late
    // answer is removed too.
    void cleanup()
    {
        if (QWidget *sure = confirmLayer())
            destroyElement(sure);
        if (QWidget *viewer = messageViewer())
            destroyElement(viewer);
        QTRY_VERIFY(!isLoading());
        if (QWidget *toast = toastRoot())
            destroyElement(toast);
    }

    void listsTheMessagesOfItsScope()
    {
        // Taken before the page opens, because opening it already sends the list request.
        const int before = relay->mark();
        openMessages();
        QCOMPARE(relay->sent("getAppMessageList", before).value(0).toJson(),
                 QStringLiteral(R"({"user":"%1","token":"%2","appid":0,"curr":1,"limit":10})")
                     .arg(session().user, session().token));
        QCOMPARE(list()->rowCount(), 8);
        QCOMPARE(rowButton(0, 101)->text(), QString("查看"));
        QCOMPARE(rowButton(0, 102)->text(), QString("删除"));
        // Polled, since the combo may be filled later than the list.
        QTRY_COMPARE(elementByName<ComboBoxElement>("@softAppMessage:software")->count(), 5);
        screenshot("list");

        // One software only.
        auto *software = elementByName<ComboBoxElement>("@softAppMessage:software");
        // Choosing a software is followed by a search click, which brings the list from 8 rows to
        // 2.
        software->setCurrentIndex(software->findText("智能客服机器人"));
        click("@softAppMessage:search");
        QTRY_VERIFY(!isLoading());
        QCOMPARE(list()->rowCount(), 2);
        // Puts the filter back, as later tests count on all 8 messages.
        software->setCurrentIndex(0);
    }

    void viewShowsTheRowsTextWithoutAsking()
    {
        openMessages();
        const int before = relay->mark();
        click(rowButton(0, 101));
        QVERIFY(messageViewer());
        auto *box = elementByName<QPlainTextEdit>("@softAppMessageForm:data");
        QCOMPARE(box->toPlainText(), list()->cell(0, 6));
        QVERIFY(box->isReadOnly());
        QCOMPARE(relay->mark(), before);
        screenshot("viewer");
        click("@softAppMessageForm:cancel");
        QVERIFY(!messageViewer());
        // Opened from its row button, it has the keyboard: Escape closes it.
        click(rowButton(0, 101));
        QVERIFY(messageViewer());
        QVERIFY(messageViewer()->isAncestorOf(mainWindow()->focusWidget()));
        QTest::keyClick(mainWindow()->focusWidget(), Qt::Key_Escape);
        QVERIFY(!messageViewer());
    }

    void nothingCheckedAsksNothing()
    {
        openMessages();
        const int before = relay->mark();
        click("@softAppMessage:delSet");
        QCOMPARE(toastText(), QString("请选择数据."));
        QVERIFY(!confirmLayer());
        // An unchanged mark rules out every request, not just a delete.
        QCOMPARE(relay->mark(), before);
    }

    // Crosses the two ways to delete with the two questions. yesBeforeNo counts the yes answers
    // given before the no.
    void noAtEitherQuestionSendsNothing_data()
    {
        QTest::addColumn<bool>("bulk");
        QTest::addColumn<int>("yesBeforeNo");
        QTest::newRow("row, no at the first") << false << 0;
        QTest::newRow("row, no at the second") << false << 1;
        QTest::newRow("checked, no at the first") << true << 0;
        QTest::newRow("checked, no at the second") << true << 1;
    }

    void noAtEitherQuestionSendsNothing()
    {
        QFETCH(bool, bulk);
        QFETCH(int, yesBeforeNo);
        openMessages();
        const int before = relay->mark();
        // Row 0 is checked in all four cases. The bulk delete acts on that check, while the single
        // delete is aimed at row 1.
        click(rowButton(0, 1));
        click(bulk ? elementByName("@softAppMessage:delSet") : rowButton(1, 102));
        QCOMPARE(question(), kFirst);
        if (yesBeforeNo == 1) {
            click("@layerSure:oper");
            QCOMPARE(question(), kSecond);
        }
        click("@layerSure:cancel");
        QVERIFY(!confirmLayer());
        QCOMPARE(relay->sent("delAppMessageList", before).size(), 0);
        QCOMPARE(list()->rowCount(), 8);
    }

    // Rows 0 and 1 are checked and row 2 is deleted by its own button, so a delete that took in
    // the checked rows would show up in the request body.
    void deletingARowLeavesTheCheckedRows()
    {
        openMessages();
        const QStringList ids = shownIds();
        click(rowButton(0, 1));
        click(rowButton(1, 1));
        const int before = relay->mark();
        click(rowButton(2, 102));
        QCOMPARE(question(), kFirst);
        click("@layerSure:oper");
        QCOMPARE(question(), kSecond);
        screenshot("second_question");
        click("@layerSure:oper");
        QTRY_COMPARE(relay->sent("delAppMessageList", before).size(), 1);
        QCOMPARE(relay->sent("delAppMessageList", before).value(0).toJson(), deleteBody({ids[2]}));
        // The count reaches 7 only once the list has been loaded again after the delete.
        QTRY_VERIFY(!isLoading() && list()->rowCount() == 7);
        QCOMPARE(toastText(), QString("删除成功,共1条."));
        // The reload asks for the same page and filter as the first opening. It is found from the
        // same mark as the delete, because sent() picks requests by name.
        QCOMPARE(relay->sent("getAppMessageList", before).value(0).toJson(),
                 QStringLiteral(R"({"user":"%1","token":"%2","appid":0,"curr":1,"limit":10})")
                     .arg(session().user, session().token));
        QVERIFY(shownIds().contains(ids[0]) && shownIds().contains(ids[1]));
        QVERIFY(!shownIds().contains(ids[2]));
    }

    void deletingTheCheckedRows()
    {
        openMessages();
        const QStringList ids = shownIds();
        click(rowButton(0, 1));
        // Rows 0 and 3 are not neighbours, so the body must follow the checks and not a range of
        // rows.
        click(rowButton(3, 1));
        const int before = relay->mark();
        click("@softAppMessage:delSet");
        click("@layerSure:oper");
        click("@layerSure:oper");
        // Counted from the ids read at the start, so the test holds whether or not the single
        // delete ran before it: 7 rows become 5.
        QTRY_VERIFY(!isLoading() && list()->rowCount() == ids.size() - 2);
        QCOMPARE(relay->sent("delAppMessageList", before).value(0).toJson(),
                 deleteBody({ids[0], ids[3]}));
        QCOMPARE(toastText(), QString("删除成功,共2条."));
    }

    void aMessageOutOfScopeIsNotDeleted()
    {
        // Message 5 came from another agent's user: the service answers as for a missing one.
        const servicetest::Reply reply = agent->callWithSession(
            "delAppMessageList", {{"data", QJsonArray{QJsonObject{{"id", 5}}}}});
        QCOMPARE(reply.status(), 1014);
        servicetest::ServiceClient other(service);
        QVERIFY(other.logIn("agentb01", service.demoPassword()));
        const servicetest::Reply theirs =
            other.callWithSession("getAppMessageList", {{"appid", 0}, {"curr", 1}, {"limit", 10}});
        // The other agent's own list has its 2 messages after the refused delete.
        QCOMPARE(theirs.json.value("count").toInt(), 2);
    }

    void withoutThePowerThereIsNoEntryAndTheServiceRefuses()
    {
        // The agent logged in long before this update and is refused without a new login, so the
        // service judges the power at each request. Status 1015 tells this apart from the 1014 of
        // a message out of scope.
        QVERIFY(service.execSql("UPDATE agents SET power_msg = 0 WHERE id = 1"));
        const servicetest::Reply refused =
            agent->callWithSession("getAppMessageList", {{"appid", 0}, {"curr", 1}, {"limit", 10}});
        QCOMPARE(refused.status(), 1015);
        const servicetest::Reply notDeleted = agent->callWithSession(
            "delAppMessageList", {{"data", QJsonArray{QJsonObject{{"id", 1}}}}});
        QCOMPARE(notDeleted.status(), 1015);

        // The frame builds its menu from the session's powers.
        const QString power = session().power;
        session().power.replace(QStringLiteral("\"msg\":1"), QStringLiteral("\"msg\":0"));
        // replace() leaves the text as it is when it finds no match. This check makes sure the
        // power was really switched off before the menu is looked at.
        QVERIFY(session().power != power);
        QVERIFY(navigate("main", "back"));
        QTRY_VERIFY(!isLoading());
        QVERIFY(!menuEntry(QStringLiteral("留言列表")));
        // An entry that needs no "msg" power is still there, so the missing one is not the result
        // of an empty menu.
        QVERIFY(menuEntry(QStringLiteral("软件列表")));
        // The power is given back on both sides, in the client's session and in the service's
        // database.
        session().power = power;
        QVERIFY(service.execSql("UPDATE agents SET power_msg = 1 WHERE id = 1"));
    }

    void cleanupTestCase()
    {
        // The client goes first, since its requests run through the relay.
        stopClient();
        relay.reset();
    }
};

// The class is declared in this .cpp file, so its moc output has to be included below.
QTEST_MAIN(MessagesE2eTest)
#include "messages_e2e_test.moc"
