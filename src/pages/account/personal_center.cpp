/*
 * Shows and saves the agent's own data on one tabbed page. The fills table copies the plain fields
 * of the info reply, and personalFilled sets what has to be worked out: the monitor state, the
 * configuration text with its QR code, the combo and the check boxes. Clicks arrive in
 * personalClick, which switches tabs, copies text or calls askAndSave, where the request body is
 * built only after the user has agreed. The combo gets its items when the page loads, because a
 * value can be selected only once its item exists.
 */
#include "pages/account/personal_center.h"

#include "pages/account/qr_picture.h"
#include "shell/layers.h"
#include "shell/session_body.h"
#include "shell/settings.h"
#include "shell/views.h"
#include "toolkit/element.h"
#include "toolkit/widgets.h"
#include "ui/combo_fill.h"
#include "ui/reply.h"
#include "ui/view_page.h"
#include "json/json_document.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QDateTime>
#include <QGuiApplication>
#include <QPlainTextEdit>

namespace {

// The wanted side in pixels; qrPicture takes it as a lower bound, so the picture may come out
// larger.
constexpr int kQrSide = 200;
// A silence longer than this, 900 seconds, counts as offline.
constexpr qint64 kOfflineSeconds = 15 * 60;

// The endings shared by the tab buttons and their pages: "navPwd" belongs to "pagePwd". A new tab
// needs its entry here, both elements in the layout and its button in the clicks list.
const QStringList kTabs{QStringLiteral("Base"), QStringLiteral("Pwd"), QStringLiteral("Pos"),
                        QStringLiteral("Store")};

QString orDashes(const QString &time)
{
    return time.isEmpty() ? QStringLiteral("--/--") : time;
}

// The monitor app's state from its last sign of life.
QString monitorState(const QString &activeTime)
{
    if (activeTime.isEmpty())
        return QStringLiteral("APP监控端未绑定,请您扫码绑定.");
    // The text names no time zone, so it is read as local time, like the current time it is
    // compared with.
    const QDateTime active =
        QDateTime::fromString(activeTime, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // The limit itself still counts as running: with a last sign at 10:00:00, the difference at
    // 10:15:00 is 900 and passes, while at 10:15:01 it is 901 and the app is reported offline. A
    // time ahead of this machine's clock gives a negative difference and counts as running. Only a
    // time that parses can lead to the offline message.
    if (active.isValid() && active.secsTo(QDateTime::currentDateTime()) > kOfflineSeconds)
        return QStringLiteral("APP监控端已掉线,请检查APP是否正常运行.");
    return QStringLiteral("APP监控端运行正常.");
}

// What binds the monitor app to the agent: "userid", "agentid", "userkey", in that order.
QString configurationText(const JsonDocument &reply)
{
    JsonDocument config = JsonDocument::newObject();
    config.setInt64(QStringLiteral("userid"), reply.getInt64(QStringLiteral("data.userid")));
    config.setInt64(QStringLiteral("agentid"), reply.getInt64(QStringLiteral("data.agentid")));
    config.setText(QStringLiteral("userkey"), reply.getText(QStringLiteral("data.userkey")));
    return config.toJson();
}

void personalFilled(ViewPage &page, const JsonDocument &reply)
{
    // The user name is taken from the session that the login filled, not from this reply.
    setElementText(page.named(QStringLiteral("baseUser")), session().user);
    setElementText(page.named(QStringLiteral("posState")),
                   monitorState(reply.getText(QStringLiteral("data.activeTime"))));
    // One text serves both the field and the QR code below, so copying and scanning give the same
    // configuration.
    const QString config = configurationText(reply);
    setElementText(page.named(QStringLiteral("posData")), config);
    setElementText(page.named(QStringLiteral("posActive")),
                   orDashes(reply.getText(QStringLiteral("data.activeTime"))));
    setElementText(page.named(QStringLiteral("posMake")),
                   orDashes(reply.getText(QStringLiteral("data.paymentTime"))));
    // The value must be one of those that personalLoaded added, 0 or 1.
    selectComboValue(page.named(QStringLiteral("storeType")),
                     reply.getInt64(QStringLiteral("data.type")));
    // Any number but 0 checks the box, and saving sends it back through checkedFlag as 0 or 1: a 2
    // from the service would return as 1.
    if (auto *alipay = qobject_cast<QAbstractButton *>(page.named(QStringLiteral("storeAlipay"))))
        alipay->setChecked(reply.getInt64(QStringLiteral("data.alipay")) != 0);
    if (auto *wxpay = qobject_cast<QAbstractButton *>(page.named(QStringLiteral("storeWxpay"))))
        wxpay->setChecked(reply.getInt64(QStringLiteral("data.wxpay")) != 0);

    // A null picture can also mean that libqrencode did not load. The other fields are set by now,
    // so such a failure costs only the code and not the rest of the page.
    const QPixmap qr = qrPicture(config.toUtf8(), kQrSide);
    if (qr.isNull())
        showTips(QStringLiteral("二维码获取失败."), TipError, true);
    else
        setPicture(page.named(QStringLiteral("posQr")), qr);
}

QString fieldText(ViewPage &page, const QString &name)
{
    return editText(page.named(name));
}

int checkedFlag(ViewPage &page, const QString &name)
{
    // An element that is absent or no button gives 0, the same as an unchecked box.
    const auto *box = qobject_cast<QAbstractButton *>(page.named(name));
    return box && box->isChecked() ? 1 : 0;
}

// After a yes, the tab's action with its fields as they stand (the service checks them); the
// reply's "msg" shows whatever the status, and nothing is reloaded.
void askAndSave(ViewPage &page, const QString &question, const QString &action,
                std::function<void(JsonDocument &body)> fields)
{
    // The callback copies action and fields, so it does not depend on the caller's temporaries.
    // The page may go by reference because personalCenter() keeps it as a static for the whole
    // run.
    ask(question, page.element(), [&page, action, fields] {
        // The page can be closed while the question is still open, and then there are no fields
        // left to read.
        if (!page.isOpen())
            return;
        JsonDocument body = newSessionBody();
        fields(body);
        sendFor(page.element(), action, body, {.success = [](const JsonDocument &reply) {
                    showTips(reply.getText(QStringLiteral("msg")));
                }});
    });
}

void copyToClipboard(const QString &text, const QString &notice)
{
    QGuiApplication::clipboard()->setText(text);
    showTips(notice, TipTips, true);
}

void personalClick(ViewPage &page, const QString &name, QWidget *)
{
    if (name.startsWith(QStringLiteral("nav"))) {
        // Cuts off the three letters of "nav": "navStore" leaves "Store", so "pageStore" is shown
        // and the other tab pages are hidden. A page that the layout lacks is skipped. This branch
        // comes first, so a button that is no tab must not have a name beginning with "nav".
        const QString shown = name.mid(3);
        for (const QString &tab : kTabs)
            if (QWidget *tabPage = page.named(QStringLiteral("page") + tab))
                tabPage->setVisible(tab == shown);
    } else if (name == QStringLiteral("baseOper")) {
        askAndSave(page, QStringLiteral("是否修改用户资料?"), QStringLiteral("setPersonalInfo"),
                   [&page](JsonDocument &body) {
                       body.setText(QStringLiteral("data.name"),
                                    fieldText(page, QStringLiteral("baseName")));
                       body.setText(QStringLiteral("data.phone"),
                                    fieldText(page, QStringLiteral("basePhone")));
                       body.setText(QStringLiteral("data.qq"),
                                    fieldText(page, QStringLiteral("baseQQ")));
                   });
    } else if (name == QStringLiteral("pwdOper")) {
        askAndSave(page, QStringLiteral("是否修改用户密码?"), QStringLiteral("setPersonalPwd"),
                   [&page](JsonDocument &body) {
                       body.setText(QStringLiteral("data.pwd"),
                                    fieldText(page, QStringLiteral("pwdOld")));
                       body.setText(QStringLiteral("data.pwdn"),
                                    fieldText(page, QStringLiteral("pwdNew")));
                       body.setText(QStringLiteral("data.pwds"),
                                    fieldText(page, QStringLiteral("pwdNews")));
                   });
    } else if (name == QStringLiteral("storeOper")) {
        askAndSave(page, QStringLiteral("是否修改商家配置?"), QStringLiteral("setPersonalStore"),
                   [&page](JsonDocument &body) {
                       // Reading and saving use different keys: the shop's name arrives as
                       // "data.storeName" and leaves as "data.name", and "data.storeQq" leaves as
                       // "data.qq". "setPersonalInfo" sends the agent's own name and number under
                       // these same two keys, so the action alone tells them apart.
                       body.setText(QStringLiteral("data.name"),
                                    fieldText(page, QStringLiteral("storeName")));
                       body.setText(QStringLiteral("data.qq"),
                                    fieldText(page, QStringLiteral("storeQq")));
                       body.setText(QStringLiteral("data.notice"),
                                    fieldText(page, QStringLiteral("storeNotice")));
                       // The value of the chosen item is sent, not its caption or row. The items
                       // hold 0 and 1, so the narrowing to int loses nothing.
                       body.setInt(QStringLiteral("data.type"),
                                   int(comboValue(page.named(QStringLiteral("storeType")))));
                       body.setInt(QStringLiteral("data.alipay"),
                                   checkedFlag(page, QStringLiteral("storeAlipay")));
                       body.setInt(QStringLiteral("data.wxpay"),
                                   checkedFlag(page, QStringLiteral("storeWxpay")));
                   });
    } else if (name == QStringLiteral("posDatas")) {
        // Read back from the field, so the clipboard gets exactly what the page shows.
        copyToClipboard(fieldText(page, QStringLiteral("posData")),
                        QStringLiteral("配置数据已复制到剪辑板"));
    } else if (name == QStringLiteral("storeUrls")) {
        copyToClipboard(fieldText(page, QStringLiteral("storeUrl")),
                        QStringLiteral("店铺地址已复制到剪辑板"));
    } else if (name == QStringLiteral("posApp")) {
        showTips(QStringLiteral("请联系上级获取"), TipTips, true);
    }
    // "posOper" has no action; the two payment checks flip by their own click.
}

void personalLoaded(ViewPage &page)
{
    if (auto *notice = qobject_cast<QPlainTextEdit *>(page.named(QStringLiteral("storeNotice")))) {
        // A long notice wraps at the edge of the field, so it can be read without scrolling
        // sideways.
        notice->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        styleScrollBars(notice);
    }
    QWidget *type = page.named(QStringLiteral("storeType"));
    // These numbers travel as "data.type" in both directions: 0 for rising amounts, 1 for falling
    // ones. Captions may change freely, but a changed number would select or save the wrong order.
    addComboItem(type, QStringLiteral("金额递增"), 0);
    addComboItem(type, QStringLiteral("金额递减"), 1);
}

} // namespace

ViewPage &personalCenter()
{
    // A new button needs its name in clicks and a branch in personalClick.
    static ViewPage page({
        .layout = QStringLiteral("personal.xml"),
        .table = QStringLiteral("personal"),
        .scrollViews = {QStringLiteral("body")},
        .clicks = {QStringLiteral("navBase"), QStringLiteral("navPwd"), QStringLiteral("navPos"),
                   QStringLiteral("navStore"), QStringLiteral("baseOper"),
                   QStringLiteral("pwdOper"), QStringLiteral("posOper"), QStringLiteral("posApp"),
                   QStringLiteral("posDatas"), QStringLiteral("storeUrls"),
                   QStringLiteral("storeAlipay"), QStringLiteral("storeWxpay"),
                   QStringLiteral("storeOper")},
        .clicked = personalClick,
        .loaded = personalLoaded,
        .infoAction = QStringLiteral("getPersonalInfo"),
        .fills = {{QStringLiteral("baseName"), QStringLiteral("data.name")},
                  {QStringLiteral("baseTime"), QStringLiteral("data.time")},
                  {QStringLiteral("basePhone"), QStringLiteral("data.phone")},
                  {QStringLiteral("baseQQ"), QStringLiteral("data.qq")},
                  {QStringLiteral("posFee"), QStringLiteral("data.agentFee"), Shown::Money},
                  {QStringLiteral("storeUrl"), QStringLiteral("data.link")},
                  {QStringLiteral("storeName"), QStringLiteral("data.storeName")},
                  {QStringLiteral("storeQq"), QStringLiteral("data.storeQq")},
                  {QStringLiteral("storeNotice"), QStringLiteral("data.notice")}},
        .filled = personalFilled,
    });
    return page;
}
