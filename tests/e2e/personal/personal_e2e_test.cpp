// The personal center against orvandel-service with its demo data: the four tabs, the monitor
// app's state and QR code, the three saves with their questions, and what the service keeps.
#include "app/startup.h"
#include "pages/account/personal_center.h"
#include "service_harness.h"
#include "shell/layers.h"
#include "shell/settings.h"
#include "support/client_driver.h"
#include "support/e2e_case.h"
#include "support/service_relay.h"
#include "toolkit/combo_box.h"
#include "toolkit/element.h"
#include "toolkit/names.h"
#include "toolkit/widgets.h"
#include "ui/view_page.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QtTest>

#include <ZXing/ReadBarcode.h>

using namespace driver;

namespace {

// Reads what a named element of the page shows. A multi-line box is read through its own plain
// text, anything else through elementText.
QString field(const QString &name)
{
    QWidget *e = elementByName("@personal:" + name);
    if (auto *plain = qobject_cast<QPlainTextEdit *>(e))
        return plain->toPlainText();
    return elementText(e);
}

// Returned as a button so that a test can click it and also read isChecked().
QAbstractButton *check(const QString &name)
{
    return elementByName<QAbstractButton>("@personal:" + name);
}

// The bytes the QR picture holds, as a reader decodes them.
QByteArray decodedQr()
{
    // No bytes are returned while the picture is absent or not yet drawn, so a caller can simply
    // keep trying until the right ones come.
    auto *picture = elementByName<PictureElement>("@personal:posQr");
    if (!picture || picture->image().isNull())
        return {};
    // One byte of brightness per pixel is the layout that ImageFormat::Lum describes. The image is
    // kept in a local because the reader works on its memory without copying it.
    const QImage image = picture->image().toImage().convertToFormat(QImage::Format_Grayscale8);
    // The line length is passed on its own because QImage pads each line to a multiple of four
    // bytes. At 150 pixels wide a line takes 152 bytes, and without that figure every line would
    // be read two bytes further off.
    const ZXing::Result result =
        ZXing::ReadBarcode({image.constBits(), image.width(), image.height(),
                            ZXing::ImageFormat::Lum, int(image.bytesPerLine())});
    if (!result.isValid())
        return {};
    // Raw bytes instead of decoded text, so that no guess at a character set comes between the
    // picture and the comparison.
    const ZXing::ByteArray &bytes = result.bytes();
    return QByteArray(reinterpret_cast<const char *>(bytes.data()), int(bytes.size()));
}

} // namespace

class PersonalE2eTest : public E2eCase
{
    Q_OBJECT

    void openPersonal()
    {
        click(menuEntry(QStringLiteral("我的信息")));
        QVERIFY(personalCenter().isOpen());
        QTRY_VERIFY(!isLoading());
        QTRY_VERIFY(!field("posData").isEmpty());
    }

    // Checks all four pages after the click, so the chosen one must be visible and the other three
    // hidden.
    void showTab(const QString &tab)
    {
        click("@personal:nav" + tab);
        for (const char *other : {"Base", "Pwd", "Pos", "Store"})
            QCOMPARE(elementByName("@personal:page" + QString(other))->isVisible(), other == tab);
    }

    // The pair that opens the expected bodies, without braces so that a test can add its data part
    // behind it. It is read at each call and so follows the current session.
    QString sessionKeys() const
    {
        return QStringLiteral(R"("user":"%1","token":"%2")").arg(session().user, session().token);
    }

    // Answers the question with yes and waits for the reply's message.
    void answerYes(const QString &question)
    {
        // A wrong question ends the helper before yes is clicked, so the unexpected action is not
        // confirmed. One yes is enough on this page.
        QCOMPARE(elementText(elementByName("@layerSure:msg")), question);
        click("@layerSure:oper");
        QTRY_VERIFY(!isLoading());
    }

  private slots:
    void initTestCase() { QVERIFY2(startRelayedClient("personal_"), qPrintable(startError())); }

