// The login page, the main menu, the back-office frame, the home dashboard and the renewal
// form against a running orvandel-service with its demo data.
#include "support/client_driver.h"

#include "pages/account/back_frame.h"
#include "pages/account/charge_log.h"
#include "pages/account/home_page.h"
#include "pages/account/login_page.h"
#include "pages/account/update_notice.h"
#include "platform/protection.h"
#include "service_harness.h"
#include "shell/layers.h"
#include "shell/routes.h"
#include "shell/settings.h"
#include "toolkit/element.h"
#include "toolkit/widgets.h"
#include "ui/list_page.h"
#include "ui/more_popup.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

using namespace driver;
using servicetest::kCaptcha;

class LoginE2E : public QObject
{
    Q_OBJECT

  private:
    servicetest::ServiceUnderTest service;
    QTemporaryDir dir;

    QString password() const { return service.demoPassword(); }
    // Read from disk at each call, to see what the client has written so far. A missing file gives
    // an empty text.
    QByteArray configText() const
    {
        QFile file(dir.filePath(QStringLiteral("config.ini")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The menu of an agent with all powers, top to bottom, group headings included. Other menus
    // are derived from it by removing entries.
    static QStringList fullMenu()
    {
        return QStringList{"主页",         "个人中心", "我的信息",     "交易记录",     "购卡记录",
                           "项目管理",     "软件列表", "留言列表",     "代理管理",     "代理商列表",
                           "代理商充值卡", "用户管理", "用户列表",     "单码列表",     "在线列表",
                           "卡密管理",     "卡密列表", "卡密使用记录", "卡密批量操作", "商城管理",
                           "分类列表",     "订单列表", "支付管理",     "收款配置",     "转账记录"};
    }
    // The picture element is there from the start but has no image until the service's reply
    // arrives.
    bool captchaShown() const
    {
        auto *picture = qobject_cast<PictureElement *>(element(QStringLiteral("@login:img")));
        return picture && !picture->image().isNull();
    }
    // Fills the page and presses "登录"; waits for the frame with the home page.
    bool logIn(const QString &user, const QString &pwd);
    bool logOut();

  private slots:
    void initTestCase();
    void cleanupTestCase();
    void loginChecksSendNothing_data();
    void loginChecksSendNothing();
    void wrongCaptchaShowsErrorAndFetchesANewOne();
    void successOpensFrameOnHomeWithFigures();
    void mainMenuChecksVersionAndLogsOut();
    void secondClickWhileLoggingInSendsOneRequest();
    void menuFollowsPowers();
    void aMissingFrameLayoutSaysSoAndOpensNoPage();
    void expiredSessionReturnsToLoginWithMessage();
    void renewalTopsUpAndKeepsRefusals();
    void rememberedPasswordSurvivesRestartProtected();
    void legacyPlainPasswordIsReadAndRewrittenProtected();
    void uncheckingForgetsThePassword();
};

bool LoginE2E::logIn(const QString &user, const QString &pwd)
{
    if (!loginPage())
        return false;
    // A new captcha empties the code box when it arrives, so a code typed before it would be lost.
    if (!QTest::qWaitFor([this] { return captchaShown(); }, 10000))
        return false;
    type(QStringLiteral("@login:user"), user);
    type(QStringLiteral("@login:pwd"), pwd);
    type(QStringLiteral("@login:code"), kCaptcha);
    click(QStringLiteral("@login:login"));
    // The home page sends a request of its own on opening. Waiting for that too means that the
    // caller finds the figures in place and no request running.
    return QTest::qWaitFor([] { return homePage() != nullptr && !isLoading(); }, 10000);
}

bool LoginE2E::logOut()
{
    click(QStringLiteral("@main:mainSet"));
    // The entry is in the popup only while someone is logged in; otherwise this gives up and
    // returns false.
    QAbstractButton *item = popupItem(QStringLiteral("退出登录"));
    if (!item)
        return false;
    click(item);
    return QTest::qWaitFor([] { return loginPage() != nullptr; }, 5000);
}

void LoginE2E::initTestCase()
{
    QVERIFY(dir.isValid());
    QVERIFY2(service.start(), qPrintable(service.error()));
    configureClient(service, dir);
    QVERIFY(startClient(dir));
    QVERIFY(loginPage());
    // The image comes with a reply, so it is waited for, while the page itself is there as soon as
    // startClient returns.
    QTRY_VERIFY_WITH_TIMEOUT(captchaShown(), 10000);
    QCOMPARE(edit(QStringLiteral("@login:pwd"))->echoMode(), QLineEdit::Password);
    QTRY_COMPARE(QApplication::focusWidget(),
                 edit(QStringLiteral("@login:user"))); // nothing remembered yet
    screenshot(QStringLiteral("login"));
}

void LoginE2E::cleanupTestCase()
{
    stopClient();
}

// Each row breaks one rule and names the message for it. Lengths are counted in bytes with two for
// a Chinese character: eight of them are 16 and pass, nine are 18 and do not.
void LoginE2E::loginChecksSendNothing_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("pwd");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("message");
    const QString eight = QStringLiteral("代理商代理商代理"); // 16 bytes: accepted
    QTest::newRow("user empty") << ""
                                << "secret99"
                                << "K7MQ"
                                << "用户名不能为空.";
    // An ideographic space between two plain ones: the name counts as empty, not as three
    // characters too few.
    QTest::newRow("user spaces only") << QStringLiteral(" \u3000 ") << "secret99"
                                      << "K7MQ"
                                      << "用户名不能为空.";
    QTest::newRow("user five letters") << "abcde"
                                       << "secret99"
                                       << "K7MQ"
                                       << "请输入6-16位字符的用户名.";
    QTest::newRow("user nine Chinese") << QStringLiteral("代理商代理商代理商") << "secret99"
                                       << "K7MQ"
                                       << "请输入6-16位字符的用户名.";
    // The longest name allowed gets past the first check, so the message is about the next box,
    // the empty password.
    QTest::newRow("eight Chinese pass") << eight << ""
                                        << "K7MQ"
                                        << "密码不能为空.";
    // Five here and seventeen in the next row lie just outside the limits of 6 and 16.
    QTest::newRow("pwd five") << "demo01"
                              << "12345"
                              << "K7MQ"
                              << "请输入6-16位字符的密码.";
    QTest::newRow("pwd seventeen") << "demo01"
                                   << "12345678901234567"
                                   << "K7MQ"
                                   << "请输入6-16位字符的密码.";
    // The code must have four bytes; three and five are tried on either side.
    QTest::newRow("code three") << "demo01"
                                << "secret99"
                                << "K7M"
                                << "请输入正确的验证码.";
    QTest::newRow("code five") << "demo01"
                               << "secret99"
                               << "K7MQA"
                               << "请输入正确的验证码.";
    // Two full-width spaces would make four bytes as two Chinese characters do, yet they are
    // refused, so the length alone does not decide.
    QTest::newRow("code full-width spaces")
        << "demo01"
        << "secret99" << QStringLiteral("\u3000\u3000") << "请输入正确的验证码.";
}

void LoginE2E::loginChecksSendNothing()
{
    QFETCH(QString, user);
    QFETCH(QString, pwd);
    QFETCH(QString, code);
    QFETCH(QString, message);
    QVERIFY(loginPage());
    // Taken before the click and compared after the message, to show that the refusal came from
    // the page and not from the service.
    const int sent = signedRequests(service);
    type(QStringLiteral("@login:user"), user);
    type(QStringLiteral("@login:pwd"), pwd);
    type(QStringLiteral("@login:code"), code);
    click(QStringLiteral("@login:login"));
    QTRY_COMPARE(toastText(), message);
    QVERIFY(toastHasIcon());
    QVERIFY(!isLoading());
    QCOMPARE(signedRequests(service), sent);
    // A refused name must not be remembered. For an empty one the text searched for would be just
    // "devUser=", which says nothing about this attempt, so those rows are let through.
    QVERIFY(!configText().contains("devUser=" + user.toUtf8()) || user.isEmpty());
    // One picture is enough for all the rows.
    if (QByteArray(QTest::currentDataTag()) == "user five letters")
        screenshot(QStringLiteral("login_check_message"));
}

void LoginE2E::wrongCaptchaShowsErrorAndFetchesANewOne()
{
    // Two Chinese characters are four bytes: the check passes and the service refuses.
    const int sent = signedRequests(service);
    type(QStringLiteral("@login:user"), QStringLiteral("demo01"));
    type(QStringLiteral("@login:pwd"), password());
    type(QStringLiteral("@login:code"), QStringLiteral("验证"));
    click(QStringLiteral("@login:login"));
    QTRY_COMPARE_WITH_TIMEOUT(toastText(), QStringLiteral("验证码错误."), 10000);
    QVERIFY(toastHasIcon());
    QCOMPARE(signedRequests(service), sent + 1);
    // The keyboard is back in the code box, what was typed selected to be typed over.
    QCOMPARE(loginPage()->window()->focusWidget(), edit(QStringLiteral("@login:code")));
    if (!edit(QStringLiteral("@login:code"))->text().isEmpty())
        QCOMPARE(edit(QStringLiteral("@login:code"))->selectedText(), QStringLiteral("验证"));
    // A new captcha empties the code box when it arrives.
    QTRY_VERIFY_WITH_TIMEOUT(edit(QStringLiteral("@login:code"))->text().isEmpty(), 10000);
    QVERIFY(loginPage());
    QVERIFY(session().token.isEmpty());
}

void LoginE2E::successOpensFrameOnHomeWithFigures()
{
    QVERIFY(loginPage());
    QVERIFY(!button(QStringLiteral("@login:check"))->isChecked());
    click(QStringLiteral("@login:check")); // remember the password
    QVERIFY(configText().contains("devCheck=1"));
    QVERIFY(logIn(service.demoUser(), password()));
    QCOMPARE(session().user, service.demoUser());
    QVERIFY(!session().token.isEmpty());

    // The figures as the service reports them; the balance with two decimals.
    QTRY_COMPARE_WITH_TIMEOUT(elementText(element(QStringLiteral("@homeDev:balance"))),
                              QStringLiteral("1178.60"), 10000);
    // Compared with what the service answers a client of its own.
    servicetest::ServiceClient own(service);
    QVERIFY(own.logIn(service.demoUser(), password()));
    const QJsonObject figures =
        own.callWithSession(QStringLiteral("getHomeInfo"), {}).data().toObject();
    for (const char *key : {"app", "user", "online", "agent"})
        QCOMPARE(elementText(element(QStringLiteral("@homeDev:") + QLatin1String(key))),
                 QString::number(figures.value(QLatin1String(key)).toInt()));
    QCOMPARE(figures.value(QStringLiteral("balance")).toDouble(), 1178.6);

    QCOMPARE(menuCaptions(), fullMenu());
    QVERIFY(menuEntry(QStringLiteral("主页"))->isChecked());
    QVERIFY(!menuEntry(QStringLiteral("个人中心"))->isEnabled());

    // The remembered login holds the password only in protected form.
    const QByteArray ini = configText();
    QVERIFY(ini.contains("devUser=" + service.demoUser().toUtf8()));
    QVERIFY(ini.contains("devPwd=" + TextProtector::protectedPrefix().toLatin1()));
    QVERIFY(!ini.contains(password().toUtf8()));
    QCoreApplication::processEvents();
    screenshot(QStringLiteral("frame_home"));

    // "调用接口API" leads nowhere and shows nothing; the page stays.
    const QString before = toastText();
    click(QStringLiteral("@homeDev:api"));
    QVERIFY(homePage());
    QCOMPARE(toastText(), before);
}

void LoginE2E::mainMenuChecksVersionAndLogsOut()
{
    QVERIFY(homePage());
    click(QStringLiteral("@main:mainSet"));
    QCOMPARE(popupCaptions(), (QStringList{"检测版本", "关于我们", "退出登录"}));
    QWidget *div = element(QStringLiteral("@layerMore:div"));
    QVERIFY(div);
    QCOMPARE(div->height(), 30 * 3 + 8);
    // Right edge 5 px beyond the button's, 4 px below it.
    QWidget *anchor = element(QStringLiteral("@main:mainSet"));
    QWidget *host = element(QStringLiteral("@main:body"));
    const QRect anchorRect(host->mapFromGlobal(anchor->mapToGlobal(QPoint(0, 0))), anchor->size());
    const QRect menuRect(div->mapTo(host, QPoint(0, 0)), div->size());
    QCOMPARE(menuRect.right(), anchorRect.right() + 5);
    QCOMPARE(menuRect.top(), anchorRect.bottom() + 1 + 4);
    screenshot(QStringLiteral("main_menu"));

    // Same version: said so, no notice.
    click(popupItem(QStringLiteral("检测版本")));
    QTRY_COMPARE_WITH_TIMEOUT(toastText(), QStringLiteral("当前为最新版本,无需更新"), 10000);
    QVERIFY(!updateNotice());
    QVERIFY(popupCaptions().isEmpty());

    // Another version (an older one too) opens the notice with the release text.
    QVERIFY(service.execSql(
        QStringLiteral("UPDATE settings SET value = '2021.1.1' WHERE key = 'clientVersion'")));
    click(QStringLiteral("@main:mainSet"));
    click(popupItem(QStringLiteral("检测版本")));
    QTRY_VERIFY_WITH_TIMEOUT(updateNotice() != nullptr, 10000);
    auto *notes = qobject_cast<QPlainTextEdit *>(element(QStringLiteral("@mainUpdate:data")));
    QVERIFY(notes && notes->isReadOnly());
    QVERIFY(notes->toPlainText().contains(QStringLiteral("修复订单列表分页显示异常")));
    screenshot(QStringLiteral("update_notice"));
    click(QStringLiteral("@mainUpdate:oper"));
    QTRY_VERIFY(toastText().startsWith(QStringLiteral("已为您自动将链接地址复制到剪辑板")));
    QVERIFY(updateNotice()); // the notice stays open
    click(QStringLiteral("@mainUpdate:out"));
    QVERIFY(!updateNotice());
    QVERIFY(service.execSql(
        QStringLiteral("UPDATE settings SET value = '2022.6.18' WHERE key = 'clientVersion'")));

    // A click beside the menu closes it without choosing, and reaches nothing below it: the
    // side menu's "交易记录" under it does not open its page.
    click(QStringLiteral("@main:mainSet"));
    QVERIFY(!popupCaptions().isEmpty());
    QVERIFY(morePopupLayer());
    QWidget *logEntry = menuEntry(QStringLiteral("交易记录"));
    QTest::mouseClick(
        morePopupLayer(), Qt::LeftButton, {},
        morePopupLayer()->mapFromGlobal(logEntry->mapToGlobal(logEntry->rect().center())));
    QVERIFY(popupCaptions().isEmpty());
    QVERIFY(!chargeLogPage().isOpen());
    QVERIFY(homePage());
    QVERIFY(!isLoading());

    // Logout: the token goes, user and powers stay; the menu has two items again.
    const QString user = session().user;
    QVERIFY(logOut());
    QVERIFY(session().token.isEmpty());
    QCOMPARE(session().user, user);
    QVERIFY(!homePage());
    click(QStringLiteral("@main:mainSet"));
    QCOMPARE(popupCaptions(), (QStringList{"检测版本", "关于我们"}));
    click(popupItem(QStringLiteral("关于我们")));
    QTRY_VERIFY(toastText().startsWith(QStringLiteral("已为您自动将链接地址复制到剪辑板")));
    QVERIFY(popupCaptions().isEmpty());
}

void LoginE2E::secondClickWhileLoggingInSendsOneRequest()
{
    QVERIFY(loginPage());
    QTRY_VERIFY_WITH_TIMEOUT(captchaShown(), 10000);
    // Let the page's own version check land first.
    QVERIFY(settleRequests());
    type(QStringLiteral("@login:user"), service.demoUser());
    type(QStringLiteral("@login:pwd"), password());
    type(QStringLiteral("@login:code"), kCaptcha);
    const int sent = signedRequests(service);
    QAbstractButton *login = button(QStringLiteral("@login:login"));
    click(login);
    click(login);
    QTRY_VERIFY_WITH_TIMEOUT(homePage() != nullptr, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!isLoading(), 10000);
    // The login and the home page's figures, then what the page reads after them (the users
    // expiring soon, the transaction log and the purchases for its charts): nothing more.
    // The reads wait for the figures' paint, so they are waited for before the count is held.
    QTRY_COMPARE_WITH_TIMEOUT(signedRequests(service), sent + 5, 10000);
    QVERIFY(settleRequests());
    QCOMPARE(signedRequests(service), sent + 5);
    // The service's success message, not the refusal a second attempt would have met.
    QCOMPARE(toastText(), QStringLiteral("登录成功."));
}

void LoginE2E::menuFollowsPowers()
{
    // The case before ended logged in, and the powers are taken over at login, so another agent
    // needs a fresh one.
    QVERIFY(logOut());
    // demosub02 has neither "msg" nor "online".
    QVERIFY(logIn(QStringLiteral("demosub02"), password()));
    QStringList menu = menuCaptions();
    QVERIFY(!menu.contains(QStringLiteral("留言列表")));
    QVERIFY(!menu.contains(QStringLiteral("在线列表")));
    // Removing two entries from the full menu keeps the rest in order, so the comparison also
    // checks that nothing else moved or went missing.
    QStringList expected = fullMenu();
    expected.removeAll(QStringLiteral("留言列表"));
    expected.removeAll(QStringLiteral("在线列表"));
    QCOMPARE(menu, expected);
    screenshot(QStringLiteral("frame_without_powers"));

    // Granting "msg" shows its entry at the next login.
    QVERIFY(service.execSql(
        QStringLiteral("UPDATE agents SET power_msg = 1 WHERE userName = 'demosub02'")));
    QVERIFY(logOut());
    QVERIFY(logIn(QStringLiteral("demosub02"), password()));
    menu = menuCaptions();
    QVERIFY(menu.contains(QStringLiteral("留言列表")));
    QVERIFY(!menu.contains(QStringLiteral("在线列表")));
    // The entry returns to its place in the full menu, right after "软件列表", and is not added at the
    // end.
    QCOMPARE(menu.indexOf(QStringLiteral("留言列表")),
             menu.indexOf(QStringLiteral("软件列表")) + 1);
}

void LoginE2E::aMissingFrameLayoutSaysSoAndOpensNoPage()
{
    QVERIFY(logOut());
    QTRY_VERIFY_WITH_TIMEOUT(captchaShown(), 10000);
    // The views as they are but for "back.xml".
    const GlobalSettings saved = settings();
    QTemporaryDir views;
    for (const QFileInfo &entry :
         QDir(saved.viewsDir).entryInfoList(QDir::NoDotAndDotDot | QDir::AllEntries))
        if (entry.fileName() != QStringLiteral("back.xml"))
            QVERIFY(QFile::link(entry.absoluteFilePath(), views.filePath(entry.fileName())));
    GlobalSettings changed = saved;
    changed.viewsDir = views.path() + QStringLiteral("/");
    overrideSettings(changed);

    type(QStringLiteral("@login:user"), service.demoUser());
    type(QStringLiteral("@login:pwd"), password());
    type(QStringLiteral("@login:code"), kCaptcha);
    click(QStringLiteral("@login:login"));
    QTRY_COMPARE_WITH_TIMEOUT(toastText(), QStringLiteral("未匹配到父对象"), 10000);
    QVERIFY(toastHasIcon());
    QVERIFY(!backFrame());
    QVERIFY(!homePage());
    QVERIFY(!loginPage());
    screenshot(QStringLiteral("frame_layout_missing"));

    overrideSettings(saved);
    QVERIFY(navigate(QStringLiteral("main"), QStringLiteral("back")));
    QTRY_VERIFY_WITH_TIMEOUT(homePage() && !isLoading(), 10000);
}

void LoginE2E::expiredSessionReturnsToLoginWithMessage()
{
    QVERIFY(homePage());
    // Ends the session on the service's side while the client keeps its token and takes itself for
    // logged in.
    QVERIFY(service.execSql(QStringLiteral("DELETE FROM agent_sessions")));
    click(menuEntry(QStringLiteral("主页"))); // reloads the page, whose request meets the expiry
    QTRY_VERIFY_WITH_TIMEOUT(loginPage() != nullptr, 10000);
    // The service's own message for an expired session.
    servicetest::ServiceClient own(service);
    // A client with a token the service does not know meets the same refusal, so the expected
    // message is asked of the service and not written down here.
    own.token = QStringLiteral("expired");
    own.user = service.demoUser();
    const QString expected = own.callWithSession(QStringLiteral("getHomeInfo"), {}).msg();
    QVERIFY(!expected.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(toastText(), expected, 5000);
    QVERIFY(!homePage());
    screenshot(QStringLiteral("login_after_expiry"));
}

void LoginE2E::renewalTopsUpAndKeepsRefusals()
{
    QVERIFY(logIn(service.demoUser(), password()));
    QTRY_COMPARE_WITH_TIMEOUT(elementText(element(QStringLiteral("@homeDev:balance"))),
                              QStringLiteral("1178.60"), 10000);
    click(QStringLiteral("@homeDev:rene"));
    QVERIFY(renewalForm());
    screenshot(QStringLiteral("renewal_form"));

    // 31 characters never reach the service.
    int sent = signedRequests(service);
    type(QStringLiteral("@homeRenew:cdkey"), QStringLiteral("AUTHORRECHARGE00000000000000000"));
    click(QStringLiteral("@homeRenew:oper"));
    QTRY_COMPARE(toastText(), QStringLiteral("请输入正确的充值卡."));
    QCOMPARE(signedRequests(service), sent);
    QVERIFY(renewalForm());

    // A valid card tops up the balance, refreshes the figures and closes the form.
    type(QStringLiteral("@homeRenew:cdkey"), QStringLiteral("AUTHORRECHARGE000000000000000001"));
    click(QStringLiteral("@homeRenew:oper"));
    QTRY_VERIFY_WITH_TIMEOUT(!renewalForm(), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(elementText(element(QStringLiteral("@homeDev:balance"))),
                              QStringLiteral("1278.60"), 10000);
    QVERIFY(settleRequests()); // and what the page reads after its figures

    // A used card keeps the form open with its text and shows the service's message.
    click(QStringLiteral("@homeDev:rene"));
    type(QStringLiteral("@homeRenew:cdkey"), QStringLiteral("AUTHORRECHARGE000000000000000001"));
    sent = signedRequests(service);
    click(QStringLiteral("@homeRenew:oper"));
    click(QStringLiteral("@homeRenew:oper")); // a second press while the first runs sends nothing
    QTRY_VERIFY_WITH_TIMEOUT(!isLoading(), 10000);
    QCOMPARE(signedRequests(service), sent + 1);
    QVERIFY(renewalForm());
    QCOMPARE(edit(QStringLiteral("@homeRenew:cdkey"))->text(),
             QStringLiteral("AUTHORRECHARGE000000000000000001"));
    QTRY_VERIFY(!toastText().isEmpty());
    QCOMPARE(elementText(element(QStringLiteral("@homeDev:balance"))), QStringLiteral("1278.60"));

    // Spaces between the groups do not count, and the card is sent as typed.
    type(QStringLiteral("@homeRenew:cdkey"), QStringLiteral("AUTHORRECHARGE 00000000 0000000002"));
    sent = signedRequests(service);
    click(QStringLiteral("@homeRenew:oper"));
    QTRY_VERIFY_WITH_TIMEOUT(!renewalForm(), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(elementText(element(QStringLiteral("@homeDev:balance"))),
                              QStringLiteral("1328.60"), 10000);
    // The renewal, then the refreshed figures and the three reads that follow their paint.
    QTRY_COMPARE_WITH_TIMEOUT(signedRequests(service), sent + 5, 10000);
    QVERIFY(settleRequests());
    QCOMPARE(signedRequests(service), sent + 5);

    // Cancel closes without sending.
    if (!renewalForm())
        click(QStringLiteral("@homeDev:rene"));
    sent = signedRequests(service);
    click(QStringLiteral("@homeRenew:cancel"));
    QVERIFY(!renewalForm());
    QCOMPARE(signedRequests(service), sent);
}

void LoginE2E::rememberedPasswordSurvivesRestartProtected()
{
    // Closing and opening the window in one process stands for a restart. config.ini stays in the
    // directory and carries the login over; it holds the demo agent, who logged in last.
    stopClient();
    QVERIFY(startClient(dir));
    QVERIFY(loginPage());
    QVERIFY(button(QStringLiteral("@login:check"))->isChecked());
    QCOMPARE(edit(QStringLiteral("@login:user"))->text(), service.demoUser());
    // The file has the password in protected form, and the page turns it back into the plain text
    // when it fills the box.
    QCOMPARE(edit(QStringLiteral("@login:pwd"))->text(), password());
    QTRY_COMPARE(QApplication::focusWidget(),
                 edit(QStringLiteral("@login:code"))); // all that is left to type
    QVERIFY(!configText().contains(password().toUtf8()));
}

void LoginE2E::legacyPlainPasswordIsReadAndRewrittenProtected()
{
    stopClient();
    {
        // The block closes the file, which writes out its buffer, before the client starts and
        // reads it.
        QFile file(dir.filePath(QStringLiteral("config.ini")));
        // Truncate drops the earlier content, so no protected password is left for the client to
        // fall back on.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("[root]\ndevCheck=1\ndevUser=" + service.demoUser().toUtf8() +
                   "\ndevPwd=" + password().toUtf8() + "\n");
    }
    QVERIFY(startClient(dir));
    // A value without the protection prefix is taken as it stands.
    QCOMPARE(edit(QStringLiteral("@login:pwd"))->text(), password());
    QTRY_VERIFY_WITH_TIMEOUT(captchaShown(), 10000);
    type(QStringLiteral("@login:code"), kCaptcha);
    click(QStringLiteral("@login:login"));
    // The file is rewritten in the course of the login, so it is looked at only after the home
    // page has opened.
    QTRY_VERIFY_WITH_TIMEOUT(homePage() != nullptr, 10000);
    const QByteArray ini = configText();
    QVERIFY(!ini.contains(password().toUtf8()));
    QVERIFY(ini.contains("devPwd=" + TextProtector::protectedPrefix().toLatin1()));
}

void LoginE2E::uncheckingForgetsThePassword()
{
    // The case before ended as soon as the home page appeared, with its request possibly still
    // running.
    QTRY_VERIFY_WITH_TIMEOUT(!isLoading(), 10000);
    QVERIFY(logOut());
    QVERIFY(button(QStringLiteral("@login:check"))->isChecked());
    click(QStringLiteral("@login:check"));
    QVERIFY(configText().contains("devCheck=0"));
    // The entry is removed altogether, not left with an empty value.
    QVERIFY(!configText().contains("devPwd"));
    stopClient();
    QVERIFY(startClient(dir));
    QVERIFY(!button(QStringLiteral("@login:check"))->isChecked());
    QVERIFY(edit(QStringLiteral("@login:pwd"))->text().isEmpty());
    // Only the password is forgotten; the user name is still filled in after a restart.
    QCOMPARE(edit(QStringLiteral("@login:user"))->text(), service.demoUser());
}

QTEST_MAIN(LoginE2E)
#include "login_e2e_test.moc"
