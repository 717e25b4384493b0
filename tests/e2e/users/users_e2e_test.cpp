// End-user management against orvandel-service with its demo data: the user list with its
// edit form, filter layer, deletes and dialogs, the single codes and the online sessions. The
// client talks to the real service through a relay that keeps what was sent, so the tests check
// both what the agent sees and the bodies of the requests.
#include "pages/users/code_list.h"
#include "pages/users/holder_dialogs.h"
#include "pages/users/online_list.h"
#include "pages/users/user_list.h"
#include "service_harness.h"
#include "shell/layers.h"
#include "shell/routes.h"
#include "shell/settings.h"
#include "shell/views.h"
#include "support/client_driver.h"
#include "support/e2e_case.h"
#include "support/service_relay.h"
#include "toolkit/combo_box.h"
#include "toolkit/element.h"
#include "toolkit/list_box.h"
#include "toolkit/names.h"
#include "ui/combo_fill.h"
#include "ui/filter_layer.h"
#include "ui/form_layer.h"
#include "ui/list_page.h"
#include "ui/more_popup.h"

#include <QAbstractButton>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace driver;

namespace {

// The switches of an agent as the client holds them in session().power. Here each of the ten is 1;
// the run starts with this set and cleanup() returns to it.
const QString kAllPowers = QStringLiteral(
    R"({"agent":1,"msg":1,"userData":1,"mac":1,"pwd":1,"pwds":1,"online":1,"renew":1,"userDel":1,"outCard":1})");
// Turns off the five switches that popup entries depend on: userData, mac, pwd, pwds and userDel.
// The others stay at 1, so a shorter popup can be put down to these five alone.
const QString kNoUserPowers = QStringLiteral(
    R"({"agent":1,"msg":1,"userData":0,"mac":0,"pwd":0,"pwds":0,"online":1,"renew":1,"userDel":0,"outCard":1})");

// Gives the list box of a page, or null when the page's list is of another type. The callers use
// the result at once, so the page has to be open with its list built.
ListBoxElement *listOf(ListPage &page)
{
    return qobject_cast<ListBoxElement *>(page.list());
}

// The row whose column holds text; -1 when none.
int rowWith(ListPage &page, const QString &column, const QString &text)
{
    // Compares the whole text of the cell and returns the first match. Only loaded rows are looked
    // at: with 30 users and 10 to a page, -1 means the text is not on the page shown, not that the
    // service does not have it.
    for (int row = 0; row < listOf(page)->rowCount(); ++row)
        if (page.cell(row, column) == text)
            return row;
    return -1;
}

// Finds a control inside a row by its id. In these lists 1 is the check box and 101 the edit
// button; 102 is 更多 in the user and code lists and 下线 in the online list. The result is null when
// the row has no such control or when it is not a button.
QAbstractButton *rowButton(ListPage &page, int row, int id)
{
    return qobject_cast<QAbstractButton *>(listOf(page)->templateObject(row, id));
}

// Sets the text of an input by element name. The name is given as the failure text of the check,
// because many tests build it from parts and a bare failure would not tell which field was
// missing.
void setField(const QString &name, const QString &text)
{
    QWidget *field = elementByName(name);
    QVERIFY2(field, qPrintable(name));
    QVERIFY(setEditText(field, text));
}

// Reads an input back by element name. Tests that wait for a reply call it again and again inside
// QTRY_ checks until the loaded value appears.
QString fieldText(const QString &name)
{
    return editText(elementByName(name));
}

// Both confirmation steps with their answers; checks the questions asked.
void answer(const QStringList &questions, int yesCount)
{
    // Walks the questions in order and waits for the layer each time, since the next question
    // appears only after the last answer. A refusal ends the walk, because no further question
    // follows it. With two questions and yesCount 1, the first gets yes and the second gets
    // cancel; with 2 both get yes.
    for (int i = 0; i < questions.size(); ++i) {
        QTRY_VERIFY(confirmLayer());
        QCOMPARE(elementText(elementByName("@layerSure:msg")), questions[i]);
        if (i < yesCount) {
            click("@layerSure:oper");
        } else {
            click("@layerSure:cancel");
            break;
        }
    }
}

// The two questions of a delete in the order they are asked. Forcing a session off passes its own
// single question to answer() instead.
const QStringList kDeleteQuestions{QStringLiteral("确定删除?删除后将不可恢复!!"),
                                   QStringLiteral("删除后不可恢复,请再次确认!!!")};

} // namespace

// Tests the user, code and online lists of one running client, with the relay keeping each
// request. The tests build on each other: data changed in the service stays changed, so the
// expected totals fall as the deletes go on, for users from 30 to 29 to 27. Moving a test, or
// adding one that deletes, changes the numbers in those after it. init() and cleanup() reset only
// the client: toast, layers, dialogs and powers. Two tests near the end of their sections leave
// the client aside and speak to the service directly.
class UsersE2eTest : public E2eCase
{
    Q_OBJECT

    void dropToast() { destroyElement(toastRoot()); }

    // Opens a list from the menu and returns only when it can be used. The waits go from the
    // loading layer to the rows and then to button 102 in row 0, so that callers may press row
    // buttons right away. The page must have at least one row.
    void openPage(const QString &caption, ListPage &page)
    {
        QAbstractButton *entry = menuEntry(caption);
        QVERIFY2(entry, qPrintable(caption));
        QTest::mouseClick(entry, Qt::LeftButton);
        QVERIFY(page.isOpen());
        QTRY_VERIFY(!isLoading());
        QTRY_VERIFY(listOf(page)->rowCount() > 0);
        QTRY_VERIFY(rowButton(page, 0, 102));
    }

    void openUsers() { openPage(QStringLiteral("用户列表"), userListPage()); }

    // Opens the list narrowed to one account by the quick search; its row.
    int findUser(const QString &user)
    {
        // Narrows the list first, because rowWith() sees only the loaded page and the account may
        // be on a later one. The result is -1 when the account is not found, which callers check.
        openUsers();
        type("@userSlist:userName", user);
        click("@userSlist:search");
        // QTRY_VERIFY leaves its function with a plain return, which does not compile in a
        // function returning int. The lambda gives it a void function to leave. A failed wait is
        // still recorded, but the lines after it run on.
        [] { QTRY_VERIFY(!isLoading()); }();
        return rowWith(userListPage(), QStringLiteral("user"), user);
    }

    // Opens the more-actions popup of the row of user (the list's "更多").
    void openMore(ListPage &page, const QString &column, const QString &text)
    {
        // Works for users and codes alike: the column and text pick the row, and button 102 opens
        // the popup. Its caption is checked first, since the same id is another button in the
        // online list. The last wait lets callers look for an entry at once.
        const int row = rowWith(page, column, text);
        QVERIFY2(row >= 0, qPrintable(text));
        QAbstractButton *more = rowButton(page, row, 102);
        QVERIFY(more);
        QCOMPARE(more->text(), QStringLiteral("更多"));
        click(more);
        QTRY_VERIFY(!popupCaptions().isEmpty());
    }

    // Opens the popup for a user on the loaded page and presses one entry by its caption. An entry
    // the powers do not grant is missing from the popup, so the check fails with the caption as
    // its message.
    void openUserItem(const QString &user, const QString &item)
    {
        openMore(userListPage(), QStringLiteral("user"), user);
        QAbstractButton *entry = popupItem(item);
        QVERIFY2(entry, qPrintable(item));
        click(entry);
    }

    // Changes only what the client believes the agent may do. The service keeps its own record, so
    // a test that saves under fewer powers has to change the agents table as well.
    void usePowers(const QString &powers) { session().power = powers; }

  private slots:
    void initTestCase()
    {
        QVERIFY2(startRelayedClient("users_", QSize(1366, 860)), qPrintable(startError()));
        // The frame builds its menu from the powers of the login.
        usePowers(kAllPowers);
        // Going to the main view again after the powers are set makes the frame build its menu
        // from them. The other way round the menu would still follow the powers that came with the
        // login.
        QVERIFY(navigate(QStringLiteral("main"), QStringLiteral("back")));
        QTRY_VERIFY(!isLoading());
    }