    // The message is removed last, because a reply that arrives during the wait can still raise
    // one. Only the question has to go before that.
    void cleanup()
    {
        if (QWidget *sure = confirmLayer())
            destroyElement(sure);
        QTRY_VERIFY(!isLoading());
        if (QWidget *toast = toastRoot())
            destroyElement(toast);
    }

    void showsTheAgentsDataOneTabAtATime()
    {
        const int before = relay->mark();
        openPersonal();
        QCOMPARE(relay->sent("getPersonalInfo", before).value(0).toJson(),
                 "{" + sessionKeys() + "}");
        QCOMPARE(field("baseUser"), QString("demo01"));
        QCOMPARE(field("baseName"), QString("演示代理"));
        QCOMPARE(field("basePhone"), QString("13800138000"));
        QCOMPARE(field("baseQQ"), QString("10086001"));
        QVERIFY(!field("baseTime").isEmpty());
        QCOMPARE(field("posFee"), QString("0.50"));
        QCOMPARE(field("posState"), QString("APP监控端运行正常."));
        QCOMPARE(
            field("posData"),
            QString(R"({"userid":1,"agentid":0,"userkey":"9f1596e81f6cbb56dbcd720a934f418a"})"));
        // Only the end of the address is compared, which carries the agent's id; what comes before
        // it is left open.
        QVERIFY(field("storeUrl").endsWith("store/1"));
        QCOMPARE(field("storeName"), QString("演示软件小铺"));
        QVERIFY(field("storeNotice").startsWith("欢迎光临"));
        QCOMPARE(elementByName<ComboBoxElement>("@personal:storeType")->currentText(),
                 QString("金额递增"));
        QVERIFY(check("storeAlipay")->isChecked() && check("storeWxpay")->isChecked());
        QVERIFY(elementByName<QLineEdit>("@personal:pwdOld")->echoMode() == QLineEdit::Password);

        showTab("Base");
        screenshot("base");
        showTab("Pwd");
        screenshot("password");
        showTab("Pos");
        screenshot("monitor");
        showTab("Store");
        screenshot("store");
        showTab("Base");
    }

    // The two times lie one minute either side of the point where the state changes, so the
    // seconds a test takes cannot tip a row over. The first column is an SQL expression, not a
    // value: the database works it out during the update, which makes the minutes count from that
    // moment.
    void theMonitorStateFollowsTheLastSignOfLife_data()
    {
        QTest::addColumn<QString>("activeTime"); // SQL
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("dashes");
        QTest::newRow("never") << "''"
                               << "APP监控端未绑定,请您扫码绑定." << true;
        QTest::newRow("14 minutes ago") << "datetime('now','localtime','-14 minutes')"
                                        << "APP监控端运行正常." << false;
        QTest::newRow("16 minutes ago") << "datetime('now','localtime','-16 minutes')"
                                        << "APP监控端已掉线,请检查APP是否正常运行." << false;
    }

    void theMonitorStateFollowsTheLastSignOfLife()
    {
        QFETCH(QString, activeTime);
        QFETCH(QString, state);
        QFETCH(bool, dashes);
        // Written straight into the database, behind the client's back, so it has to happen before
        // the page is opened. Clearing paymentTime too is what makes posMake show dashes in every
        // row.
        QVERIFY(service.execSql("UPDATE agents SET activeTime = " + activeTime +
                                ", paymentTime = '' WHERE id = 1"));
        openPersonal();
        QCOMPARE(field("posState"), state);
        QCOMPARE(field("posActive") == "--/--", dashes);
        QCOMPARE(field("posMake"), QString("--/--"));
    }

    // The second key has characters outside ASCII and some with a meaning of their own in
    // addresses, such as & and #, along with a space and a plus sign. Any step that passed the
    // text on unescaped would change it.
    void theQrCodeHoldsExactlyTheConfigurationText_data()
    {
        QTest::addColumn<QString>("userkey");
        QTest::newRow("demo key") << "9f1596e81f6cbb56dbcd720a934f418a";
        QTest::newRow("non-ASCII and reserved") << "密钥&?=%键 +#";
    }

