#include "pages/users/holder_dialogs.h"

#include "shell/layers.h"
#include "shell/session_body.h"
#include "toolkit/element.h"
#include "toolkit/events.h"
#include "ui/combo_fill.h"
#include "ui/form_layer.h"
#include "ui/list_page.h"

using namespace Qt::StringLiterals;

namespace {

// What differs between a registered user and a single code behind the same layouts.
struct HolderFacts
{
    QString idParameter;  // the row's id in the parameter document
    QString infoAction;   // the fill request ("appId", idParameter, "type")
    QString changeId;     // the id key of the change requests ("data.appid" first)
    QString dataAction;   // the data dialog's save
    QString deviceAction; // the device dialog's save
    int deviceBytes;      // the longest device text
    QString deviceMessage;
    QString logAction; // the log list ("<logId>", "appid", "type")
    QString logId;     // the id key of the log request
    ViewLoading logLoading;
    QString detailTitle; // empty: the layout's title stays
    QStringList createdKeys;
};

const HolderFacts &facts(Holder holder)
{
    static const HolderFacts user{
        .idParameter = QStringLiteral("userId"),
        .infoAction = QStringLiteral("getAppUserInfo"),
        .changeId = QStringLiteral("data.userid"),
        .dataAction = QStringLiteral("setAppUserData"),
        .deviceAction = QStringLiteral("setAppUserMac"),
        .deviceBytes = 50,
        .deviceMessage = QStringLiteral("请输入长度小于50的设备数据."),
        .logAction = QStringLiteral("getAppUserLogs"),
        .logId = QStringLiteral("userid"),
        .logLoading = ViewLoading::Loader,
        .createdKeys = {QStringLiteral("data.createdTime"), QStringLiteral("data.createdSite"),
                        QStringLiteral("data.createdIp")},
    };
    static const HolderFacts code{
        .idParameter = QStringLiteral("cdkeyId"),
        .infoAction = QStringLiteral("getAppCdkeyInfo"),
        .changeId = QStringLiteral("data.cdkeyid"),
        .dataAction = QStringLiteral("setAppCdkeyData"),
        .deviceAction = QStringLiteral("setAppCdkeyMac"),
        .deviceBytes = 32,
        .deviceMessage = QStringLiteral("请输入长度小于32的设备数据."),
        .logAction = QStringLiteral("getAppCdkeyLogs"),
        .logId = QStringLiteral("cdkeyid"),
        .logLoading = ViewLoading::Direct,
        .detailTitle = QStringLiteral("单码详情"),
        .createdKeys = {QStringLiteral("data.lifeTime"), QStringLiteral("data.lifeSite"),
                        QStringLiteral("data.lifeIp")},
    };
    return holder == Holder::User ? user : code;
}

Holder other(Holder holder)
{
    return holder == Holder::User ? Holder::Code : Holder::User;
}

// The ids a dialog keeps while open, from its parameter document: "data.appid" and the
// holder's id, first keys of every change.
QList<FormField> changeIds(const HolderFacts &holder)
{
    return {
        keptId(u"appId"_s, u"data.appid"_s),
        keptId(u"id"_s, holder.changeId, holder.idParameter),
    };
}

// The fill request of a dialog; its save stays disabled until the fill has arrived, so that a
// failed fill can never overwrite the stored text with an empty one.
void requestFill(FormLayer &form, const HolderFacts &holder, int type)
{
    if (QWidget *oper = form.element(QStringLiteral("oper")))
        oper->setEnabled(false);
    JsonDocument body = newSessionBody();
    body.setInt64(QStringLiteral("appId"), form.value(QStringLiteral("appId")).toLongLong());
    body.setInt64(holder.idParameter, form.value(QStringLiteral("id")).toLongLong());
    body.setInt(QStringLiteral("type"), type);
    form.requestInfo(holder.infoAction, body, [&form](const JsonDocument &reply) {
        form.fillFields(reply);
        if (QWidget *oper = form.element(QStringLiteral("oper")))
            oper->setEnabled(true);
    });
}

FormLayer makeDataDialog(Holder holder)
{
    const HolderFacts &h = facts(holder);
    return FormLayer({
        .layout = QStringLiteral("userSlistData.xml"),
        .table = QStringLiteral("userSlistData"),
        .action = h.dataAction,
        .fields = changeIds(h) +
                  QList<FormField>{textRow(u"data"_s, u"data.data"_s, {.maxBytes = 400},
                                           u"请输入长度小于400的用户数据."_s, u"data.data"_s)},
        .fill = [&h](FormLayer &form, const JsonDocument &) { requestFill(form, h, 1); },
        .succeeded = showMessageAndClose,
    });
}

FormLayer makeDeviceDialog(Holder holder)
{
    const HolderFacts &h = facts(holder);
    return FormLayer({
        .layout = QStringLiteral("userSlistMac.xml"),
        .table = QStringLiteral("userSlistMac"),
        .loading = ViewLoading::Direct,
        .action = h.deviceAction,
        // An empty device unbinds it.
        .fields = changeIds(h) +
                  QList<FormField>{textRow(u"mac"_s, u"data.mac"_s, {.maxBytes = h.deviceBytes},
                                           h.deviceMessage, u"data.mac"_s)},
        .fill = [&h](FormLayer &form, const JsonDocument &) { requestFill(form, h, 3); },
        .succeeded = showMessageAndClose,
    });
}

FormLayer makeDetailsDialog(Holder holder)
{
    const HolderFacts &h = facts(holder);
    return FormLayer({
        .layout = QStringLiteral("userSlistInfo.xml"),
        .table = QStringLiteral("userSlistInfo"),
        .loading = ViewLoading::Direct,
        .fields = changeIds(h) +
                  QList<FormField>{
                      {.element = u"createdTime"_s, .source = h.createdKeys[0]},
                      {.element = u"createdSite"_s, .source = h.createdKeys[1]},
                      {.element = u"createdIp"_s, .source = h.createdKeys[2]},
                      {.element = u"loginTime"_s, .source = u"data.loginTime"_s},
                      {.element = u"loginSite"_s, .source = u"data.loginSite"_s},
                      {.element = u"loginIp"_s, .source = u"data.loginIp"_s},
                  },
        .fill =
            [&h](FormLayer &form, const JsonDocument &) {
                if (!h.detailTitle.isEmpty())
                    form.setText(u"title"_s, h.detailTitle);
                requestFill(form, h, 2);
            },
    });
}

ListPage makeLogDialog(Holder holder)
{
    const HolderFacts &h = facts(holder);
    return ListPage({
        .layout = QStringLiteral("userSlistLog.xml"),
        .table = QStringLiteral("userSlistLog"),
        .action = h.logAction,
        .columns = {QStringLiteral("id"), QStringLiteral("createdTime"), QStringLiteral("ip"),
                    QStringLiteral("type"), QStringLiteral("remarks")},
        .copyCells = {2, 3, 4, 5},
        .parent = QStringLiteral("main"),
        .loading = h.logLoading,
        .keys =
            [&h](ListPage &log, JsonDocument &body) {
                body.setInt64(h.logId, log.parameters().getInt64(h.idParameter));
                body.setInt64(QStringLiteral("appid"),
                              log.parameters().getInt64(QStringLiteral("appId")));
                body.setInt(QStringLiteral("type"),
                            int(comboValue(log.named(QStringLiteral("type")))));
            },
        .keysFirst = true,
        .firstPageButtons = {QStringLiteral("search"), QStringLiteral("new")},
        .loaded =
            [](ListPage &log) {
                setElementText(log.named(QStringLiteral("title")),
                               QStringLiteral("用户操作日志 - ") +
                                   log.parameters().getText(QStringLiteral("name")));
                QWidget *type = log.named(QStringLiteral("type"));
                int id = 0;
                for (const char *caption : {"全部操作", "登录", "转绑", "充值", "扣点"})
                    addComboItem(type, QString::fromUtf8(caption), id++);
            },
    });
}

} // namespace