    // Clears the toast before each test, so that a check for a message, or for no message at all,
    // cannot meet one left by the test before.
    void init() { dropToast(); }

    // Closes what a test may have left open, also after a failure part way through. User and code
    // have separate dialog objects, hence the loop over both holders. The log dialog is a list
    // page and is unloaded, where the others are forms and are closed. Powers go back to the full
    // set because the popup tests change them.
    void cleanup()
    {
        if (QWidget *sure = confirmLayer())
            destroyElement(sure);
        closeMorePopup();
        userEditForm().close();
        userFilterLayer().form().close();
        codeEditForm().close();
        codeFilterLayer().form().close();
        for (Holder holder : {Holder::User, Holder::Code}) {
            holderDataDialog(holder).close();
            holderDeviceDialog(holder).close();
            holderDetailsDialog(holder).close();
            holderLogDialog(holder).unload();
        }
        userPasswordDialog().close();
        usePowers(kAllPowers);
        QTRY_VERIFY(!isLoading());
    }

    // ---- the user list --------------------------------------------------------------------------

    void userListOpensOnPageOneWithTheQuickBody()
    {
        const int since = relay->mark();
        openUsers();
        ListPage &page = userListPage();
        QCOMPARE(listOf(page)->rowCount(), 10);
        QCOMPARE(page.paging().figures().count, 30); // demo01 and the agents below it
        QTRY_COMPARE(
            comboItems(page.named("software")),
            QStringLiteral("全部软件|云端记账助手|极速文件传输|智能客服机器人|短视频批量剪辑"));
        const QList<JsonDocument> bodies = relay->sent("getAppUserList", since);
        QCOMPARE(bodies.size(), 1);
        QCOMPARE(keyOrder(bodies[0]),
                 QStringLiteral("user token appid groupid state userName curr limit"));
        // With nothing chosen, the group and state go as -1 and the account as an empty choice of
        // type string. The kinds are checked because a number sent as text would have the same key
        // order.
        QCOMPARE(bodies[0].kindOf("appid"), int(JsonDocument::Integer));
        QCOMPARE(bodies[0].getInt("groupid"), -1);
        QCOMPARE(bodies[0].getInt("state"), -1);
        QCOMPARE(bodies[0].kindOf("userName"), int(JsonDocument::String));
        // Another agent's users are never listed.
        QCOMPARE(rowWith(page, "user", "chenqiang82"), -1);
        screenshot("list");
    }

    // The software is sent as its id 2 and the account as typed. The service matches part of a
    // name, so wumin finds wumin25, and together with the software only that row remains.
    void quickSoftwareAndAccountNarrowTheList()
    {
        openUsers();
        ListPage &page = userListPage();
        QTRY_VERIFY(comboItems(page.named("software")).contains("极速文件传输"));
        choose(page.named("software"), QStringLiteral("极速文件传输"));
        type("@userSlist:userName", "wumin");
        const int since = relay->mark();
        click("@userSlist:search");
        QTRY_VERIFY(!isLoading());
        const QList<JsonDocument> bodies = relay->sent("getAppUserList", since);
        QCOMPARE(bodies.size(), 1);
        QCOMPARE(bodies[0].getInt("appid"), 2);
        QCOMPARE(bodies[0].getText("userName"), QStringLiteral("wumin"));
        QTRY_COMPARE(listOf(page)->rowCount(), 1); // wumin25 of 极速文件传输
        QCOMPARE(page.cell(0, "user"), QStringLiteral("wumin25"));
    }

    // Two entries, details and log, need no power and are left when the rest are off. In the last
    // row mac is 2 and 绑定设备 is not offered, so only the value 1 grants an entry. A switch that is
    // not there, like userDel in that row, grants nothing either.
    void thePopupOffersWhatThePowersGrant_data()
    {
        QTest::addColumn<QString>("powers");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("all") << kAllPowers
                             << QStringList{"用户数据", "绑定设备", "密码修改", "安全密码修改",
                                            "用户详情", "用户日志", "删除用户"};
        QTest::newRow("none of the user powers")
            << kNoUserPowers << QStringList{"用户详情", "用户日志"};
        QTest::newRow("security password only")
            << QStringLiteral(R"({"pwds":1,"pwd":0,"userData":0,"mac":2})")
            << QStringList{"安全密码修改", "用户详情", "用户日志"};
    }

    void thePopupOffersWhatThePowersGrant()
    {
        QFETCH(QString, powers);
        QFETCH(QStringList, items);
        openUsers();
        // Set after the list is open and before the popup is: the entries follow the powers at the
        // moment the popup opens.
        usePowers(powers);
        openMore(userListPage(), "user", userListPage().cell(0, "user"));
        QCOMPARE(popupCaptions(), items);
        screenshot(QStringLiteral("popup_%1").arg(items.size()));
    }

    // ---- the edit form --------------------------------------------------------------------------

    void theEditFormShowsTheUser()
    {
        const int row = findUser("gaoxin84");
        ListPage &page = userListPage();
        QVERIFY(row >= 0);
        const int since = relay->mark();
        click(rowButton(page, row, 101));
        QVERIFY(userEditForm().isOpen());
        QTRY_VERIFY(!isLoading());
        QTRY_COMPARE(fieldText("@userSlistForm:tally"), QStringLiteral("100.00"));
        QCOMPARE(elementText(elementByName("@userSlistForm:title")),
                 QStringLiteral("编辑用户 - gaoxin84"));
        QCOMPARE(fieldText("@userSlistForm:email"), QStringLiteral("u10023@foxmail.com"));
        QCOMPARE(fieldText("@userSlistForm:open"), QStringLiteral("1"));
        QVERIFY(!fieldText("@userSlistForm:expireTime").isEmpty());
        // The state buttons: ids 0 "正常" (checked) and 1 "锁定".
        const QList<QWidget *> states = childElements(elementByName("@userSlistForm:state"));
        QCOMPARE(states.size(), 2);
        QCOMPARE(elementId(states[0]), 0);
        QVERIFY(qobject_cast<QAbstractButton *>(states[0])->isChecked());
        QVERIFY(!qobject_cast<QAbstractButton *>(states[1])->isChecked());
        const QList<JsonDocument> info = relay->sent("getAppUserInfo", since);
        QCOMPARE(info.size(), 1);
        // Reading a user names its keys appId and userId, while saving uses appid and userid in
        // lower case. The difference is part of what the service expects and must not be evened
        // out on one side.
        QCOMPARE(keyOrder(info[0]), QStringLiteral("user token appId userId type"));
        QCOMPARE(info[0].getInt("type"), 0);
        screenshot("edit_form");
    }

