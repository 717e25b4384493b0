// Agent management against orvandel-service with its demo data (demo01 has 12 direct
// sub-agents): the agent list with its forms, bulk lock and more-actions popup, the per-agent
// balance, powers, password, software, prices, statistics, records and transactions, and the
// agent recharge cards. What was sent is read from a pass-through in front of the service.
#include "pages/agents/agent_forms.h"
#include "pages/agents/agent_layers.h"
#include "pages/agents/agent_list.h"
#include "pages/agents/recharge_cards.h"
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
#include "ui/form_layer.h"
#include "ui/list_page.h"

#include <QAbstractButton>
#include <QDate>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QtTest>

using namespace driver;

namespace {

// All ten powers switched on. powersFormOffersOnlyTheOwnPowers replaces the exact text "renew":1
// in it, so keep the entries free of spaces.
const QString kAllPowers = QStringLiteral(
    R"({"agent":1,"msg":1,"userData":1,"mac":1,"pwd":1,"pwds":1,"online":1,"renew":1,"userDel":1,"outCard":1})");

// rowWith and rowButton allow for a missing list; the cases read the result directly and so must
// have opened the page first.
ListBoxElement *listOf(const QString &table)
{
    return elementByName<ListBoxElement>(QStringLiteral("@%1:list").arg(table));
}

// The row whose cell of column holds text; -1 when none.
int rowWith(const QString &table, int column, const QString &text)
{
    ListBoxElement *list = listOf(table);
    for (int row = 0; list && row < list->rowCount(); ++row)
        if (list->cell(row, column) == text)
            return row;
    return -1;
}

// id names an object of the row template and means something else in each table. In agentSlist 1
// is the check box, 101 edits and 102 opens the popup; in agentCardSlist 101 locks or unlocks and
// 102 deletes; in agentSoftApp 101 opens the prices, 102 authorises and 103 withdraws.
QAbstractButton *rowButton(const QString &table, int row, int id)
{
    ListBoxElement *list = listOf(table);
    return list ? qobject_cast<QAbstractButton *>(list->templateObject(row, id)) : nullptr;
}

void setPlain(const QString &name, const QString &text)
{
    auto *edit = elementByName<QPlainTextEdit>(name);
    // A failed check returns from this helper alone: the calling case is marked as failed but runs
    // on with its next line.
    QVERIFY2(edit, qPrintable(name));
    edit->setPlainText(text);
}

// Puts the text in without key presses, replacing what was there. Being a setText, it emits
// textChanged but not textEdited.
void setLine(const QString &name, const QString &text)
{
    auto *line = elementByName<QLineEdit>(name);
    QVERIFY2(line, qPrintable(name));
    line->setText(text);
}

QString cardText()
{
    // An absent dialog and an empty one both give an empty text, so the cases wait for
    // cardTextDialog() before they read the keys.
    auto *box = elementByName<QPlainTextEdit>("@cardSlistData:cdkey");
    return box ? box->toPlainText() : QString();
}

QString sureText()
{
    return elementText(elementByName(QStringLiteral("@layerSure:msg")));
}

} // namespace

// The cases run in the order they are declared, against one service whose data they change, and
// some lean on what an earlier one left. The first expects 12 agents before one is added, and
// priceFormChecks needs the price list that softwareAuthorisationAndPrices leaves open. Moving a
// case or running it alone can therefore break it.
class AgentsE2eTest : public E2eCase
{
    Q_OBJECT

    // The demo agent's own client, to see the service's side.
    servicetest::ServiceClient own()
    {
        // Built on the service and not on the relay, so the state it reads comes from the service
        // itself and not from what the client shows.
        servicetest::ServiceClient client(service);
        client.logIn(service.demoUser(), service.demoPassword());
        return client;
    }

    void openAgents()
    {
        QTRY_VERIFY(!isLoading()); // an earlier case's last request has come back
        QAbstractButton *entry = menuEntry(QStringLiteral("代理商列表"));
        QVERIFY(entry);
        QTest::mouseClick(entry, Qt::LeftButton);
        // The page has to be open as soon as the click returns; its rows come later with the
        // reply, which the next two lines wait for. An empty list would time out here.
        QVERIFY(agentListPage().isOpen());
        QTRY_VERIFY(!isLoading());
        QTRY_VERIFY(listOf("agentSlist")->rowCount() > 0);
    }

    void openCards()
    {
        QTRY_VERIFY(!isLoading());
        QAbstractButton *entry = menuEntry(QStringLiteral("代理商充值卡"));
        QVERIFY(entry);
        QTest::mouseClick(entry, Qt::LeftButton);
        QVERIFY(rechargeCardPage().isOpen());
        QTRY_VERIFY(!isLoading());
        // As with the agents, at least one recharge card must exist before this helper can
        // succeed.
        QTRY_VERIFY(listOf("agentCardSlist")->rowCount() > 0);
    }

    // Searches the agent list for one account and opens its more-actions popup.
    int findAgent(const QString &account)
    {
        // The search leaves its name filter in place, and the returned row counts within the
        // filtered list. A later search or reload can make that number stale, so the cases look
        // the row up again.
        setLine("@agentSlist:name", account);
        click("@agentSlist:search");
        // The QTRY macros leave the function with a plain return, which does not compile in one
        // that returns int, hence the lambda. After a timeout only the lambda ends, and the lookup
        // below gives -1.
        [&] { QTRY_VERIFY(!isLoading() && rowWith("agentSlist", 1, account) >= 0); }();
        return rowWith("agentSlist", 1, account);
    }

    void openFunction(const QString &account, const QString &caption)
    {
        const int row = findAgent(account);
        QVERIFY(row >= 0);
        click(rowButton("agentSlist", row, 102));
        QTRY_VERIFY(popupItem(caption));
        click(popupItem(caption));
        // The popup must be gone as soon as an entry is taken, so there is no waiting here.
        QVERIFY(!popupItem(caption));
    }

    // Answers the confirm layer once it asks question.
    void answer(bool yes, const QString &question)
    {
        QTRY_VERIFY(confirmLayer());
        // With two questions in a row the layer can still show the first one when the second is
        // expected. Waiting for the exact text keeps the click from answering the wrong question.
        QTRY_COMPARE(sureText(), question);
        click(yes ? "@layerSure:oper" : "@layerSure:cancel");
    }

  private slots:
    void initTestCase()
    {
        // One client and one service are started for all cases; the data is not set up again
        // between them.
        QVERIFY2(startRelayedClient("agents_", QSize(1400, 860)), qPrintable(startError()));
        session().power = kAllPowers;
    }

    void init()
    {
        // Some cases narrow the session's powers, so each case starts again with all of them.
        session().power = kAllPowers;
        destroyElement(toastRoot()); // no toast of an earlier case is read as this one's
        // A key dialog left by a case that failed midway would otherwise satisfy the next wait for
        // one.
        destroyElement(cardTextDialog());
    }