    // The same text must appear in three places: the box, the bytes of the QR picture and the
    // clipboard.
    void theQrCodeHoldsExactlyTheConfigurationText()
    {
        QFETCH(QString, userkey);
        // The key is placed between single quotes in the statement, so a new row must not contain
        // one.
        QVERIFY(service.execSql("UPDATE agents SET userkey = '" + userkey + "' WHERE id = 1"));
        openPersonal();
        const QString config = field("posData");
        QCOMPARE(config, QString(R"({"userid":1,"agentid":0,"userkey":"%1"})").arg(userkey));
        // Retried because the picture may be ready later than the text; each try decodes it
        // afresh.
        QTRY_COMPARE(decodedQr(), config.toUtf8());

        // The copy buttons copy what the boxes show.
        QApplication::clipboard()->clear();
        showTab("Pos");
        click("@personal:posDatas");
        QCOMPARE(QApplication::clipboard()->text(), config);
        QCOMPARE(toastText(), QString("配置数据已复制到剪辑板"));
        QVERIFY(toastHasIcon());
        if (QTest::currentDataTag() == QLatin1String("non-ASCII and reserved"))
            screenshot("monitor_qr");
        showTab("Store");
        click("@personal:storeUrls");
        QCOMPARE(QApplication::clipboard()->text(), field("storeUrl"));
        QCOMPARE(toastText(), QString("店铺地址已复制到剪辑板"));
    }

    // The first button only shows a notice. The second must have no effect that can be seen: no
    // message, no question, no request.
    void theMonitorAppButtons()
    {
        openPersonal();
        showTab("Pos");
        const int before = relay->mark();
        click("@personal:posApp");
        QCOMPARE(toastText(), QString("请联系上级获取"));
        QVERIFY(toastHasIcon());
        // Cleared so that the check for no message speaks for the second button alone.
        destroyElement(toastRoot());
        click("@personal:posOper");
        QVERIFY(!toastRoot());
        QVERIFY(!confirmLayer());
        // An unmoved mark means that nothing at all was sent, whatever its name.
        QCOMPARE(relay->mark(), before);
    }