    // Each row spoils one field of a form that is otherwise as loaded, so the message can come
    // only from that field. The minus sign counts: -12345678 has 9 characters. 4294967296 is one
    // more than 32 bits can hold and must not wrap round to 0 and pass. The remark is 200 two-byte
    // characters and one letter, 401 bytes.
    void theEditFormChecksInOrder_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("email of 5 bytes") << "email"
                                          << "a@b.c"
                                          << "请输入6-20位的用户邮箱.";
        QTest::newRow("phone of 12 bytes") << "phone"
                                           << "138001380001"
                                           << "请输入6-11位的手机号码.";
        QTest::newRow("qq of 5 bytes") << "qq"
                                       << "12345"
                                       << "请输入6-12位的QQ号码.";
        QTest::newRow("empty expiry") << "expireTime"
                                      << ""
                                      << "请输入用户过期时间.";
        QTest::newRow("points of 9 characters") << "tally"
                                                << "-12345678"
                                                << "请输入1-8位的用户点数.";
        QTest::newRow("points past 32 bits") << "tally"
                                             << "4294967296"
                                             << "请输入1-8位的用户点数.";
        QTest::newRow("open of 5 digits") << "open"
                                          << "10000"
                                          << "请输入1-4位的多开数量.";
        QTest::newRow("remark of 401 bytes")
            << "remarks" << QString(QStringLiteral("备注").repeated(100) + "x")
            << "请输入长度小于400的用户备注.";
    }

    void theEditFormChecksInOrder()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        openUsers();
        click(rowButton(userListPage(), 0, 101));
        QTRY_VERIFY(!isLoading());
        // The expiry arriving shows that the reply has filled the form. Writing the test value
        // earlier would let the reply put the loaded value over it, and the row with an empty
        // expiry could not be told from a form still loading.
        QTRY_VERIFY(!fieldText("@userSlistForm:expireTime").isEmpty());
        setField("@userSlistForm:" + field, text);
        const int since = relay->mark();
        click("@userSlistForm:oper");
        QCOMPARE(toastText(), message);
        QVERIFY(userEditForm().isOpen());
        QCOMPARE(relay->sent("setAppUserInfo", since).size(), 0);
    }

    // Saves values at the edge of what is allowed: open at 9999, a remark of exactly 400 bytes,
    // and no email at all. The email check on 6 to 20 characters applies only when something is
    // entered.
    void theEditFormSavesWithTheStatedKeys()
    {
        const int row = findUser("suntao42");
        ListPage &page = userListPage();
        QVERIFY(row >= 0);
        click(rowButton(page, row, 101));
        QTRY_VERIFY(!isLoading());
        QTRY_VERIFY(!fieldText("@userSlistForm:expireTime").isEmpty());
        click(childById(elementByName("@userSlistForm:state"), 1)); // 锁定
        setField("@userSlistForm:tally", "12.50");
        setField("@userSlistForm:open", "9999");
        setField("@userSlistForm:email", "");
        setField("@userSlistForm:remarks", QStringLiteral("备注").repeated(100)); // 400 bytes
        const int since = relay->mark();
        click("@userSlistForm:oper");
        QTRY_VERIFY(!userEditForm().isOpen());
        QTRY_VERIFY(!isLoading());
        QCOMPARE(toastText(), QStringLiteral("修改成功."));
        const QList<JsonDocument> saved = relay->sent("setAppUserInfo", since);
        QCOMPARE(saved.size(), 1);
        QCOMPARE(keyOrder(saved[0]), QStringLiteral("user token data"));
        QCOMPARE(keyOrder(saved[0], "data"),
                 QStringLiteral("appid userid state tally open email phone qq expireTime remarks"));
        // Points are a JSON double and the open count an integer, though both were typed as text.
        // 12.50 goes out as 12.5 and comes back in the list with two places.
        QCOMPARE(saved[0].kindOf("data.tally"), int(JsonDocument::Double));
        QCOMPARE(saved[0].getDouble("data.tally"), 12.5);
        QCOMPARE(saved[0].kindOf("data.open"), int(JsonDocument::Integer));
        QCOMPARE(saved[0].getInt("data.open"), 9999);
        QCOMPARE(saved[0].getInt("data.state"), 1);
        // Page 1 again, with the row as saved.
        const QList<JsonDocument> reload = relay->sent("getAppUserList", since);
        // One list request after the save, and for page 1. The row is then looked up again by
        // name, since its place may have changed with the reload.
        QCOMPARE(reload.size(), 1);
        QCOMPARE(reload[0].getInt("curr"), 1);
        QTRY_VERIFY(rowWith(page, "user", "suntao42") >= 0);
        const int after = rowWith(page, "user", "suntao42");
        QCOMPARE(page.cell(after, "state"), QStringLiteral("锁定"));
        QCOMPARE(page.cell(after, "tally"), QStringLiteral("12.50"));
    }

    // Without the renew power, points and expiry are shown but locked, with their helper buttons
    // hidden. They still belong to the body and must go back as loaded. Only the QQ number is
    // changed, so a difference in the other two would come from the client.
    void withoutRenewPointsAndExpiryStayAsLoaded()
    {
        // Takes the power away in the service as well, so that the save is judged by the same rule
        // as the form. The client's own copy is changed in the next step.
        QVERIFY(service.execSql("UPDATE agents SET power_renew = 0 WHERE userName = 'demo01'"));
        usePowers(
            QStringLiteral(R"({"userData":1,"mac":1,"pwd":1,"pwds":1,"online":1,"renew":0})"));
        const int row = findUser("zhangfang18");
        ListPage &page = userListPage();
        QVERIFY(row >= 0);
        // Kept from the list before the form opens. It serves twice: to see that the form shows
        // the stored time, and to see that the same text is sent back.
        const QString expiry = page.cell(row, "expireTime");
        click(rowButton(page, row, 101));
        QTRY_VERIFY(!isLoading());
        QTRY_COMPARE(fieldText("@userSlistForm:expireTime"), expiry);
        QVERIFY(!elementByName("@userSlistForm:operTally")->isVisible());
        QVERIFY(!elementByName("@userSlistForm:operTime")->isVisible());
        QVERIFY(!elementByName("@userSlistForm:tally")->isEnabled());
        QVERIFY(!elementByName("@userSlistForm:expireTime")->isEnabled());
        screenshot("edit_form_without_renew");
        setField("@userSlistForm:qq", "12345678");
        const int since = relay->mark();
        click("@userSlistForm:oper");
        QTRY_VERIFY(!userEditForm().isOpen());
        const QList<JsonDocument> saved = relay->sent("setAppUserInfo", since);
        QCOMPARE(saved.size(), 1);
        QCOMPARE(saved[0].getText("data.expireTime"), expiry); // sent as loaded
        QCOMPARE(saved[0].getDouble("data.tally"), 0.0);
        QCOMPARE(saved[0].getText("data.qq"), QStringLiteral("12345678"));
        QTRY_VERIFY(!isLoading());
        QCOMPARE(toastText(), QStringLiteral("修改成功."));
        // The power returns to the service's table here, because cleanup() restores only the copy
        // in the client.
        QVERIFY(service.execSql("UPDATE agents SET power_renew = 1 WHERE userName = 'demo01'"));
    }

    // ---- deletes --------------------------------------------------------------------------------

    void deletingNothingCheckedAsksNothing()
    {
        openUsers();
        const int since = relay->mark();
        click("@userSlist:delSet");
        QCOMPARE(toastText(), QStringLiteral("请选择数据."));
        QVERIFY(!confirmLayer());
        QCOMPARE(relay->sent("delAppUserList", since).size(), 0);
    }

    void noAtEitherStepSendsNothing_data()
    {
        QTest::addColumn<int>("yesCount");
        QTest::newRow("no at the first") << 0;
        QTest::newRow("no at the second") << 1;
    }

    // Row 0 is checked so that the delete gets as far as the questions. After the refusal the
    // total must still be 30, the number on which the delete tests further down count.
    void noAtEitherStepSendsNothing()
    {
        QFETCH(int, yesCount);
        openUsers();
        click(rowButton(userListPage(), 0, 1));
        const int since = relay->mark();
        click("@userSlist:delSet");
        answer(kDeleteQuestions, yesCount);
        QVERIFY(!confirmLayer());
        QCOMPARE(relay->sent("delAppUserList", since).size(), 0);
        QCOMPARE(userListPage().paging().figures().count, 30);
    }

    // The popup entry deletes the row it was opened on, whatever is checked. Row 0 is checked on
    // purpose, and the body must still hold one id, that of guoyan34. 30 users less one leaves 29.
    void deleteUserRemovesExactlyTheAnchorsRow()
    {
        openUsers();
        ListPage &page = userListPage();
        const int row = rowWith(page, "user", "guoyan34");
        QVERIFY(row >= 0);
        // The id is read before the delete, since the row will be gone afterwards. It is taken as
        // 64 bits and compared with the number in the body.
        const qint64 id = page.cell(row, "id").toLongLong();
        click(rowButton(page, 0, 1)); // a checked row elsewhere is not part of it
        openUserItem("guoyan34", "删除用户");
        const int since = relay->mark();
        answer(kDeleteQuestions, 2);
        QTRY_VERIFY(!isLoading());
        QTRY_COMPARE(toastText(), QStringLiteral("删除成功."));
        const QList<JsonDocument> sent = relay->sent("delAppUserList", since);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].countOf("data"), 1);
        QCOMPARE(sent[0].getInt64("data[0].id"), id);
        QCOMPARE(sent[0].kindOf("data[0].id"), int(JsonDocument::Integer));
        QTRY_COMPARE(page.paging().figures().count, 29);
        QCOMPARE(rowWith(page, "user", "guoyan34"), -1);
    }

    // Checks the last two rows of the page, 8 and 9, and expects both ids in one request in row
    // order. 29 left by the test before less 2 makes 27. The rows are taken by position, so the
    // guard on wangyan31 sees to it that the dialog tests keep their user.
    void bulkDeleteSendsEveryCheckedRow()
    {
        openUsers();
        ListPage &page = userListPage();
        const qint64 first = page.cell(8, "id").toLongLong();
        const qint64 second = page.cell(9, "id").toLongLong();
        QVERIFY(rowWith(page, "user", "wangyan31") < 8); // kept for the dialogs
        click(rowButton(page, 8, 1));
        click(rowButton(page, 9, 1));
        const int since = relay->mark();
        click("@userSlist:delSet");
        answer(kDeleteQuestions, 2);
        QTRY_VERIFY(!isLoading());
        const QList<JsonDocument> sent = relay->sent("delAppUserList", since);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].countOf("data"), 2);
        QCOMPARE(sent[0].getInt64("data[0].id"), first);
        QCOMPARE(sent[0].getInt64("data[1].id"), second);
        QTRY_COMPARE(page.paging().figures().count, 27);
    }

    // ---- the filter layer -----------------------------------------------------------------------

    void theFilterLayerChecksInOrder_data()
    {
        QTest::addColumn<QString>("timeType");
        QTest::addColumn<QString>("tallyType");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("account of 17 bytes") << "不限"
                                             << "不限"
                                             << "user"
                                             << "abcdefghijklmnopq"
                                             << "请输入小于16位的用户账号.";
        QTest::newRow("范围 without the second time") << "范围"
                                                      << "不限"
                                                      << "expireTime"
                                                      << "2026-01-01 00:00:00"
                                                      << "请输入用户过期时间范围.";
        QTest::newRow("小于 without a time") << "小于"
                                             << "不限"
                                             << "user"
                                             << ""
                                             << "请输入用户过期时间.";
        QTest::newRow("points type without points") << "不限"
                                                    << "大于"
                                                    << "tally"
                                                    << ""
                                                    << "请输入用户点数.";
        QTest::newRow("points past the range")
            << "不限"
            << "小于"
            << "tally"
            << "100000000"
            << "请输入范围值在-99999999.99 - 99999999.99之间的用户点数.";
        QTest::newRow("device of 51 bytes")
            << "不限"
            << "不限"
            << "mac" << QString(51, 'm') << "请输入长度小于50的设备数据.";
        QTest::newRow("open count 51") << "不限"
                                       << "不限"
                                       << "open"
                                       << "51"
                                       << "请输入范围值在0 - 50之间的多开数量";
    }

    // A refused filter leaves the layer open and the list as it was. The count of list requests
    // since the submit must be 0, so nothing half checked reaches the service.
    void theFilterLayerChecksInOrder()
    {
        QFETCH(QString, timeType);
        QFETCH(QString, tallyType);
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        openUsers();
        click("@userSlist:screen");
        QVERIFY(userFilterLayer().form().isOpen());
        choose(elementByName("@userSlistScreen:timeType"), timeType);
        choose(elementByName("@userSlistScreen:tallyType"), tallyType);
        setField("@userSlistScreen:" + field, text);
        const int since = relay->mark();
        click("@userSlistScreen:oper");
        QCOMPARE(toastText(), message);
        QVERIFY(userFilterLayer().form().isOpen());
        QCOMPARE(relay->sent("getAppUserList", since).size(), 0);
    }

    // The field for the end of the range exists from the start and is only hidden, so the test
    // keeps one pointer and watches it change with the chooser: hidden, shown for 范围, hidden again
    // for 大于.
    void theSecondTimeShowsOnlyForARange()
    {
        openUsers();
        click("@userSlist:screen");
        QWidget *second = elementByName("@userSlistScreen:expireTimes");
        QVERIFY(!second->isVisible());
        choose(elementByName("@userSlistScreen:timeType"), "范围");
        QTRY_VERIFY(second->isVisible());
        QTRY_VERIFY(
            comboItems(elementByName("@userSlistScreen:software")).contains("云端记账助手"));
        screenshot("filter_range");
        choose(elementByName("@userSlistScreen:timeType"), "大于");
        QTRY_VERIFY(!second->isVisible());
    }

    // Runs the same steps on both lists. They differ only in the menu caption, the table name and
    // the names of the chooser and time field, from which the element names are put together.
    void aStoredRangeShowsItsEndAgain_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("typeName");
        QTest::addColumn<QString>("momentName");
        QTest::newRow("users") << "用户列表"
                               << "userSlist"
                               << "timeType"
                               << "expireTime";
        QTest::newRow("codes") << "单码列表"
                               << "cdkeySlist"
                               << "lifeType"
                               << "lifeTime";
    }

    // A stored "范围" filter reopens with both of its times shown.
    void aStoredRangeShowsItsEndAgain()
    {
        QFETCH(QString, menu);
        QFETCH(QString, table);
        QFETCH(QString, typeName);
        QFETCH(QString, momentName);
        ListPage &page = table == "userSlist" ? userListPage() : codeListPage();
        openPage(menu, page);
        // For the codes this gives @cdkeySlistScreen: as the start of each name. With lifeTime and
        // a trailing s, the end of the range is then @cdkeySlistScreen:lifeTimes.
        const QString layer = "@" + table + "Screen:";
        click("@" + table + ":screen");
        choose(elementByName(layer + typeName), "范围");
        setField(layer + momentName, "2000-01-01 00:00:00");
        setField(layer + momentName + "s", "2099-01-01 00:00:00");
        click(layer + "oper");
        QTRY_VERIFY(!isLoading());
        QVERIFY(page.isFiltered());

        click("@" + table + ":screen");
        QCOMPARE(qobject_cast<ComboBoxElement *>(elementByName(layer + typeName))->currentText(),
                 QStringLiteral("范围"));
        // The end field is hidden unless 范围 is chosen. When the stored filter is put back, the
        // chooser and the field have to be brought into line without a user touching the chooser.
        QTRY_VERIFY(elementByName(layer + momentName + "s")->isVisible());
        QCOMPARE(fieldText(layer + momentName + "s"), QStringLiteral("2099-01-01 00:00:00"));
        screenshot("range_restored_" + table);
        // Clears the stored filter again, so it does not narrow the list for the tests that
        // follow.
        click(layer + "cancel");
        QTRY_VERIFY(!isLoading());
    }

    // Follows one filter through its life: stored, used by the search button, shown again on
    // reopening, kept by out and dropped by cancel. At each step the request shows which set of
    // inputs was in force, since the filter body has more keys than the quick one.
    void aStoredFilterHoldsAcrossPagingAndSearchUntilCancelled()
    {
        openUsers();
        ListPage &page = userListPage();
        click("@userSlist:screen");
        QTRY_VERIFY(
            comboItems(elementByName("@userSlistScreen:software")).contains("云端记账助手"));
        choose(elementByName("@userSlistScreen:software"), "云端记账助手");
        // The groups belong to the chosen software and are fetched after it is picked. 普通 can be
        // chosen only once this list has arrived.
        QTRY_COMPARE(comboItems(elementByName("@userSlistScreen:group")),
                     QStringLiteral("不限|普通|VIP会员|企业版"));
        choose(elementByName("@userSlistScreen:group"), "普通");
        choose(elementByName("@userSlistScreen:state"), "正常");
        setField("@userSlistScreen:open", "3");
        int since = relay->mark();
        click("@userSlistScreen:oper");
        QVERIFY(!userFilterLayer().form().isOpen());
        QTRY_VERIFY(!isLoading());
        QList<JsonDocument> sent = relay->sent("getAppUserList", since);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(keyOrder(sent[0]),
                 QStringLiteral("user token appid groupid state userName timeType expireTime "
                                "expireTimes tallyType tally mac email phone qq open remarks "
                                "curr limit"));
        QCOMPARE(sent[0].getInt("appid"), 1);
        // Choosers send the id of the entry and not its place: 普通 is group 0 and 正常 is state 0,
        // while no choice is -1 in the quick body. Open and points go as strings here, although
        // the edit form sends them as numbers, because a filter field may be left empty.
        QCOMPARE(sent[0].getInt("groupid"), 0);
        QCOMPARE(sent[0].getInt("state"), 0);
        QCOMPARE(sent[0].kindOf("open"), int(JsonDocument::String));
        QCOMPARE(sent[0].kindOf("tally"), int(JsonDocument::String));
        // The upper bound shows that the filter narrowed the list at all; the loop then checks
        // that the rows shown belong to the chosen software and group.
        const int filtered = page.paging().figures().count;
        QVERIFY(filtered > 0 && filtered < 30);
        for (int row = 0; row < listOf(page)->rowCount(); ++row) {
            QCOMPARE(page.cell(row, "appName"), QStringLiteral("云端记账助手"));
            QCOMPARE(page.cell(row, "groupName"), QStringLiteral("普通"));
        }
        screenshot("list_filtered");

        // The quick controls are not used while the filter is stored.
        choose(page.named("software"), "极速文件传输");
        type("@userSlist:userName", "zzz");
        since = relay->mark();
        click("@userSlist:search");
        QTRY_VERIFY(!isLoading());
        sent = relay->sent("getAppUserList", since);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].getInt("appid"), 1);
        QCOMPARE(sent[0].getText("userName"), QString());
        QCOMPARE(page.paging().figures().count, filtered);

        // Reopened, the layer shows every entry, the choosers once their lists have arrived.
        click("@userSlist:screen");
        // The software list is fetched again when the layer opens, and the group list depends on
        // the software. Both stored choices can be set only when their lists are there, hence the
        // waits; the fixed state chooser is read at once.
        QTRY_COMPARE(qobject_cast<ComboBoxElement *>(elementByName("@userSlistScreen:software"))
                         ->currentText(),
                     QStringLiteral("云端记账助手"));
        QTRY_COMPARE(
            qobject_cast<ComboBoxElement *>(elementByName("@userSlistScreen:group"))->currentText(),
            QStringLiteral("普通"));
        QCOMPARE(
            qobject_cast<ComboBoxElement *>(elementByName("@userSlistScreen:state"))->currentText(),
            QStringLiteral("正常"));
        QCOMPARE(fieldText("@userSlistScreen:open"), QStringLiteral("3"));
        screenshot("filter_restored");
        // "out" only closes: the filter stays.
        since = relay->mark();
        click("@userSlistScreen:out");
        QVERIFY(!userFilterLayer().form().isOpen());
        QCOMPARE(relay->sent("getAppUserList", since).size(), 0);
        QVERIFY(page.isFiltered());

        // "cancel" clears it and fetches page 1 with the quick controls again.
        click("@userSlist:screen");
        since = relay->mark();
        click("@userSlistScreen:cancel");
        QVERIFY(!userFilterLayer().form().isOpen());
        QTRY_VERIFY(!isLoading());
        sent = relay->sent("getAppUserList", since);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(keyOrder(sent[0]),
                 QStringLiteral("user token appid groupid state userName curr limit"));
        // The software chosen in the quick controls during the filter now counts, so app 2 is
        // sent. The shorter key order shows that no filter key is left over.
        QCOMPARE(sent[0].getInt("appid"), 2);
        QVERIFY(!page.isFiltered());
    }

    // ---- dialogs --------------------------------------------------------------------------------

    void thePasswordDialogSendsItsType_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("type");
        QTest::newRow("login password") << "密码修改"
                                        << "修改密码" << 0;
        QTest::newRow("security password") << "安全密码修改"
                                           << "修改安全密码" << 1;
    }

    // Tries 5 and 17 characters, one outside each end of 6 to 16, and then saves with 16. The new
    // password stays with wangyan31, which later tests do not depend on.
    void thePasswordDialogSendsItsType()
    {
        QFETCH(QString, item);
        QFETCH(QString, title);
        QFETCH(int, type);
        openUsers();
        openUserItem("wangyan31", item);
        QVERIFY(userPasswordDialog().isOpen());
        QCOMPARE(elementText(elementByName("@userSlistPwd:title")), title);
        screenshot(QStringLiteral("password_%1").arg(type));
        for (const QString &refused : {QStringLiteral("12345"), QString(17, 'p')}) {
            // Both refusals have the same text. Without removing the first toast, the second check
            // would pass on the old one.
            dropToast();
            setField("@userSlistPwd:pwd", refused);
            click("@userSlistPwd:oper");
            QCOMPARE(toastText(), QStringLiteral("请输入6-16位的用户密码."));
        }
        setField("@userSlistPwd:pwd", QString(16, 'p'));
        const int since = relay->mark();
        click("@userSlistPwd:oper");
        QTRY_VERIFY(!userPasswordDialog().isOpen());
        QTRY_VERIFY(!isLoading());
        QCOMPARE(toastText(), QStringLiteral("修改成功."));
        const QList<JsonDocument> sent = relay->sent("setAppUserPwd", since);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(keyOrder(sent[0], "data"), QStringLiteral("appid userid type pwd"));
        QCOMPARE(sent[0].getInt("data.type"), type);
        QCOMPARE(sent[0].getText("data.pwd"), QString(16, 'p'));
    }

    // Takes 200 two-byte characters, exactly 400 bytes, and refuses one letter more. Reading the
    // text back after reopening shows that the service stored it whole.
    void theDataDialogKeepsFourHundredBytes()
    {
        openUsers();
        openUserItem("wangyan31", "用户数据");
        QVERIFY(holderDataDialog(Holder::User).isOpen());
        QTRY_VERIFY(!isLoading());
        QTRY_COMPARE(fieldText("@userSlistData:data"), QStringLiteral("上次同步:成功"));
        screenshot("data_dialog");
        setField("@userSlistData:data", QStringLiteral("数据").repeated(100) + "x");
        click("@userSlistData:oper");
        QCOMPARE(toastText(), QStringLiteral("请输入长度小于400的用户数据."));
        setField("@userSlistData:data", QStringLiteral("数据").repeated(100));
        // Two quick saves send one request: the second finds the loading layer.
        const int since = relay->mark();
        click("@userSlistData:oper");
        click("@userSlistData:oper");
        QTRY_VERIFY(!holderDataDialog(Holder::User).isOpen());
        QTRY_VERIFY(!isLoading());
        // Both saves were pressed before this point and the dialog has closed since, so a second
        // request would be counted here.
        const QList<JsonDocument> sent = relay->sent("setAppUserData", since);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(keyOrder(sent[0], "data"), QStringLiteral("appid userid data"));
        // The stored text comes back.
        openUserItem("wangyan31", "用户数据");
        QTRY_COMPARE(fieldText("@userSlistData:data"), QStringLiteral("数据").repeated(100));
    }

    // A device may have at most 50 bytes and may also be empty, which clears it. The empty value
    // has to be sent as an empty string and not left out.
    void theDeviceDialogTakesFiftyBytesOrNothing()
    {
        openUsers();
        openUserItem("wangyan31", "绑定设备");
        QTRY_VERIFY(!isLoading());
        QTRY_COMPARE(fieldText("@userSlistMac:mac"), QStringLiteral("0C-3C-3A-11-D0-5E"));
        screenshot("device_dialog");
        setField("@userSlistMac:mac", QString(51, 'd'));
        click("@userSlistMac:oper");
        QCOMPARE(toastText(), QStringLiteral("请输入长度小于50的设备数据."));
        for (const QString &device : {QString(50, 'd'), QString()}) {
            // In the first round the dialog is still open, because the value of 51 bytes was
            // refused. The save of 50 bytes closes it, so the second round has to open it again
            // and wait for the stored device.
            if (!holderDeviceDialog(Holder::User).isOpen()) {
                openUserItem("wangyan31", "绑定设备");
                QTRY_VERIFY(!isLoading());
            }
            setField("@userSlistMac:mac", device);
            const int since = relay->mark();
            click("@userSlistMac:oper");
            QTRY_VERIFY(!holderDeviceDialog(Holder::User).isOpen());
            QTRY_VERIFY(!isLoading());
            const QList<JsonDocument> sent = relay->sent("setAppUserMac", since);
            QCOMPARE(sent.size(), 1);
            QCOMPARE(sent[0].getText("data.mac"), device);
        }
    }

    // Uses wumin25, whose demo data has a place, an address and log entries to show. The account
    // is searched first, since the popup can be opened only on a loaded row.
    void theDetailsAndTheLogShowTheUser()
    {
        QVERIFY(findUser("wumin25") >= 0);
        openUserItem("wumin25", "用户详情");
        QTRY_VERIFY(!isLoading());
        QTRY_COMPARE(fieldText("@userSlistInfo:createdSite"), QStringLiteral("武汉市"));
        QCOMPARE(fieldText("@userSlistInfo:loginIp"), QStringLiteral("58.185.211.147"));
        QVERIFY(elementByName<QLineEdit>("@userSlistInfo:loginIp")->isReadOnly());
        screenshot("details_dialog");
        click("@userSlistInfo:cancel");

        int since = relay->mark();
        openUserItem("wumin25", "用户日志");
        // The log is a list page of its own inside a dialog, so the same row helpers work on it.
        // Type 0 brings all 3 entries; 登录 is sent as type 1 and leaves 2.
        ListPage &log = holderLogDialog(Holder::User);
        QVERIFY(log.isOpen());
        QTRY_VERIFY(!isLoading());
        QTRY_COMPARE(listOf(log)->rowCount(), 3);
        QCOMPARE(elementText(log.named("title")), QStringLiteral("用户操作日志 - wumin25"));
        QList<JsonDocument> sent = relay->sent("getAppUserLogs", since);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(keyOrder(sent[0]), QStringLiteral("user token userid appid type curr limit"));
        QCOMPARE(sent[0].getInt("type"), 0);
        screenshot("log_dialog");
        choose(log.named("type"), "登录");
        since = relay->mark();
        click("@userSlistLog:search");
        QTRY_VERIFY(!isLoading());
        sent = relay->sent("getAppUserLogs", since);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].getInt("type"), 1);
        QTRY_COMPARE(listOf(log)->rowCount(), 2);
        click("@userSlistLog:out");
        QVERIFY(!log.isOpen());
    }

    // Closes the dialog in the time between its request and the reply. The loading check right
    // after opening makes sure that the request is really still open; otherwise the test would
    // show nothing.
    void closingADialogBeforeItsReplyOnlyLiftsTheLoadingLayer()
    {
        openUsers();
        openUserItem("wangyan31", "绑定设备");
        QVERIFY(isLoading());
        // Until the stored device has arrived there is nothing to save over it.
        QVERIFY(!button("@userSlistMac:oper")->isEnabled());
        holderDeviceDialog(Holder::User).close();
        QTRY_VERIFY(!isLoading());
        QCOMPARE(toastText(), QString());
    }

    // The same rule for a page: its reply comes after it was unloaded and may only end the
    // loading. An empty toast shows that the result was neither reported nor taken for an error.
    void leavingThePageDuringItsRequestOnlyLiftsTheLoadingLayer()
    {
        openUsers();
        click("@userSlist:search");
        QVERIFY(isLoading());
        userListPage().unload();
        QTRY_VERIFY(!isLoading());
        QCOMPARE(toastText(), QString());
    }

    // ---- the service's scope --------------------------------------------------------------------

    void theServiceRefusesAnotherAgentsUser()
    {
        servicetest::ServiceClient agent(service);
        QVERIFY(agent.logIn(service.demoUser(), service.demoPassword()));
        // User 1 (chenqiang82, app 4) belongs to agentb01.
        const servicetest::Reply info =
            agent.callWithSession("getAppUserInfo", {{"appId", 4}, {"userId", 1}, {"type", 0}});
        QCOMPARE(info.status(), 1014);
        const servicetest::Reply change = agent.callWithSession(
            "setAppUserMac", {{"data", QJsonObject{{"appid", 4}, {"userid", 1}, {"mac", ""}}}});
        QCOMPARE(change.status(), 1014);
        // A bulk delete with one foreign user deletes none.
        const servicetest::Reply remove = agent.callWithSession(
            "delAppUserList",
            {{"data", QJsonArray{QJsonObject{{"id", 4}}, QJsonObject{{"id", 1}}}}});
        QCOMPARE(remove.status(), 1014);
        // User 4 is the agent's own and was in the refused bulk delete next to the foreign user 1.
        // Status 200 shows that it still exists, so the delete works for the whole list or not at
        // all.
        const servicetest::Reply still =
            agent.callWithSession("getAppUserInfo", {{"appId", 1}, {"userId", 4}, {"type", 3}});
        QCOMPARE(still.status(), 200);
    }

    // ---- single codes ---------------------------------------------------------------------------

    void codeListOpensWithTheQuickBody()
    {
        const int since = relay->mark();
        openPage(QStringLiteral("单码列表"), codeListPage());
        ListPage &page = codeListPage();
        QCOMPARE(page.paging().figures().count, 12);
        QCOMPARE(listOf(page)->rowCount(), 10);
        const QList<JsonDocument> sent = relay->sent("getAppCdkeyList", since);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(keyOrder(sent[0]),
                 QStringLiteral("user token appid cdkey groupid cardsid state curr limit"));
        QCOMPARE(sent[0].getInt("cardsid"), -1);
        QCOMPARE(rowWith(page, "cdkey", "BM765B72744E0282E2"), -1); // another agent's
        QTRY_VERIFY(comboItems(page.named("software")).contains("极速文件传输"));
        screenshot("codes");
    }

    // The code popup follows the same switches as the user popup but has no password entries. With
    // the user powers off, details and log remain here too.
    void theCodePopupOffersWhatThePowersGrant_data()
    {
        QTest::addColumn<QString>("powers");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("all") << kAllPowers
                             << QStringList{"单码数据", "绑定设备", "单码详情", "单码日志",
                                            "删除单码"};
        QTest::newRow("none") << kNoUserPowers << QStringList{"单码详情", "单码日志"};
    }

    void theCodePopupOffersWhatThePowersGrant()
    {
        QFETCH(QString, powers);
        QFETCH(QStringList, items);
        openPage(QStringLiteral("单码列表"), codeListPage());
        usePowers(powers);
        openMore(codeListPage(), "cdkey", "DM3456CF8AC44D8222");
        QCOMPARE(popupCaptions(), items);
        screenshot(QStringLiteral("code_popup_%1").arg(items.size()));
    }

    // Takes one code through opening, two refusals and a save in the same form. The refused values
    // are one character too long: 10000 for the open count, and -12345678 with its sign for the
    // points. -1234567 has 8 characters and passes.
    void theCodeEditFormChecksAndSaves()
    {
        openPage(QStringLiteral("单码列表"), codeListPage());
        ListPage &page = codeListPage();
        const int row = rowWith(page, "cdkey", "DM3456CF8AC44D8222");
        QVERIFY(row >= 0);
        int since = relay->mark();
        click(rowButton(page, row, 101));
        QVERIFY(codeEditForm().isOpen());
        QTRY_VERIFY(!isLoading());
        QTRY_VERIFY(!fieldText("@cdkeySlistForm:expireTime").isEmpty());
        QCOMPARE(elementText(elementByName("@cdkeySlistForm:title")),
                 QStringLiteral("编辑单码 - DM3456CF8AC44D8222"));
        // Codes number their states differently from users: 1 is normal and 2 is locked, where the
        // user form has 0 and 1. The two forms must not share these ids.
        auto *normal =
            qobject_cast<QAbstractButton *>(childById(elementByName("@cdkeySlistForm:state"), 1));
        QVERIFY(normal && normal->isChecked());
        const QList<JsonDocument> info = relay->sent("getAppCdkeyInfo", since);
        QCOMPARE(info.size(), 1);
        QCOMPARE(keyOrder(info[0]), QStringLiteral("user token appId cdkeyId type"));
        screenshot("code_edit_form");

        setField("@cdkeySlistForm:open", "10000");
        click("@cdkeySlistForm:oper");
        QCOMPARE(toastText(), QStringLiteral("请输入1-4位的多开数量."));
        // The open count is made valid before the points are spoilt, so that the next message can
        // come only from the points.
        setField("@cdkeySlistForm:open", "2");
        setField("@cdkeySlistForm:tally", "-12345678");
        click("@cdkeySlistForm:oper");
        QCOMPARE(toastText(), QStringLiteral("请输入1-8位的用户点数."));
        setField("@cdkeySlistForm:tally", "-1234567");
        click(childById(elementByName("@cdkeySlistForm:state"), 2)); // 锁定
        since = relay->mark();
        click("@cdkeySlistForm:oper");
        QTRY_VERIFY(!codeEditForm().isOpen());
        QTRY_VERIFY(!isLoading());
        const QList<JsonDocument> saved = relay->sent("setAppCdkeyInfo", since);
        QCOMPARE(saved.size(), 1);
        QCOMPARE(keyOrder(saved[0], "data"),
                 QStringLiteral("appid cdkeyid state tally open expireTime remarks"));
        QCOMPARE(saved[0].getInt("data.state"), 2);
        QCOMPARE(saved[0].getDouble("data.tally"), -1234567.0);
        // The list is loaded again after the save. The row is looked up by its code before its
        // state is read, and not by the old index.
        QTRY_VERIFY(rowWith(page, "cdkey", "DM3456CF8AC44D8222") >= 0);
        QCOMPARE(page.cell(rowWith(page, "cdkey", "DM3456CF8AC44D8222"), "state"),
                 QStringLiteral("锁定"));
    }

    // Covers the code's length limit and both ways in which a time can be missing: 小于 without its
    // time, and 范围 with a start but no end. The two have different messages.
    void theCodeFilterChecksItsTimesAndCode_data()
    {
        QTest::addColumn<QString>("lifeType");
        QTest::addColumn<QString>("lifeTime");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("code of 37 bytes") << "不限"
                                          << "" << QString(37, 'C') << "请输入小于36位的用户单码.";
        QTest::newRow("小于 without the start") << "小于"
                                                << ""
                                                << ""
                                                << "请输入用户使用时间.";
        QTest::newRow("范围 without the end") << "范围"
                                              << "2026-01-01 00:00:00"
                                              << ""
                                              << "请输入用户使用时间范围.";
    }

    // The time type is chosen before the time is written, as a user would do it. Each row sets all
    // three inputs, so no value from an earlier row takes part in the check.
    void theCodeFilterChecksItsTimesAndCode()
    {
        QFETCH(QString, lifeType);
        QFETCH(QString, lifeTime);
        QFETCH(QString, code);
        QFETCH(QString, message);
        openPage(QStringLiteral("单码列表"), codeListPage());
        click("@cdkeySlist:screen");
        QVERIFY(codeFilterLayer().form().isOpen());
        choose(elementByName("@cdkeySlistScreen:lifeType"), lifeType);
        setField("@cdkeySlistScreen:lifeTime", lifeTime);
        setField("@cdkeySlistScreen:cdkey", code);
        const int since = relay->mark();
        click("@cdkeySlistScreen:oper");
        QCOMPARE(toastText(), message);
        QCOMPARE(relay->sent("getAppCdkeyList", since).size(), 0);
    }

    // 大于 needs only a start, so the filter is accepted without an end. The body still has the key
    // lifeTimes, as all filter keys are always part of it.
    void aCodeFilterWithOnlyAStartIsStored()
    {
        openPage(QStringLiteral("单码列表"), codeListPage());
        ListPage &page = codeListPage();
        click("@cdkeySlist:screen");
        QTRY_VERIFY(
            comboItems(elementByName("@cdkeySlistScreen:software")).contains("云端记账助手"));
        choose(elementByName("@cdkeySlistScreen:software"), "云端记账助手");
        QTRY_COMPARE(comboItems(elementByName("@cdkeySlistScreen:cards")),
                     QStringLiteral("不限|天卡|周卡|月卡|季卡|年卡|VIP月卡"));
        choose(elementByName("@cdkeySlistScreen:cards"), "月卡");
        // 范围 is chosen first and then given up for 大于, so that the end field is seen to appear and
        // to go before the filter is stored.
        choose(elementByName("@cdkeySlistScreen:lifeType"), "范围");
        QTRY_VERIFY(elementByName("@cdkeySlistScreen:lifeTimes")->isVisible());
        screenshot("code_filter_range");
        choose(elementByName("@cdkeySlistScreen:lifeType"), "大于");
        QTRY_VERIFY(!elementByName("@cdkeySlistScreen:lifeTimes")->isVisible());
        setField("@cdkeySlistScreen:lifeTime", "2000-01-01 00:00:00");
        const int since = relay->mark();
        click("@cdkeySlistScreen:oper");
        QTRY_VERIFY(!isLoading());
        QVERIFY(!codeFilterLayer().form().isOpen());
        const QList<JsonDocument> sent = relay->sent("getAppCdkeyList", since);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(keyOrder(sent[0]),
                 QStringLiteral("user token appid groupid cardsid state cdkey lifeType lifeTime "
                                "lifeTimes timeType expireTime expireTimes tallyType tally mac "
                                "open remarks curr limit"));
        QCOMPARE(sent[0].getInt("cardsid"), 3);
        QCOMPARE(sent[0].getInt("lifeType"), 2);
        // Used codes of 云端记账助手's 月卡 only (never-used codes have no use time).
        QTRY_VERIFY(listOf(page)->rowCount() > 0);
        // Checks each row on the page for both conditions: the card type and a use time that is
        // not empty. The wait before it matters, since the loop would pass on an empty list.
        for (int row = 0; row < listOf(page)->rowCount(); ++row) {
            QCOMPARE(page.cell(row, "cardsName"), QStringLiteral("月卡"));
            QVERIFY(!page.cell(row, "lifeTime").isEmpty());
        }
        click("@cdkeySlist:screen");
        QTRY_COMPARE(qobject_cast<ComboBoxElement *>(elementByName("@cdkeySlistScreen:cards"))
                         ->currentText(),
                     QStringLiteral("月卡"));
        QCOMPARE(fieldText("@cdkeySlistScreen:lifeTime"), QStringLiteral("2000-01-01 00:00:00"));
    }

    // Codes use the same element names for their dialogs as users, so the names do not tell which
    // holder is open. What differs is the action, the id key cdkeyid and the device limit: 33
    // bytes are refused and 32 accepted, where users have 50.
    void theCodeDialogsUseTheirOwnActions()
    {
        openPage(QStringLiteral("单码列表"), codeListPage());
        ListPage &page = codeListPage();
        openMore(page, "cdkey", "DM5C51C845CCBCBABD");
        click(popupItem("绑定设备"));
        QTRY_VERIFY(!isLoading());
        QTRY_COMPARE(fieldText("@userSlistMac:mac"), QStringLiteral("D7-4A-7C-8B-77-7F"));
        setField("@userSlistMac:mac", QString(33, 'd'));
        click("@userSlistMac:oper");
        QCOMPARE(toastText(), QStringLiteral("请输入长度小于32的设备数据."));
        setField("@userSlistMac:mac", QString(32, 'd'));
        int since = relay->mark();
        click("@userSlistMac:oper");
        QTRY_VERIFY(!holderDeviceDialog(Holder::Code).isOpen());
        QTRY_VERIFY(!isLoading());
        QList<JsonDocument> sent = relay->sent("setAppCdkeyMac", since);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(keyOrder(sent[0], "data"), QStringLiteral("appid cdkeyid mac"));

        openMore(page, "cdkey", "DM5C51C845CCBCBABD");
        click(popupItem("单码详情"));
        QTRY_VERIFY(!isLoading());
        QCOMPARE(elementText(elementByName("@userSlistInfo:title")), QStringLiteral("单码详情"));
        QTRY_COMPARE(fieldText("@userSlistInfo:createdSite"), QStringLiteral("南京市"));
        screenshot("code_details");
        click("@userSlistInfo:cancel");

        openMore(page, "cdkey", "DM5C51C845CCBCBABD");
        // The mark comes after the popup is open and before the entry is pressed, so it counts
        // only the log request. Its keys begin with cdkeyid, where the user log has userid.
        since = relay->mark();
        click(popupItem("单码日志"));
        QTRY_VERIFY(!isLoading());
        sent = relay->sent("getAppCdkeyLogs", since);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(keyOrder(sent[0]), QStringLiteral("user token cdkeyid appid type curr limit"));
        QCOMPARE(elementText(elementByName("@userSlistLog:title")),
                 QStringLiteral("用户操作日志 - DM5C51C845CCBCBABD"));
    }

    // As with users, the popup entry removes only its own row. 12 codes less one gives 11. That is
    // the total of the whole list, so the filter stored by an earlier test must no longer apply
    // when the page is opened from the menu.
    void deleteCodeRemovesExactlyTheAnchorsRow()
    {
        openPage(QStringLiteral("单码列表"), codeListPage());
        ListPage &page = codeListPage();
        const qint64 id =
            page.cell(rowWith(page, "cdkey", "DM161A5F6FE18E2C2F"), "id").toLongLong();
        openMore(page, "cdkey", "DM161A5F6FE18E2C2F");
        click(popupItem("删除单码"));
        const int since = relay->mark();
        answer(kDeleteQuestions, 2);
        QTRY_VERIFY(!isLoading());
        const QList<JsonDocument> sent = relay->sent("delAppCdkeyList", since);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].countOf("data"), 1);
        QCOMPARE(sent[0].getInt64("data[0].id"), id);
        QTRY_COMPARE(page.paging().figures().count, 11);
    }

    // ---- online sessions ------------------------------------------------------------------------

    void onlineListKeepsTokensOutOfSight()
    {
        const int since = relay->mark();
        openPage(QStringLiteral("在线列表"), onlineListPage());
        ListPage &page = onlineListPage();
        QCOMPARE(page.paging().figures().count, 7);
        const QList<JsonDocument> sent = relay->sent("getAppOnlineList", since);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(keyOrder(sent[0]), QStringLiteral("user token appid type userName curr limit"));
        QCOMPARE(sent[0].getInt("type"), 0);
        const QString token = page.cell(0, "token");
        // The length is checked first. An empty token would be contained in any text and the
        // search below would mean nothing.
        QCOMPARE(token.size(), 32);
        for (QLabel *label : page.list()->findChildren<QLabel *>())
            QVERIFY(!label->text().contains(token));
        for (QAbstractButton *button : page.list()->findChildren<QAbstractButton *>())
            QVERIFY(!button->text().contains(token));
        QCOMPARE(rowButton(page, 0, 102)->text(), QStringLiteral("下线"));
        QVERIFY(!rowButton(page, 0, 101)->isVisible());
        screenshot("online");
    }

    // The chooser entry 单码用户 goes out as type 2. It leaves 2 of the 7 sessions, and 注册用户, which is
    // type 1, has the other 5.
    void onlineTypeIsSentAsItsId()
    {
        openPage(QStringLiteral("在线列表"), onlineListPage());
        ListPage &page = onlineListPage();
        choose(page.named("type"), "单码用户");
        const int since = relay->mark();
        click("@onlineSlist:search");
        QTRY_VERIFY(!isLoading());
        const QList<JsonDocument> sent = relay->sent("getAppOnlineList", since);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].getInt("type"), 2);
        QTRY_COMPARE(page.paging().figures().count, 2);
        for (int row = 0; row < listOf(page)->rowCount(); ++row)
            QCOMPARE(page.cell(row, "type"), QStringLiteral("单码用户"));
    }

    // Checks rows 0 and 2, with one left out between them, so the body must follow the check boxes
    // and not a run of rows. One question is asked here, not two as for deletes.
    void forcingOffAsksOnceAndSendsEachCheckedSession()
    {
        openPage(QStringLiteral("在线列表"), onlineListPage());
        ListPage &page = onlineListPage();
        choose(page.named("type"), "注册用户");
        click("@onlineSlist:search");
        QTRY_VERIFY(!isLoading());
        QTRY_COMPARE(page.paging().figures().count, 5);
        click(rowButton(page, 0, 1));
        click(rowButton(page, 2, 1));
        int since = relay->mark();
        click("@onlineSlist:delSet");
        // First the question is refused. The rows stay checked, so the second press below needs no
        // new selection.
        answer({QStringLiteral("确定将用户踢下线?")}, 0);
        QCOMPARE(relay->sent("delAppOnlineList", since).size(), 0);

        // User and token are read before the sessions end, because the reload replaces these rows.
        const QStringList users{page.cell(0, "user"), page.cell(2, "user")};
        const QStringList tokens{page.cell(0, "token"), page.cell(2, "token")};
        since = relay->mark();
        click("@onlineSlist:delSet");
        answer({QStringLiteral("确定将用户踢下线?")}, 1);
        QVERIFY(!confirmLayer()); // asked once
        QTRY_VERIFY(!isLoading());
        QTRY_COMPARE(toastText(), QStringLiteral("下线成功."));
        const QList<JsonDocument> sent = relay->sent("delAppOnlineList", since);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].countOf("data"), 2);
        for (int i = 0; i < 2; ++i) {
            // Gives data[0]. and data[1]. as the start of the paths, so each entry can be compared
            // with the row it came from.
            const QString at = QStringLiteral("data[%1].").arg(i);
            QCOMPARE(keyOrder(sent[0], QStringLiteral("data[%1]").arg(i)),
                     QStringLiteral("id appId user token"));
            QCOMPARE(sent[0].getText(at + "user"), users[i]);
            QCOMPARE(sent[0].getText(at + "token"), tokens[i]);
            QCOMPARE(sent[0].kindOf(at + "appId"), int(JsonDocument::Integer));
        }
        // Page 1 again with the filter values as they stand.
        const QList<JsonDocument> reload = relay->sent("getAppOnlineList", since);
        QCOMPARE(reload.size(), 1);
        QCOMPARE(reload[0].getInt("curr"), 1);
        QCOMPARE(reload[0].getInt("type"), 1);
        // 5 registered users less the 2 forced off leaves 3, counted with the type filter still at
        // 1.
        QTRY_COMPARE(page.paging().figures().count, 3);
    }

    // The button in the row sends a list with one entry through the same action as the bulk
    // button. The page is opened anew without a type, so the total starts at 7 - 2 = 5 and ends at
    // 4.
    void theRowsOwnButtonForcesOffItsSession()
    {
        openPage(QStringLiteral("在线列表"), onlineListPage());
        ListPage &page = onlineListPage();
        const QString user = page.cell(1, "user");
        const int since = relay->mark();
        click(rowButton(page, 1, 102));
        answer({QStringLiteral("确定将用户踢下线?")}, 1);
        QTRY_VERIFY(!isLoading());
        const QList<JsonDocument> sent = relay->sent("delAppOnlineList", since);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].countOf("data"), 1);
        QCOMPARE(sent[0].getText("data[0].user"), user);
        QTRY_COMPARE(page.paging().figures().count, 4);
    }

    // Speaks to the service directly, since the client's list has no foreign session to press. A
    // matching id and user are not enough to end a session of another agent; the answer is 1014.
    void theServiceEndsOnlyMatchingSessions()
    {
        servicetest::ServiceClient agent(service);
        QVERIFY(agent.logIn(service.demoUser(), service.demoPassword()));
        // Another agent's session (guohui60 of agentb01) and a wrong token are refused.
        const servicetest::Reply foreign = agent.callWithSession(
            "delAppOnlineList",
            {{"data", QJsonArray{QJsonObject{{"id", 9},
                                             {"appId", 4},
                                             {"user", "guohui60"},
                                             {"token", "3eb49abc4b6bcccf259088aa7199b663"}}}}});
        QCOMPARE(foreign.status(), 1014);
    }

    void cleanupTestCase() { stopClient(); }
};

// Supplies main() with a QApplication, which has to exist before the client builds its first
// widget.
QTEST_MAIN(UsersE2eTest)
#include "users_e2e_test.moc"
