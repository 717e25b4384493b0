#include "pages/account/personal_center.h"

#include "shell/external_links.h"
#include "shell/layers.h"
#include "shell/session_body.h"
#include "shell/settings.h"
#include "shell/views.h"
#include "toolkit/element.h"
#include "toolkit/qr_picture.h"
#include "toolkit/widgets.h"
#include "ui/combo_fill.h"
#include "ui/form_fields.h"
#include "ui/reply.h"
#include "ui/view_page.h"
#include "json/json_document.h"

#include <QAbstractButton>
#include <QDateTime>

using namespace Qt::StringLiterals;

namespace {

// The wanted side in pixels; qrPicture takes it as a lower bound, so the picture may come out
// larger.
constexpr int kQrSide = 200;
// A silence longer than this, 900 seconds, counts as offline.
constexpr qint64 kOfflineSeconds = 15 * 60;

const QStringList kTabs{u"Base"_s, u"Pwd"_s, u"Pos"_s, u"Store"_s};

QString orDashes(const QString &time)
{
    return time.isEmpty() ? u"--/--"_s : time;
}

// The monitor app's state from its last sign of life.
QString monitorState(const QString &activeTime)
{
    if (activeTime.isEmpty())
        return u"APP监控端未绑定,请您扫码绑定."_s;
    const QDateTime active = QDateTime::fromString(activeTime, u"yyyy-MM-dd HH:mm:ss"_s);
    if (active.isValid() && active.secsTo(QDateTime::currentDateTime()) > kOfflineSeconds)
        return u"APP监控端已掉线,请检查APP是否正常运行."_s;
    return u"APP监控端运行正常."_s;
}

// What binds the monitor app to the agent: "userid", "agentid", "userkey", in that order.
QString configurationText(const JsonDocument &reply)
{
    JsonDocument config = JsonDocument::newObject();
    config.setInt64(u"userid"_s, reply.getInt64(u"data.userid"_s));
    config.setInt64(u"agentid"_s, reply.getInt64(u"data.agentid"_s));
    config.setText(u"userkey"_s, reply.getText(u"data.userkey"_s));
    return config.toJson();
}

void personalFilled(ViewPage &page, const JsonDocument &reply)
{
    setElementText(page.named(u"baseUser"_s), session().user);
    setElementText(page.named(u"posState"_s), monitorState(reply.getText(u"data.activeTime"_s)));
    const QString config = configurationText(reply);
    setElementText(page.named(u"posData"_s), config);
    setElementText(page.named(u"posActive"_s), orDashes(reply.getText(u"data.activeTime"_s)));
    setElementText(page.named(u"posMake"_s), orDashes(reply.getText(u"data.paymentTime"_s)));
    selectComboValue(page.named(u"storeType"_s), reply.getInt64(u"data.type"_s));
    if (auto *alipay = qobject_cast<QAbstractButton *>(page.named(u"storeAlipay"_s)))
        alipay->setChecked(reply.getInt64(u"data.alipay"_s) != 0);
    if (auto *wxpay = qobject_cast<QAbstractButton *>(page.named(u"storeWxpay"_s)))
        wxpay->setChecked(reply.getInt64(u"data.wxpay"_s) != 0);

    const QPixmap qr = qrPicture(config.toUtf8(), kQrSide);
    if (qr.isNull())
        showTips(u"二维码获取失败."_s, TipError, true);
    else
        setPicture(page.named(u"posQr"_s), qr);
}

// Each tab's fields, sent as they stand: the service checks them.
const QList<FormField> kBaseFields{
    {.element = u"baseName"_s, .key = u"data.name"_s},
    {.element = u"basePhone"_s, .key = u"data.phone"_s},
    {.element = u"baseQQ"_s, .key = u"data.qq"_s},
};
const QList<FormField> kPasswordFields{
    {.element = u"pwdOld"_s, .key = u"data.pwd"_s},
    {.element = u"pwdNew"_s, .key = u"data.pwdn"_s},
    {.element = u"pwdNews"_s, .key = u"data.pwds"_s},
};
const QList<FormField> kStoreFields{
    {.element = u"storeName"_s, .key = u"data.name"_s},
    {.element = u"storeQq"_s, .key = u"data.qq"_s},
    {.element = u"storeNotice"_s, .key = u"data.notice"_s},
    chooserRow(u"storeType"_s, u"data.type"_s),
    {.element = u"storeAlipay"_s, .key = u"data.alipay"_s, .kind = FieldKind::Flag},
    {.element = u"storeWxpay"_s, .key = u"data.wxpay"_s, .kind = FieldKind::Flag},
};

QString fieldText(ViewPage &page, const QString &name)
{
    return editText(page.named(name));
}

// After a yes, the tab's action with its fields; the reply's "msg" shows whatever the status,
// and nothing is reloaded.
void askAndSave(ViewPage &page, const QString &question, const QString &action,
                const QList<FormField> &fields)
{
    ask(question, page.element(), [&page, action, &fields] {
        if (!page.isOpen())
            return;
        JsonDocument body = newSessionBody();
        writeFields([&page](const QString &name) { return page.named(name); }, fields, body);
        sendFor(page.element(), action, body,
                {.success = [](const JsonDocument &reply) { showTips(reply.getText(u"msg"_s)); }});
    });
}

void copyToClipboard(const QString &text, const QString &notice)
{
    copyText(text);
    showTips(notice, TipTips, true);
}

void personalClick(ViewPage &page, const QString &name, QWidget *)
{
    if (name.startsWith(u"nav"_s)) {
        const QString shown = name.mid(3);
        for (const QString &tab : kTabs)
            if (QWidget *tabPage = page.named(u"page"_s + tab))
                tabPage->setVisible(tab == shown);
    } else if (name == u"baseOper"_s) {
        askAndSave(page, u"是否修改用户资料?"_s, u"setPersonalInfo"_s, kBaseFields);
    } else if (name == u"pwdOper"_s) {
        askAndSave(page, u"是否修改用户密码?"_s, u"setPersonalPwd"_s, kPasswordFields);
    } else if (name == u"storeOper"_s) {
        askAndSave(page, u"是否修改商家配置?"_s, u"setPersonalStore"_s, kStoreFields);
    } else if (name == u"posDatas"_s) {
        copyToClipboard(fieldText(page, u"posData"_s), u"配置数据已复制到剪辑板"_s);
    } else if (name == u"storeUrls"_s) {
        copyToClipboard(fieldText(page, u"storeUrl"_s), u"店铺地址已复制到剪辑板"_s);
    } else if (name == u"posApp"_s) {
        showTips(u"请联系上级获取"_s, TipTips, true);
    }
    // "posOper" has no action; the two payment checks flip by their own click.
}

void personalLoaded(ViewPage &page)
{
    styleScrollBars(page.named(u"storeNotice"_s));
    addComboCaptions(page.named(u"storeType"_s), {u"金额递增"_s, u"金额递减"_s});
}

} // namespace

ViewPage &personalCenter()
{
    static ViewPage page({
        .table = u"personal"_s,
        .scrollViews = {u"body"_s},
        .clicks = {u"navBase"_s, u"navPwd"_s, u"navPos"_s, u"navStore"_s, u"baseOper"_s,
                   u"pwdOper"_s, u"posOper"_s, u"posApp"_s, u"posDatas"_s, u"storeUrls"_s,
                   u"storeAlipay"_s, u"storeWxpay"_s, u"storeOper"_s},
        .clicked = personalClick,
        .loaded = personalLoaded,
        .infoAction = u"getPersonalInfo"_s,
        .fills = {{u"baseName"_s, u"data.name"_s},
                  {u"baseTime"_s, u"data.time"_s},
                  {u"basePhone"_s, u"data.phone"_s},
                  {u"baseQQ"_s, u"data.qq"_s},
                  {u"posFee"_s, u"data.agentFee"_s, Shown::Money},
                  {u"storeUrl"_s, u"data.link"_s},
                  {u"storeName"_s, u"data.storeName"_s},
                  {u"storeQq"_s, u"data.storeQq"_s},
                  {u"storeNotice"_s, u"data.notice"_s}},
        .filled = personalFilled,
    });
    return page;
}