    void noToAnyQuestionSendsNothing_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("oper");
        QTest::addColumn<QString>("question");
        QTest::newRow("basic data") << "Base"
                                    << "baseOper"
                                    << "是否修改用户资料?";
        QTest::newRow("password") << "Pwd"
                                  << "pwdOper"
                                  << "是否修改用户密码?";
        QTest::newRow("shop") << "Store"
                              << "storeOper"
                              << "是否修改商家配置?";
    }

    // The question has to come before the request, so answering no leaves the relay's mark where
    // it was.
    void noToAnyQuestionSendsNothing()
    {
        QFETCH(QString, tab);
        QFETCH(QString, oper);
        QFETCH(QString, question);
        openPersonal();
        showTab(tab);
        const int before = relay->mark();
        click("@personal:" + oper);
        QCOMPARE(elementText(elementByName("@layerSure:msg")), question);
        click("@layerSure:cancel");
        QVERIFY(!confirmLayer());
        QCOMPARE(relay->mark(), before);
    }

    // The page does not check the passwords itself. Three empty fields go out as they are, and the
    // message shown is the service's reply.
    void emptyPasswordsAreSentAndTheServiceAnswers()
    {
        openPersonal();
        showTab("Pwd");
        const int before = relay->mark();
        click("@personal:pwdOper");
        answerYes("是否修改用户密码?");
        QCOMPARE(relay->sent("setPersonalPwd", before).value(0).toJson(),
                 "{" + sessionKeys() + R"(,"data":{"pwd":"","pwdn":"","pwds":""}})");
        QTRY_COMPARE(toastText(), QString("请输入原密码."));
    }

    void basicDataRoundTrips()
    {
        openPersonal();
        type("@personal:baseName", "Demo Agent");
        type("@personal:basePhone", "13911112222");
        type("@personal:baseQQ", "20001");
        const int before = relay->mark();
        click("@personal:baseOper");
        answerYes("是否修改用户资料?");
        QCOMPARE(relay->sent("setPersonalInfo", before).value(0).toJson(),
                 "{" + sessionKeys() +
                     R"(,"data":{"name":"Demo Agent","phone":"13911112222","qq":"20001"}})");
        QTRY_COMPARE(toastText(), QString("资料修改成功."));
        QCOMPARE(relay->sent("getPersonalInfo", before).size(), 0); // nothing reloaded

        // A refusal shows the service's message the same way.
        type("@personal:baseQQ", "abc");
        click("@personal:baseOper");
        answerYes("是否修改用户资料?");
        QTRY_COMPARE(toastText(), QString("请输入正确的QQ号码."));

        // Opening the page again replaces what is in the fields with what the service holds. The
        // number is 20001 and not the refused abc, so the second save changed nothing.
        openPersonal();
        QCOMPARE(field("baseName"), QString("Demo Agent"));
        QCOMPARE(field("baseQQ"), QString("20001"));
    }

    void shopSettingsRoundTrip()
    {
        openPersonal();
        showTab("Store");
        type("@personal:storeName", "Demo Shop");
        type("@personal:storeQq", "30003");
        auto *notice = elementByName<QPlainTextEdit>("@personal:storeNotice");
        // The multi-line box is emptied and typed into by hand, so the old notice does not end up
        // in front of the new one.
        notice->clear();
        notice->setFocus();
        QTest::keyClicks(notice, "Open 9-22");
        auto *type = elementByName<ComboBoxElement>("@personal:storeType");
        // Chosen by its caption, which the request below carries as type 1. A caption that is not
        // found would give -1 and leave the box with no selection.
        type->setCurrentIndex(type->findText("金额递减"));
        click(check("storeWxpay")); // one click, one flip
        QVERIFY(!check("storeWxpay")->isChecked());
        QVERIFY(check("storeAlipay")->isChecked());
        const int before = relay->mark();
        click("@personal:storeOper");
        answerYes("是否修改商家配置?");
        // The two check boxes travel as 1 and 0, not as true and false; the one that was clicked
        // is the 0.
        QCOMPARE(relay->sent("setPersonalStore", before).value(0).toJson(),
                 "{" + sessionKeys() +
                     R"(,"data":{"name":"Demo Shop","qq":"30003","notice":"Open 9-22",)"
                     R"("type":1,"alipay":1,"wxpay":0}})");
        QTRY_COMPARE(toastText(), QString("商家配置修改成功."));

        openPersonal();
        QCOMPARE(field("storeName"), QString("Demo Shop"));
        QCOMPARE(field("storeQq"), QString("30003"));
        QCOMPARE(field("storeNotice"), QString("Open 9-22"));
        QCOMPARE(elementByName<ComboBoxElement>("@personal:storeType")->currentText(),
                 QString("金额递减"));
        QVERIFY(check("storeAlipay")->isChecked());
        QVERIFY(!check("storeWxpay")->isChecked());
    }

    // Logs in with separate service clients, so the result does not depend on the session already
    // open. From here on demoPassword() is out of date, which is why a test that needs to log in
    // with it has to stand before this one.
    void afterAChangeOnlyTheNewPasswordLogsIn()
    {
        openPersonal();
        showTab("Pwd");
        type("@personal:pwdOld", service.demoPassword());
        type("@personal:pwdNew", "n3wPass!");
        type("@personal:pwdNews", "n3wPass!");
        click("@personal:pwdOper");
        answerYes("是否修改用户密码?");
        QTRY_COMPARE(toastText(), QString("密码修改成功."));
        servicetest::ServiceClient old(service);
        QVERIFY(!old.logIn(service.demoUser(), service.demoPassword()));
        servicetest::ServiceClient fresh(service);
        QVERIFY(fresh.logIn(service.demoUser(), "n3wPass!"));
    }

    // The client sends its requests through the relay, so it is stopped before the relay is
    // destroyed.
    void cleanupTestCase()
    {
        stopClient();
        relay.reset();
    }
};

QTEST_MAIN(PersonalE2eTest)
#include "personal_e2e_test.moc"