FormLayer &holderDataDialog(Holder holder)
{
    static FormLayer user = makeDataDialog(Holder::User);
    static FormLayer code = makeDataDialog(Holder::Code);
    return holder == Holder::User ? user : code;
}

FormLayer &holderDeviceDialog(Holder holder)
{
    static FormLayer user = makeDeviceDialog(Holder::User);
    static FormLayer code = makeDeviceDialog(Holder::Code);
    return holder == Holder::User ? user : code;
}

FormLayer &holderDetailsDialog(Holder holder)
{
    static FormLayer user = makeDetailsDialog(Holder::User);
    static FormLayer code = makeDetailsDialog(Holder::Code);
    return holder == Holder::User ? user : code;
}

ListPage &holderLogDialog(Holder holder)
{
    static ListPage user = makeLogDialog(Holder::User);
    static ListPage code = makeLogDialog(Holder::Code);
    return holder == Holder::User ? user : code;
}

FormLayer &userPasswordDialog()
{
    static FormLayer form({
        .layout = QStringLiteral("userSlistPwd.xml"),
        .table = QStringLiteral("userSlistPwd"),
        .action = QStringLiteral("setAppUserPwd"),
        .fields = changeIds(facts(Holder::User)) +
                  QList<FormField>{
                      // 0 the password, 1 the safety password
                      keptId(u"type"_s, u"data.type"_s),
                      textRow(u"pwd"_s, u"data.pwd"_s, {.minBytes = 6, .maxBytes = 16},
                              u"请输入6-16位的用户密码."_s),
                  },
        .fill =
            [](FormLayer &form, const JsonDocument &parameters) {
                if (parameters.getInt(u"type"_s) == 1)
                    form.setText(u"title"_s, u"修改安全密码"_s);
            },
        .succeeded = showMessageAndClose,
    });
    return form;
}

// A layout serves one holder at a time: the other holder's open dialog of it closes first.
void openHolderData(Holder holder, const JsonDocument &parameters)
{
    holderDataDialog(other(holder)).close();
    holderDataDialog(holder).open(parameters);
}

void openHolderDevice(Holder holder, const JsonDocument &parameters)
{
    holderDeviceDialog(other(holder)).close();
    holderDeviceDialog(holder).open(parameters);
}

void openHolderDetails(Holder holder, const JsonDocument &parameters)
{
    holderDetailsDialog(other(holder)).close();
    holderDetailsDialog(holder).open(parameters);
}

void openHolderLog(Holder holder, const JsonDocument &parameters)
{
    holderLogDialog(other(holder)).unload();
    holderLogDialog(holder).open(parameters);
}

void openUserPassword(const JsonDocument &parameters)
{
    userPasswordDialog().open(parameters);
}