    // A case that fails while it holds back a reply does not reach its own release, so replies are
    // let go here as well.
    void cleanup() { relay->release(); }

    void listOpensOnPageOneWithTheNameFilterFirst()
    {
        // A mark is a position in the relay's record: sent and actions with it look at later
        // requests only. It is taken before the page opens because opening sends the request under
        // test.
        const int mark = relay->mark();
        openAgents();
        // 12 agents at 10 to a page leave 10 rows on the first page, while the paging bar shows
        // the full 12.
        QCOMPARE(listOf("agentSlist")->rowCount(), 10);
        QWidget *bar = elementByName("@agentSlist:body");
        QCOMPARE(elementText(pagingElement(bar, "count")), QString("12"));
        // The session token differs from run to run, so it is replaced by T before the texts are
        // compared. The comparison covers the whole body, the order of its keys included.
        QCOMPARE(textsWithTokenT(relay->sent("getAppAgentList", mark)),
                 QStringList(R"({"user":"demo01","token":"T","name":"","curr":1,"limit":10})"));
        QVERIFY(elementByName("@agentSlist:add")->isVisible());
        const int row = rowWith("agentSlist", 1, "demosub12"); // newest first
        QCOMPARE(row, 0);
        // Column 1 of this list is the account and column 4 the state; later cases also read the
        // balance in column 7 and the powers in column 9.
        QCOMPARE(listOf("agentSlist")->cell(row, 4), QString("正常"));
        QCOMPARE(listOf("agentSlist")->cell(rowWith("agentSlist", 1, "demosub10"), 4),
                 QString("锁定"));
        QCOMPARE(rowButton("agentSlist", row, 101)->text(), QString("编辑"));
        QCOMPARE(rowButton("agentSlist", row, 102)->text(), QString("更多"));
        screenshot("list");
    }

    void pageTwoKeepsTheNameFilter()
    {
        openAgents();
        type("@agentSlist:name", "demosub");
        click("@agentSlist:search");
        QTRY_VERIFY(!isLoading());
        // Taken after the search has finished, so the request for page 1 with the same filter is
        // not counted.
        const int mark = relay->mark();
        QWidget *bar = elementByName("@agentSlist:body");
        QTest::mouseClick(pageButton(bar, "2"), Qt::LeftButton);
        QTRY_VERIFY(!isLoading());
        QTRY_COMPARE(checkedPage(bar), QString("2"));
        // All 12 demo accounts match "demosub", which leaves 12 - 10 = 2 rows for page 2.
        QCOMPARE(listOf("agentSlist")->rowCount(), 2);
        QCOMPARE(
            textsWithTokenT(relay->sent("getAppAgentList", mark)),
            QStringList(R"({"user":"demo01","token":"T","name":"demosub","curr":2,"limit":10})"));
        // Wildcards are literal: "_" matches no account.
        type("@agentSlist:name", "demo_ub");
        click("@agentSlist:search");
        QTRY_VERIFY(!isLoading());
        // Read as an SQL LIKE wildcard, "_" would stand for the "s" and every demosub account
        // would match.
        QCOMPARE(listOf("agentSlist")->rowCount(), 0);
    }

    // The button needs an explicit 1: a power of 0, a missing key and a text that cannot be parsed
    // all hide it.
    void theAddButtonFollowsTheOwnAgentPower_data()
    {
        QTest::addColumn<QString>("power");
        QTest::addColumn<bool>("shown");
        QTest::newRow("agent 1") << kAllPowers << true;
        QTest::newRow("agent 0") << R"({"agent":0,"msg":1})" << false;
        QTest::newRow("agent missing") << R"({"msg":1})" << false;
        QTest::newRow("not JSON") << "oops" << false;
    }

    void theAddButtonFollowsTheOwnAgentPower()
    {
        QFETCH(QString, power);
        QFETCH(bool, shown);
        // Set before the page opens, replacing the full powers that init has just put in.
        session().power = power;
        openAgents();
        QCOMPARE(elementByName("@agentSlist:add")->isVisible(), shown);
        // The bulk lock button does not depend on this power and stays visible in all four rows.
        QVERIFY(elementByName("@agentSlist:delSet")->isVisible());
    }

    // Each row spoils one field and keeps the ones before it valid, so the message shows which
    // check spoke. The limits are probed one step outside, such as 5 and 17 characters for an
    // account of 6 to 16.
    void addFormChecksInOrder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("balance");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("qq");
        QTest::addColumn<int>("remarkBytes");
        QTest::addColumn<QString>("message");
        const QString ok = "newagent01";
        QTest::newRow("nickname empty") << "" << ok << "0"
                                        << ""
                                        << "" << 0 << "请输入小于20位的昵称.";
        // The name mixes half-width and full-width spaces; both are trimmed, so it is refused like
        // an empty one.
        QTest::newRow("nickname spaces") << "  　" << ok << "0"
                                         << ""
                                         << "" << 0 << "请输入小于20位的昵称.";
        // A Chinese character counts as two bytes: ten of them make 20, which
        // addingAnAgentWithTheEdgeValues shows to be accepted, and the "a" brings it to 21.
        QTest::newRow("nickname 21 bytes") << "一二三四五六七八九十a" << ok << "0"
                                           << ""
                                           << "" << 0 << "请输入小于20位的昵称.";
        QTest::newRow("account 5") << "新代理"
                                   << "abcde"
                                   << "0"
                                   << ""
                                   << "" << 0 << "请输入6-16位的代理商账号.";
        QTest::newRow("account 17") << "新代理"
                                    << "abcdefghijklmnopq"
                                    << "0"
                                    << ""
                                    << "" << 0 << "请输入6-16位的代理商账号.";
        // One cent above the upper limit; the next row goes one cent below zero.
        QTest::newRow("balance 999999.01") << "新代理" << ok << "999999.01"
                                           << ""
                                           << "" << 0 << "请输入范围在0-999999之间的代理金额.";
        QTest::newRow("balance -0.01") << "新代理" << ok << "-0.01"
                                       << ""
                                       << "" << 0 << "请输入范围在0-999999之间的代理金额.";
        QTest::newRow("phone 5 digits") << "新代理" << ok << "0"
                                        << "12345"
                                        << "" << 0 << "请输入6-11位的手机号码.";
        QTest::newRow("qq 5 digits") << "新代理" << ok << "0"
                                     << ""
                                     << "12345" << 0 << "请输入6-12位的QQ号码.";
        // 401 is the first refused length; a remark of 400 passes in
        // addingAnAgentWithTheEdgeValues.
        QTest::newRow("remark 401") << "新代理" << ok << "0"
                                    << ""
                                    << "" << 401 << "请输入长度小于400的备注.";
        // Phone and QQ of half- and full-width spaces count as empty: the next check speaks.
        QTest::newRow("phone spaces") << "新代理" << ok << "0"
                                      << " 　 "
                                      << "" << 401 << "请输入长度小于400的备注.";
        QTest::newRow("qq spaces") << "新代理" << ok << "0"
                                   << ""
                                   << "　 　" << 401 << "请输入长度小于400的备注.";
    }

    void addFormChecksInOrder()
    {
        QFETCH(QString, name);
        QFETCH(QString, user);
        QFETCH(QString, balance);
        QFETCH(QString, phone);
        QFETCH(QString, qq);
        QFETCH(int, remarkBytes);
        QFETCH(QString, message);
        openAgents();
        click("@agentSlist:add");
        QVERIFY(agentAddForm().isOpen());
        setLine("@agentSlistForm:name", name);
        setLine("@agentSlistForm:user", user);
        // The password is valid in every row, so its check cannot hide the one under test.
        setLine("@agentSlistForm:pwd", "secret123");
        setLine("@agentSlistForm:balance", balance);
        setLine("@agentSlistForm:phone", phone);
        setLine("@agentSlistForm:qq", qq);
        setPlain("@agentSlistForm:remarks", QString(remarkBytes, QLatin1Char('r')));
        // Taken after the page and the form are open, so any request seen later comes from the
        // click on save.
        const int mark = relay->mark();
        click("@agentSlistForm:oper");
        QTRY_COMPARE(toastText(), message);
        // A refused form must stop before a question, and the empty list of actions below shows
        // that it also stops before a request.
        QVERIFY(!confirmLayer());
        QVERIFY(agentAddForm().isOpen());
        QCOMPARE(relay->actions(mark), QStringList());
        // The form stays open after a refusal, so it is closed by hand for the next data row.
        agentAddForm().close();
    }

    void addingAnAgentWithTheEdgeValues()
    {
        openAgents();
        click("@agentSlist:add");
        QVERIFY(agentAddForm().isOpen());
        screenshot("add_form");
        // 20 bytes of nickname, 400 of remark, the highest balance the own balance allows.
        setLine("@agentSlistForm:name", "一二三四五六七八九十");
        setLine("@agentSlistForm:user", "newagent01");
        setLine("@agentSlistForm:pwd", "secret123");
        setLine("@agentSlistForm:balance", "12.5");
        setPlain("@agentSlistForm:remarks", QString(400, QLatin1Char('r')));
        // The second button is the locked state and is sent as "state":1; the first is the normal
        // state, 0.
        click(elementByName("@agentSlistForm:state")->findChildren<QAbstractButton *>().at(1));
        const int mark = relay->mark();
        click("@agentSlistForm:oper");
        QTRY_VERIFY(!agentAddForm().isOpen());
        QVERIFY(!confirmLayer()); // a locked new agent is not asked about
        QTRY_COMPARE(toastText(), QString("添加成功."));
        QTRY_VERIFY(!isLoading());
        // The balance travels as the number 12.5, and the phone and QQ left empty travel as empty
        // texts instead of being left out.
        QCOMPARE(
            textsWithTokenT(relay->sent("addAppAgentList", mark)),
            QStringList(QStringLiteral(
                            R"({"user":"demo01","token":"T","data":{"name":"一二三四五六七八九十",)"
                            R"("userName":"newagent01","pwd":"secret123","state":1,"balance":12.5,)"
                            R"("qq":"","phone":"","remarks":"%1"}})")
                            .arg(QString(400, QLatin1Char('r')))));
        // A successful add reloads the list once, which also takes the total from 12 to 13.
        QCOMPARE(relay->sent("getAppAgentList", mark).size(), 1);
        QCOMPARE(elementText(pagingElement(elementByName("@agentSlist:body"), "count")),
                 QString("13"));
        const int row = findAgent("newagent01");
        // The list shows two decimals for the 12.5 that was typed.
        QCOMPARE(listOf("agentSlist")->cell(row, 7), QString("12.50"));
        QCOMPARE(listOf("agentSlist")->cell(row, 4), QString("锁定"));
        // The opening balance came out of the own balance, with a transaction each side.
        const QJsonObject home = own().callWithSession("getHomeInfo", {}).data().toObject();
        // The new agent's 12.50 is already taken off, so the balance stood at 1178.60 before.
        // QCOMPARE compares doubles with a tolerance, so rounding in the last digits does not
        // matter.
        QCOMPARE(home.value("balance").toDouble(), 1166.10);
        // A taken account is refused by the service; the form stays.
        click("@agentSlist:add");
        setLine("@agentSlistForm:name", "重复");
        setLine("@agentSlistForm:user", "newagent01");
        setLine("@agentSlistForm:pwd", "secret123");
        click("@agentSlistForm:oper");
        QTRY_COMPARE(toastText(), QString("该代理商账号已存在."));
        QVERIFY(agentAddForm().isOpen());
        agentAddForm().close();
    }

    void editingToLockedAsksOnce()
    {
        openAgents();
        const int row = findAgent("demosub05");
        click(rowButton("agentSlist", row, 101));
        QVERIFY(agentEditForm().isOpen());
        QCOMPARE(elementByName<QLineEdit>("@agentSlistForm:name")->text(), QString("西南分销小刘"));
        QCOMPARE(elementByName<QLineEdit>("@agentSlistForm:phone")->text(), QString("13522223333"));
        // Index 0 is the normal state and index 1 the locked one. The buttons belong to this
        // opening of the form.
        auto states = elementByName("@agentSlistForm:state")->findChildren<QAbstractButton *>();
        QVERIFY(states.at(0)->isChecked());
        screenshot("edit_form");
        // The field checks come before the question: a bad QQ number gives its message and no
        // confirm layer.
        setLine("@agentSlistForm:qq", "12345");
        click("@agentSlistForm:oper");
        QTRY_COMPARE(toastText(), QString("请输入6-12位的QQ号码."));
        setLine("@agentSlistForm:qq", "");
        click(states.at(1));
        // Set before the "no" round and kept through the "yes" round, so the single request
        // compared below also proves that "no" sent nothing.
        int mark = relay->mark();
        click("@agentSlistForm:oper");
        QTRY_VERIFY(confirmLayer());
        QCOMPARE(sureText(),
                 QString("锁定代理将会收回属于该代理的用户到作者且不可还原,您确定要禁用该代理吗?"));
        screenshot("edit_lock_question");
        answer(false, "锁定代理将会收回属于该代理的用户到作者且不可还原,您确定要禁用该代理吗?");
        QTRY_VERIFY(!confirmLayer());
        // Declining goes back to the form with its input kept, so the next click on save asks
        // again without anything being typed.
        QVERIFY(agentEditForm().isOpen());
        QCOMPARE(relay->actions(mark), QStringList());
        click("@agentSlistForm:oper");
        answer(true, "锁定代理将会收回属于该代理的用户到作者且不可还原,您确定要禁用该代理吗?");
        QTRY_VERIFY(!agentEditForm().isOpen());
        QTRY_VERIFY(!isLoading());
        // The agent is named by id and account, which the form took from the row; the emptied QQ
        // is sent as an empty text.
        QCOMPARE(textsWithTokenT(relay->sent("setAppAgentList", mark)),
                 QStringList(R"({"user":"demo01","token":"T","data":{"agentid":9,)"
                             R"("username":"demosub05","name":"西南分销小刘","state":1,"qq":"",)"
                             R"("phone":"13522223333","remarks":"川渝地区"}})"));
        QCOMPARE(toastText(), QString("修改成功."));
        // Back to normal: nothing is asked.
        const int locked = findAgent("demosub05");
        QCOMPARE(listOf("agentSlist")->cell(locked, 4), QString("锁定"));
        click(rowButton("agentSlist", locked, 101));
        // The form was opened anew, so its state buttons are looked up again and not reused from
        // the first opening.
        states = elementByName("@agentSlistForm:state")->findChildren<QAbstractButton *>();
        QVERIFY(states.at(1)->isChecked());
        click(states.at(0));
        mark = relay->mark();
        click("@agentSlistForm:oper");
        QTRY_VERIFY(!agentEditForm().isOpen());
        // Only the change to locked is asked about; the way back is saved directly.
        QVERIFY(!confirmLayer());
        QTRY_VERIFY(!isLoading());
        QCOMPARE(relay->sent("setAppAgentList", mark).size(), 1);
    }

    void aSecondSaveDuringARequestSendsNothing()
    {
        openAgents();
        const int row = findAgent("demosub06");
        click(rowButton("agentSlist", row, 101));
        const int mark = relay->mark();
        // The two clicks follow each other without a wait, so the second arrives while the first
        // request still holds the loading layer.
        click("@agentSlistForm:oper");
        click("@agentSlistForm:oper");
        QTRY_VERIFY(!agentEditForm().isOpen());
        QTRY_VERIFY(!isLoading());
        // One request in all: the second click is dropped, not queued for later.
        QCOMPARE(relay->sent("setAppAgentList", mark).size(), 1);
    }

    void bulkLockAsksTwiceAndMovesTheUsers()
    {
        openAgents();
        int mark = relay->mark();
        // With no row checked the message comes first and no question is asked, so nobody confirms
        // an action on nothing.
        click("@agentSlist:delSet");
        QTRY_COMPARE(toastText(), QString("请选择数据."));
        QVERIFY(!confirmLayer());
        QCOMPARE(relay->actions(mark), QStringList());
        const int row = findAgent("demosub02");
        // Object 1 is the row's check box. It stays checked through the declined rounds below, so
        // the row is not chosen again.
        click(rowButton("agentSlist", row, 1));
        mark = relay->mark();
        // "no" at the first, then at the second question.
        const QString first = "确定锁定?定代理将会收回属于该代理的用户到作者且不可还原!!";
        const QString second = "锁定后不可恢复,请再次确认!!!";
        for (int noAt = 0; noAt < 2; ++noAt) {
            click("@agentSlist:delSet");
            if (noAt == 1)
                answer(true, first);
            // In round 0 the first question is declined; in round 1 it is accepted and the second
            // one declined.
            answer(false, noAt == 1 ? second : first);
            QTRY_VERIFY(!confirmLayer());
        }
        QCOMPARE(relay->actions(mark), QStringList());
        servicetest::ServiceClient client = own();
        // Read before the lock, because the lock itself lowers this number.
        const int usersBefore =
            client.callWithSession("getHomeInfo", {}).data().toObject().value("user").toInt();
        click("@agentSlist:delSet");
        answer(true, first);
        answer(true, second);
        QTRY_VERIFY(!isLoading());
        // The rows travel as an array even for a single one, with id as a number and userName as a
        // text. The mark dates from before the two declined rounds, so these are covered too.
        QCOMPARE(textsWithTokenT(relay->sent("setAppAgentState", mark)),
                 QStringList(
                     R"({"user":"demo01","token":"T","data":[{"id":3,"userName":"demosub02"}]})"));
        QTRY_COMPARE(toastText(), QString("锁定成功."));
        // The reload keeps the name filter, so the account is still on the page shown.
        QCOMPARE(listOf("agentSlist")->cell(rowWith("agentSlist", 1, "demosub02"), 4),
                 QString("锁定"));
        // Its two end users went to the author: out of the agent's scope.
        QCOMPARE(client.callWithSession("getHomeInfo", {}).data().toObject().value("user").toInt(),
                 usersBefore - 2);
    }

    void theMorePopupOffersTheAgentFunctions()
    {
        openAgents();
        const int row = findAgent("demosub01");
        click(rowButton("agentSlist", row, 102));
        QTRY_VERIFY(popupItem("充值余额"));
        // The whole list is compared in order, so adding, renaming or moving an entry in the popup
        // needs a change here.
        QCOMPARE(popupCaptions(), QStringList({"充值余额", "软件配置", "权限配置", "密码修改",
                                               "数据统计", "购卡记录", "交易记录"}));
        screenshot("more_popup");
        click(popupItem("密码修改"));
        QVERIFY(agentPasswordForm().isOpen());
        screenshot("password_form");
        // Five characters, one short of the minimum; the form answers by itself and nothing is
        // sent.
        setLine("@userSlistPwd:pwd", "abcde");
        int mark = relay->mark();
        click("@userSlistPwd:oper");
        QTRY_COMPARE(toastText(), QString("请输入6-16位的代理商密码."));
        QCOMPARE(relay->actions(mark), QStringList());
        setLine("@userSlistPwd:pwd", "newpass66");
        click("@userSlistPwd:oper");
        QTRY_VERIFY(!agentPasswordForm().isOpen());
        // The mark was taken before the refused try, so a single request with the longer password
        // shows that the short one did not go out.
        QCOMPARE(textsWithTokenT(relay->sent("setAppAgentPwd", mark)),
                 QStringList(R"({"user":"demo01","token":"T","data":{"agentid":2,)"
                             R"("username":"demosub01","pwd":"newpass66"}})"));
        QTRY_COMPARE(toastText(), QString("密码修改成功."));
        servicetest::ServiceClient sub(service);
        // Logging in as the sub-agent shows that the service stored the password. It stays changed
        // for the cases that follow.
        QVERIFY(sub.logIn("demosub01", "newpass66"));
    }

    void balanceMovesBothWays()
    {
        openAgents();
        openFunction("demosub01", "充值余额");
        QVERIFY(agentBalanceForm().isOpen());
        auto *name = elementByName<QLineEdit>("@agentSlistPrice:name");
        QCOMPARE(name->text(), QString("华东分销小王"));
        QVERIFY(name->isReadOnly());
        QCOMPARE(elementByName<QLineEdit>("@agentSlistPrice:balance")->text(), QString("394.00"));
        QVERIFY(elementByName<QLineEdit>("@agentSlistPrice:balance")->isReadOnly());
        screenshot("balance_form");
        int mark = relay->mark();
        // One below the lowest accepted amount, so the form stops it before sending.
        setLine("@agentSlistPrice:price", "-1000000");
        click("@agentSlistPrice:oper");
        QTRY_COMPARE(toastText(), QString("请输入范围在-999999-999999之间的代理金额."));
        QCOMPARE(relay->actions(mark), QStringList());
        // -999999 is sent; the sub-agent's balance cannot pay it back.
        setLine("@agentSlistPrice:price", "-999999");
        click("@agentSlistPrice:oper");
        QTRY_VERIFY(!isLoading());
        // The limit itself passes the form's check, and the mark from before the refused amount
        // shows that only this one was sent.
        QCOMPARE(
            textsWithTokenT(relay->sent("setAppAgentPrice", mark)),
            QStringList(
                R"({"user":"demo01","token":"T","data":{"agentid":2,"price":-999999,"remarks":""}})"));
        QTRY_COMPARE(toastText(), QString("代理余额不足,无法扣款."));
        QVERIFY(agentBalanceForm().isOpen());
        // A top-up beyond the own balance: the service's message, the form stays.
        setLine("@agentSlistPrice:price", "999999");
        click("@agentSlistPrice:oper");
        QTRY_COMPARE(toastText(), QString("余额不足,无法为代理充值."));
        QVERIFY(agentBalanceForm().isOpen());
        setLine("@agentSlistPrice:price", "20.5");
        setPlain("@agentSlistPrice:remarks", "月初补货");
        // Moved past the two refused amounts, so the reload counted below belongs to the
        // successful one.
        mark = relay->mark();
        click("@agentSlistPrice:oper");
        QTRY_VERIFY(!agentBalanceForm().isOpen());
        QTRY_VERIFY(!isLoading());
        QCOMPARE(toastText(), QString("操作成功."));
        QCOMPARE(relay->sent("getAppAgentList", mark).size(), 1);
        // 394.00 plus 20.50 gives 414.50.
        QCOMPARE(listOf("agentSlist")->cell(rowWith("agentSlist", 1, "demosub01"), 7),
                 QString("414.50"));
        // Both transaction lists show the move.
        openFunction("demosub01", "交易记录");
        QTRY_VERIFY(agentRenewList().isOpen());
        QTRY_VERIFY(!isLoading() && listOf("agentSlistRenew")->rowCount() > 0);
        // Columns 2, 3 and 4 of the newest transaction hold the balance before, the change and the
        // balance after.
        QCOMPARE(listOf("agentSlistRenew")->cell(0, 2), QString("394.00"));
        QCOMPARE(listOf("agentSlistRenew")->cell(0, 3), QString("20.50"));
        QCOMPARE(listOf("agentSlistRenew")->cell(0, 4), QString("414.50"));
        screenshot("transactions");
        click("@agentSlistRenew:out");
        QVERIFY(!agentRenewList().isOpen());
        const QJsonArray ownLog =
            own().callWithSession("getChargeLog", {{"curr", 1}, {"limit", 10}}).data().toArray();
        // The same move seen from the paying side has the opposite sign.
        QCOMPARE(ownLog.at(0).toObject().value("price").toString(), QString("-20.50"));
    }

    void powersFormOffersOnlyTheOwnPowers()
    {
        // The agent lacks "renew", on the service and in its session.
        QVERIFY(service.execSql("UPDATE agents SET power_renew = 0 WHERE userName = 'demo01'"));
        // Both sides need the change: the form goes by the session's powers, while the service
        // goes by its own table.
        session().power = QString(kAllPowers).replace("\"renew\":1", "\"renew\":0");
        openAgents();
        // demosub02 holds renew (1) and mac (1), not msg; renew is not in effect while demo01
        // lacks it.
        openFunction("demosub02", "权限配置");
        QVERIFY(agentPowerForm().isOpen());
        // The row of the missing power is hidden and its box stays unchecked, although the
        // sub-agent's own record has it.
        QVERIFY(!elementByName("@agentSlistPower:renewf")->isVisible());
        QVERIFY(elementByName("@agentSlistPower:macf")->isVisible());
        QVERIFY(!elementByName<QAbstractButton>("@agentSlistPower:renew")->isChecked());
        QVERIFY(elementByName<QAbstractButton>("@agentSlistPower:mac")->isChecked());
        QVERIFY(!elementByName<QAbstractButton>("@agentSlistPower:msg")->isChecked());
        screenshot("powers_form");
        // A check box toggles by its mark.
        auto *msg = elementByName<QAbstractButton>("@agentSlistPower:msg");
        // x = 8 lies on the mark at the left of the box and half the height is its middle, so the
        // click lands on the mark and not on the caption.
        QTest::mouseClick(msg, Qt::LeftButton, {}, QPoint(8, msg->height() / 2));
        QVERIFY(msg->isChecked());
        const int mark = relay->mark();
        click("@agentSlistPower:oper");
        QTRY_VERIFY(!agentPowerForm().isOpen());
        QTRY_VERIFY(!isLoading());
        // All ten powers are sent, not just the changed one; the hidden "renew" goes out as 0.
        QCOMPARE(textsWithTokenT(relay->sent("setAppAgentPower", mark)),
                 QStringList(R"({"user":"demo01","token":"T","agentid":3,"username":"demosub02",)"
                             R"("power":{"agent":0,"msg":1,"userData":0,"mac":1,"pwd":1,"pwds":0,)"
                             R"("online":0,"renew":0,"userDel":0,"outCard":1}})"));
        // Stored without the power the agent lacks.
        const int row = findAgent("demosub02");
        // Column 9 holds the powers as a JSON text, so the check looks for parts of it and does
        // not depend on the order of the keys.
        const QString stored = listOf("agentSlist")->cell(row, 9);
        QVERIFY2(stored.contains("\"renew\":0") && stored.contains("\"msg\":1"),
                 qPrintable(stored));
        // Put back for the later cases: init restores the session's copy but not the service's
        // table.
        QVERIFY(service.execSql("UPDATE agents SET power_renew = 1 WHERE userName = 'demo01'"));
    }

    void aPowerTextThatIsNotJsonOpensAllUnchecked()
    {
        // The form is opened directly with a record text, because the demo list has no agent with
        // broken powers.
        QVERIFY(agentPowerForm().open(R"({"agentId":2,"userName":"demosub01","power":"oops"})"));
        // The same ten keys as in kAllPowers; a new power belongs in both places.
        for (const char *key : {"agent", "msg", "userData", "mac", "pwd", "pwds", "online", "renew",
                                "userDel", "outCard"})
            QVERIFY(!elementByName<QAbstractButton>(QStringLiteral("@agentSlistPower:") + key)
                         ->isChecked());
        agentPowerForm().close();
    }

    void softwareAuthorisationAndPrices()
    {
        openAgents();
        openFunction("demosub01", "软件配置");
        QTRY_VERIFY(agentSoftwareList().isOpen());
        // The list has a row for each of the four programs, authorised or not.
        QTRY_VERIFY(!isLoading() && listOf("agentSoftApp")->rowCount() == 4);
        QCOMPARE(elementText(elementByName("@agentSoftApp:title")),
                 QString("软件授权列表 - 华东分销小王"));
        screenshot("software_list");
        // App 4 is not authorised: "授权" is sent unasked.
        int row = rowWith("agentSoftApp", 0, "4");
        QCOMPARE(listOf("agentSoftApp")->cell(row, 2), QString("未授权"));
        int mark = relay->mark();
        click(rowButton("agentSoftApp", row, 102));
        // Granting can be undone, so it goes out without a question, unlike the withdrawal below.
        QVERIFY(!confirmLayer());
        QTRY_VERIFY(!isLoading());
        QCOMPARE(textsWithTokenT(relay->sent("setAppAgentEmpower", mark)),
                 QStringList(
                     R"({"user":"demo01","token":"T","data":{"agentid":2,"appid":4,"state":1}})"));
        QTRY_COMPARE(toastText(), QString("授权成功."));
        // The list has been reloaded after the change, so the row is looked up again by its id.
        row = rowWith("agentSoftApp", 0, "4");
        QCOMPARE(listOf("agentSoftApp")->cell(row, 2), QString("已授权"));
        // Withdrawing asks twice; "no" at the second sends nothing.
        mark = relay->mark();
        const QString first = "确定取消授权? 取消后将会收回属于该代理的用户且不可还原.";
        const QString second = "取消后不可恢复,请再次确认!!!";
        click(rowButton("agentSoftApp", row, 103));
        answer(true, first);
        answer(false, second);
        QTRY_VERIFY(!confirmLayer());
        QCOMPARE(relay->actions(mark), QStringList());
        click(rowButton("agentSoftApp", row, 103));
        answer(true, first);
        answer(true, second);
        QTRY_VERIFY(!isLoading());
        // The mark dates from before the declined round, so exactly one request with state 0 is
        // expected for both rounds.
        QCOMPARE(textsWithTokenT(relay->sent("setAppAgentEmpower", mark)),
                 QStringList(
                     R"({"user":"demo01","token":"T","data":{"agentid":2,"appid":4,"state":0}})"));
        // The row is looked up inside the macro, so each retry searches the list as it is at that
        // moment, also while it is being reloaded.
        QTRY_COMPARE(listOf("agentSoftApp")->cell(rowWith("agentSoftApp", 0, "4"), 2),
                     QString("未授权"));

        // The price list of app 1.
        row = rowWith("agentSoftApp", 0, "1");
        mark = relay->mark();
        click(rowButton("agentSoftApp", row, 101));
        QTRY_VERIFY(agentPriceList().isOpen());
        QTRY_VERIFY(!isLoading() && listOf("agentSoftPrice")->rowCount() > 0);
        QCOMPARE(textsWithTokenT(relay->sent("getAppAgentCardsPrice", mark)),
                 QStringList(
                     R"({"user":"demo01","token":"T","agentid":2,"appid":1,"curr":1,"limit":10})"));
        // Only the fixed start of the title is checked, so the name of the software may change in
        // the demo data.
        QVERIFY(
            elementText(elementByName("@agentSoftPrice:title")).startsWith("软件价格配置列表 - "));
        // The price list stays open on purpose: priceFormChecks works in it.
        screenshot("price_list");
    }

    void withdrawingWithoutASoftwareIdAsksTwiceBeforeSayingSo()
    {
        // The case before leaves this list open; closing it makes the next opening send a request
        // that the scripted reply can answer.
        agentSoftwareList().unload();
        // The service's data has no row without an id, so the next reply for this action is
        // replaced by one with a single row whose id is 0.
        relay->scriptNext("getAppAgentEmpower",
                          R"({"status":200,"msg":"","count":1,"limit":10,"curr":1,"data":[)"
                          R"({"id":0,"name":"旧软件","state":"已授权",)"
                          R"("createdTime":"2022-01-01 00:00:00","price":"配置价格","edit":"",)"
                          R"("dele":"取消"}]})");
        openAgents();
        openFunction("demosub01", "软件配置");
        QTRY_VERIFY(agentSoftwareList().isOpen());
        QTRY_VERIFY(!isLoading() && listOf("agentSoftApp")->rowCount() == 1);
        const int mark = relay->mark();
        click(rowButton("agentSoftApp", 0, 103));
        answer(true, "确定取消授权? 取消后将会收回属于该代理的用户且不可还原.");
        answer(true, "取消后不可恢复,请再次确认!!!");
        // The refusal appears only after both questions are answered with yes, and the check below
        // shows that nothing was sent even then.
        QTRY_COMPARE(toastText(), QString("错误的软件id."));
        QVERIFY(!confirmLayer());
        QCOMPARE(relay->actions(mark), QStringList());
        // The scripted row must not stay on show for later cases.
        agentSoftwareList().unload();
    }

    // Two rules meet here: the agent's price may equal the sale price but not exceed it, and a
    // card type may be hidden only when no price is set. The first and third rows pass, the other
    // two are refused.
    void priceFormChecks_data()
    {
        QTest::addColumn<QString>("price"); // "sale", "sale+" (a cent more) or a number
        QTest::addColumn<int>("state");     // combo index: 0 显示, 1 隐藏
        QTest::addColumn<QString>("message");
        QTest::newRow("sale price shown") << "sale" << 0 << "价格配置成功.";
        QTest::newRow("a cent above") << "sale+" << 0 << "代理价格不能超过卡类售价.";
        QTest::newRow("0 hidden") << "0" << 1 << "价格配置成功.";
        QTest::newRow("1 hidden") << "1" << 1 << "代理设置价格时,卡类状态不允许隐藏.";
    }

    void priceFormChecks()
    {
        QFETCH(QString, price);
        QFETCH(int, state);
        QFETCH(QString, message);
        // Opened by softwareAuthorisationAndPrices and still open, so these checks cannot run
        // without that case.
        QVERIFY(agentPriceList().isOpen());
        QTRY_VERIFY(!isLoading() && listOf("agentSoftPrice")->rowCount() > 0);
        click(rowButton("agentSoftPrice", 0, 101));
        QVERIFY(agentPriceForm().isOpen());
        auto *sale = elementByName<QLineEdit>("@agentSoftPriceForm:balance");
        QVERIFY(sale->isReadOnly());
        QVERIFY(elementByName<QLineEdit>("@agentSoftPriceForm:name")->isReadOnly());
        const double salePrice = sale->text().toDouble();
        // The price is taken from the form, so the rows hold for any demo price: a sale price of
        // 30.00 would make "sale+" type 30.01.
        const QString typed = price == "sale"    ? sale->text()
                              : price == "sale+" ? QString::number(salePrice + 0.01, 'f', 2)
                                                 : price;
        setLine("@agentSoftPriceForm:price", typed);
        elementByName<ComboBoxElement>("@agentSoftPriceForm:state")->setCurrentIndex(state);
        // The form looks much the same in all rows, so one picture is enough.
        if (QTest::currentDataTag() == QByteArray("sale price shown"))
            screenshot("price_form");
        const int mark = relay->mark();
        click("@agentSoftPriceForm:oper");
        QTRY_COMPARE(toastText(), message);
        // The expected message decides the rest: a saved price means one request and a closed
        // form, a refusal means none and a form that stays.
        const bool sent = message == "价格配置成功.";
        QCOMPARE(relay->sent("setAppAgentCardsPrice", mark).size(), sent ? 1 : 0);
        QTRY_COMPARE(agentPriceForm().isOpen(), !sent);
        if (sent) {
            QTRY_VERIFY(!isLoading());
            // Column 9 of the price list shows the state that the combo box has set.
            QCOMPARE(listOf("agentSoftPrice")->cell(0, 9), QString(state == 1 ? "隐藏" : "显示"));
        }
        // Needed after a refusal, which leaves the form open for the next row.
        agentPriceForm().close();
    }

    void statisticsOpenOnTodayAndQueryOnlyWhenAsked()
    {
        // Both lists are still open from the software and price cases.
        agentPriceList().unload();
        agentSoftwareList().unload();
        openAgents();
        int mark = relay->mark();
        // Holding back the software list's reply keeps the chooser in its first state long enough
        // to be read.
        relay->hold("getAppGroup");
        openFunction("demosub01", "数据统计");
        QTRY_VERIFY(elementByName("@agentCensus:list"));
        // The chooser asks for a choice while the software list is on its way.
        QCOMPARE(comboItems("@agentCensus:software"), QString("请选择软件"));
        relay->release();
        const QString today = QDate::currentDate().toString("yyyy-MM-dd");
        // The period runs over the whole current day, from the first to the last second.
        QCOMPARE(elementByName<QLineEdit>("@agentCensus:time")->text(), today + " 00:00:00");
        QCOMPARE(elementByName<QLineEdit>("@agentCensus:times")->text(), today + " 23:59:59");
        QCOMPARE(listOf("agentCensus")->rowCount(), 0);
        QCOMPARE(elementText(elementByName("@agentCensus:title")),
                 QString("代理卡密统计 - 华东分销小王"));
        QTRY_VERIFY(elementByName<ComboBoxElement>("@agentCensus:software")->count() > 1);
        // Opening the statistics sends no query; the table stays empty until the query button is
        // clicked.
        QCOMPARE(textsWithTokenT(relay->sent("getAppAgentCensusList", mark)), QStringList());
        screenshot("statistics");
        // A wide period and the sub-agents too: the purchases show.
        setLine("@agentCensus:time", "2000-01-01 00:00:00");
        // Turns on the sub-agents, which the request below carries as "sub":1.
        click("@agentCensus:sub");
        mark = relay->mark();
        click("@agentCensus:new");
        QTRY_VERIFY(!isLoading());
        // With no software chosen the request carries appid 0. The end of the period was left
        // alone, so it is still today's last second.
        QCOMPARE(textsWithTokenT(relay->sent("getAppAgentCensusList", mark)),
                 QStringList(QStringLiteral(
                                 R"({"user":"demo01","token":"T","appid":0,"agentid":2,)"
                                 R"("time":"2000-01-01 00:00:00","times":"%1 23:59:59","sub":1})")
                                 .arg(today)));
        QTRY_VERIFY(listOf("agentCensus")->rowCount() > 0);
        screenshot("statistics_filled");
        click("@agentCensus:out");
        QVERIFY(!elementByName("@agentCensus:list"));
    }

    void purchaseRecordsShowTheirKeys()
    {
        openAgents();
        const int mark = relay->mark();
        openFunction("demosub01", "购卡记录");
        QTRY_VERIFY(agentRecordList().isOpen());
        // The demo data holds exactly two purchases for this agent.
        QTRY_VERIFY(!isLoading() && listOf("agentSlistRecord")->rowCount() == 2);
        QCOMPARE(textsWithTokenT(relay->sent("getAppAgentRecordList", mark)),
                 QStringList(
                     R"({"user":"demo01","token":"T","appid":0,"agentid":2,"curr":1,"limit":10})"));
        screenshot("records");
        // Object 101 of a record row opens the keys that were bought with it.
        click(rowButton("agentSlistRecord", 0, 101));
        QTRY_VERIFY(cardTextDialog());
        QVERIFY(!cardText().isEmpty());
        screenshot("record_keys");
        // The key dialog and the record list are separate layers, so each is closed on its own.
        click("@cardSlistData:out");
        agentRecordList().unload();
    }

    // Amounts run from 0.1 to 9999.99 and counts from 1 to 100; the rows lie just outside. A text
    // that is not a number gets the same message as an amount out of range.
    void rechargeCardChecks_data()
    {
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("message");
        QTest::newRow("amount 0") << "0"
                                  << "1"
                                  << "充值卡金额范围在0.1-9999.99之间.";
        QTest::newRow("amount 0.05") << "0.05"
                                     << "1"
                                     << "充值卡金额范围在0.1-9999.99之间.";
        QTest::newRow("amount 10000") << "10000"
                                      << "1"
                                      << "充值卡金额范围在0.1-9999.99之间.";
        QTest::newRow("amount text") << "abc"
                                     << "1"
                                     << "充值卡金额范围在0.1-9999.99之间.";
        QTest::newRow("count 0") << "1"
                                 << "0"
                                 << "生成数量范围在1-100之间.";
        QTest::newRow("count 101") << "1"
                                   << "101"
                                   << "生成数量范围在1-100之间.";
    }

    void rechargeCardChecks()
    {
        QFETCH(QString, price);
        QFETCH(QString, count);
        QFETCH(QString, message);
        openCards();
        click("@agentCardSlist:add");
        QVERIFY(rechargeCardForm().isOpen());
        setLine("@agentCardSlistAdd:price", price);
        setLine("@agentCardSlistAdd:count", count);
        const int mark = relay->mark();
        click("@agentCardSlistAdd:oper");
        QTRY_COMPARE(toastText(), message);
        // The limits are checked by the form itself, before any request.
        QCOMPARE(relay->actions(mark), QStringList());
        QVERIFY(rechargeCardForm().isOpen());
        rechargeCardForm().close();
    }

    void creatingTheLargestBatch()
    {
        // The batch costs 100 x 9999.99 = 999999.00, far more than the demo balance, so the
        // balance is raised directly in the service's table.
        QVERIFY(service.execSql("UPDATE agents SET balance = 1000000 WHERE userName = 'demo01'"));
        openCards();
        click("@agentCardSlist:add");
        screenshot("card_form");
        setLine("@agentCardSlistAdd:price", "9999.99");
        setLine("@agentCardSlistAdd:count", "100");
        setPlain("@agentCardSlistAdd:remarks", "大额测试");
        const int mark = relay->mark();
        click("@agentCardSlistAdd:oper");
        QTRY_VERIFY(cardTextDialog());
        QVERIFY(!rechargeCardForm().isOpen());
        QTRY_VERIFY(!isLoading());
        QCOMPARE(
            textsWithTokenT(relay->sent("addAgnetCardList", mark)),
            QStringList(
                R"({"user":"demo01","token":"T","data":{"price":9999.99,"count":100,"remarks":"大额测试"}})"));
        // Creating cards reloads the list once, from page 1 and without a key filter.
        QCOMPARE(textsWithTokenT(relay->sent("getAgnetCardList", mark)),
                 QStringList(
                     R"({"user":"demo01","token":"T","appid":0,"cdkey":"","curr":1,"limit":10})"));
        // The dialog shows one key to a line; empty parts are skipped so that a final line break
        // is not counted as a key.
        const QStringList keys = cardText().split('\n', Qt::SkipEmptyParts);
        QCOMPARE(keys.size(), 100);
        QCOMPARE(keys.first().size(), 32);
        screenshot("card_keys");
        click("@cardSlistData:out");
        QCOMPARE(checkedPage(elementByName("@agentCardSlist:body")), QString("1"));
        // The list shows the newest card first, so the last key of the batch is in its first row.
        QCOMPARE(listOf("agentCardSlist")->cell(0, 1), keys.last());
        const double balance =
            own().callWithSession("getHomeInfo", {}).data().toObject().value("balance").toDouble();
        // 1.00 is left, which makes the card of 100 below too expensive.
        QCOMPARE(balance, 1000000 - 999999.0);
        // Short of money now: the service refuses, the form stays.
        click("@agentCardSlist:add");
        setLine("@agentCardSlistAdd:price", "100");
        setLine("@agentCardSlistAdd:count", "1");
        click("@agentCardSlistAdd:oper");
        QTRY_COMPARE(toastText(), QString("余额不足,无法生成充值卡."));
        QVERIFY(rechargeCardForm().isOpen());
        rechargeCardForm().close();
        screenshot("cards");
    }

    void lockUnlockAtOnceDeleteAsksTwice()
    {
        openCards();
        // Lock the newest card, unasked.
        int mark = relay->mark();
        // The id is read from the row as text and placed in the expected request without quotes,
        // because it travels as a number.
        const QString id = listOf("agentCardSlist")->cell(0, 0);
        QCOMPARE(rowButton("agentCardSlist", 0, 101)->text(), QString("锁定"));
        // The same button locks and unlocks; its caption follows the state of the card. The lock
        // is sent as type 1.
        click(rowButton("agentCardSlist", 0, 101));
        QVERIFY(!confirmLayer());
        QTRY_VERIFY(!isLoading());
        QCOMPARE(textsWithTokenT(relay->sent("setAgnetCardList", mark)),
                 QStringList(QStringLiteral(
                                 R"({"user":"demo01","token":"T","data":{"cardid":%1,"type":1}})")
                                 .arg(id)));
        QTRY_COMPARE(listOf("agentCardSlist")->cell(0, 3), QString("已锁定"));
        QCOMPARE(rowButton("agentCardSlist", 0, 101)->text(), QString("解锁"));
        click(rowButton("agentCardSlist", 0, 101));
        QTRY_VERIFY(!isLoading());
        QTRY_COMPARE(listOf("agentCardSlist")->cell(0, 3), QString("未使用"));

        // "删除" of one row sends that row only, with others checked.
        click(rowButton("agentCardSlist", 1, 1));
        click(rowButton("agentCardSlist", 2, 1));
        // Kept before the deletion, since the rows move up afterwards and row 3 then shows another
        // card.
        const QString third = listOf("agentCardSlist")->cell(3, 0);
        mark = relay->mark();
        click(rowButton("agentCardSlist", 3, 102));
        answer(true, "确定删除?删除后将不可恢复!!");
        answer(true, "删除后不可恢复,请再次确认!!!");
        QTRY_VERIFY(!isLoading());
        QCOMPARE(
            textsWithTokenT(relay->sent("delAgnetCardList", mark)),
            QStringList(
                QStringLiteral(R"({"user":"demo01","token":"T","data":[{"id":%1}]})").arg(third)));
        QTRY_COMPARE(toastText(), QString("删除成功."));
        // The deleted id is no longer on the page after the reload.
        QVERIFY(rowWith("agentCardSlist", 0, third) < 0);
    }

    void aReplyAfterItsPageClosedOnlyLiftsTheLoadingLayer()
    {
        openAgents();
        QTest::mouseClick(pageButton(elementByName("@agentSlist:body"), "2"), Qt::LeftButton);
        // Makes sure the request is still out when the page closes; with the reply already in, the
        // case would prove nothing.
        QVERIFY(isLoading());
        agentListPage().unload();
        QTRY_VERIFY(!isLoading());
        // init removed any older toast, so an empty text means that the late reply showed no
        // message.
        QCOMPARE(toastText(), QString());
        // A layer: the transactions list closed while its request runs.
        openAgents();
        openFunction("demosub01", "交易记录");
        QVERIFY(isLoading());
        // Closing the layer by its own button must work while the request is running, and the
        // loading layer must still go away when the reply comes.
        click("@agentSlistRenew:out");
        QVERIFY(!agentRenewList().isOpen());
        QTRY_VERIFY(!isLoading());
    }
};

// Supplies main with a QApplication, which widgets need. The class is declared in a .cpp file, so
// the generated .moc has to be included after it.
QTEST_MAIN(AgentsE2eTest)
#include "agents_e2e_test.moc"
