#include "pages/users/holder_dialogs.h"

#include "shell/layers.h"
#include "shell/session_body.h"
#include "toolkit/element.h"
#include "toolkit/events.h"
#include "ui/combo_fill.h"
#include "ui/form_layer.h"
#include "ui/list_page.h"
#include "ui/row_actions.h"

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
    QString nameColumn; // the row's column of the holder's name
    QString logAction;  // the log list ("<logId>", "appid", "type")
    QString logId;      // the id key of the log request
    ViewLoading logLoading;
    QString detailTitle; // empty: the layout's title stays
    QStringList createdKeys;
};

const HolderFacts &facts(Holder holder)
{
    static const HolderFacts user{
        .idParameter = u"userId"_s,
        .infoAction = u"getAppUserInfo"_s,
        .changeId = u"data.userid"_s,
        .dataAction = u"setAppUserData"_s,
        .deviceAction = u"setAppUserMac"_s,
        .deviceBytes = 50,
        .deviceMessage = u"请输入长度小于50的设备数据."_s,
        .nameColumn = u"user"_s,
        .logAction = u"getAppUserLogs"_s,
        .logId = u"userid"_s,
        .logLoading = ViewLoading::Loader,
        .createdKeys = {u"data.createdTime"_s, u"data.createdSite"_s, u"data.createdIp"_s},
    };
    static const HolderFacts code{
        .idParameter = u"cdkeyId"_s,
        .infoAction = u"getAppCdkeyInfo"_s,
        .changeId = u"data.cdkeyid"_s,
        .dataAction = u"setAppCdkeyData"_s,
        .deviceAction = u"setAppCdkeyMac"_s,
        .deviceBytes = 32,
        .deviceMessage = u"请输入长度小于32的设备数据."_s,
        .nameColumn = u"cdkey"_s,
        .logAction = u"getAppCdkeyLogs"_s,
        .logId = u"cdkeyid"_s,
        .logLoading = ViewLoading::Direct,
        .detailTitle = u"单码详情"_s,
        .createdKeys = {u"data.lifeTime"_s, u"data.lifeSite"_s, u"data.lifeIp"_s},
    };
    return holder == Holder::User ? user : code;
}

Holder other(Holder holder)
{
    return holder == Holder::User ? Holder::Code : Holder::User;
}

void closeLayer(FormLayer &form)
{
    form.close();
}

void closeLayer(ListPage &list)
{
    list.unload();
}

// A menu item opening the holder's dialog with the row. A layout serves one holder at a time:
// the other holder's open dialog of it closes first.
template <typename Layer, Layer &(*dialog)(Holder)>
RowMenuItem opening(QString caption, QString power, Holder holder)
{
    return opensLayer(std::move(caption), std::move(power), [holder]() -> Layer & {
        closeLayer(dialog(other(holder)));
        return dialog(holder);
    });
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
void requestFill(FormLayer &form, Holder holder, int type)
{
    if (QWidget *oper = form.element(u"oper"_s))
        oper->setEnabled(false);
    requestHolderInfo(form, holder, form.value(u"appId"_s).toLongLong(),
                      form.value(u"id"_s).toLongLong(), type, [&form](const JsonDocument &reply) {
                          form.fillFields(reply);
                          if (QWidget *oper = form.element(u"oper"_s))
                              oper->setEnabled(true);
                      });
}

// A dialog that changes one text of the holder, filled from the info reply of its type.
FormLayer textDialog(Holder holder, FormSpec spec, const FormField &text, int type)
{
    spec.fields = changeIds(facts(holder)) + QList<FormField>{text};
    spec.fill = [holder, type](FormLayer &form, const JsonDocument &) {
        requestFill(form, holder, type);
    };
    spec.succeeded = showMessageAndClose;
    return FormLayer(std::move(spec));
}

FormLayer makeDataDialog(Holder holder)
{
    const HolderFacts &h = facts(holder);
    return textDialog(holder, {.table = u"userSlistData"_s, .action = h.dataAction},
                      textRow(u"data"_s, u"data.data"_s, {.maxBytes = 400},
                              u"请输入长度小于400的用户数据."_s, u"data.data"_s),
                      1);
}

FormLayer makeDeviceDialog(Holder holder)
{
    const HolderFacts &h = facts(holder);
    // An empty device unbinds it.
    return textDialog(
        holder,
        {.table = u"userSlistMac"_s, .loading = ViewLoading::Direct, .action = h.deviceAction},
        textRow(u"mac"_s, u"data.mac"_s, {.maxBytes = h.deviceBytes}, h.deviceMessage,
                u"data.mac"_s),
        3);
}

FormLayer makeDetailsDialog(Holder holder)
{
    const HolderFacts &h = facts(holder);
    return FormLayer({
        .table = u"userSlistInfo"_s,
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
            [&h, holder](FormLayer &form, const JsonDocument &) {
                if (!h.detailTitle.isEmpty())
                    form.setText(u"title"_s, h.detailTitle);
                requestFill(form, holder, 2);
            },
    });
}

ListPage makeLogDialog(Holder holder)
{
    const HolderFacts &h = facts(holder);
    return ListPage({
        .table = u"userSlistLog"_s,
        .action = h.logAction,
        .columns = u"id createdTime ip type remarks"_s.split(u' '),
        .copyCells = {2, 3, 4, 5},
        .parent = u"main"_s,
        .titlePrefix = u"用户操作日志 - "_s,
        .loading = h.logLoading,
        .keyFields = {parameterKey(h.logId, h.idParameter), parameterKey(u"appid"_s, u"appId"_s),
                      chooserKey(u"type"_s, u"type"_s)},
        .firstPageButtons = {u"search"_s, u"new"_s},
        .loaded =
            [](ListPage &log) {
                addComboCaptions(log.named(u"type"_s),
                                 {u"全部操作"_s, u"登录"_s, u"转绑"_s, u"充值"_s, u"扣点"_s});
            },
    });
}

// One dialog of each holder, built when first asked for.
template <typename Layer, Layer (*make)(Holder)> Layer &perHolder(Holder holder)
{
    static Layer user = make(Holder::User);
    static Layer code = make(Holder::Code);
    return holder == Holder::User ? user : code;
}

} // namespace

FormLayer &holderDataDialog(Holder holder)
{
    return perHolder<FormLayer, makeDataDialog>(holder);
}

FormLayer &holderDeviceDialog(Holder holder)
{
    return perHolder<FormLayer, makeDeviceDialog>(holder);
}

FormLayer &holderDetailsDialog(Holder holder)
{
    return perHolder<FormLayer, makeDetailsDialog>(holder);
}

ListPage &holderLogDialog(Holder holder)
{
    return perHolder<ListPage, makeLogDialog>(holder);
}

FormLayer &userPasswordDialog()
{
    static FormLayer form({
        .table = u"userSlistPwd"_s,
        .action = u"setAppUserPwd"_s,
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

void openUserPassword(const JsonDocument &parameters)
{
    userPasswordDialog().open(parameters);
}

namespace {

// A parameter document from a row: the id under idKey, "appId" and "name" (the holder's name).
JsonDocument rowParameters(ListPage &page, int row, const QString &idKey, Holder holder)
{
    JsonDocument parameters = JsonDocument::newObject();
    parameters.setInt64(idKey, page.row(row).getInt64(u"id"_s));
    parameters.setInt64(u"appId"_s, page.row(row).getInt64(u"appId"_s));
    parameters.setText(u"name"_s, page.row(row).getText(facts(holder).nameColumn));
    return parameters;
}

QList<RowMenuItem> holderMenu(Holder holder, const QList<RowMenuItem> &passwords,
                              std::function<void(QWidget *anchor)> remove)
{
    const QString noun = holder == Holder::User ? u"用户"_s : u"单码"_s;
    return QList<RowMenuItem>{
               opening<FormLayer, holderDataDialog>(noun + u"数据"_s, u"userData"_s, holder),
               opening<FormLayer, holderDeviceDialog>(u"绑定设备"_s, u"mac"_s, holder)} +
           passwords +
           QList<RowMenuItem>{
               opening<FormLayer, holderDetailsDialog>(noun + u"详情"_s, {}, holder),
               opening<ListPage, holderLogDialog>(noun + u"日志"_s, {}, holder),
               {u"删除"_s + noun, u"userDel"_s, [remove](const JsonDocument &, QWidget *anchor) {
                    if (isLive(anchor))
                        remove(anchor);
                }}};
}

} // namespace

FormField holderKeptId(Holder holder)
{
    return keptId(facts(holder).idParameter, facts(holder).changeId);
}

void requestHolderInfo(FormLayer &form, Holder holder, qint64 app, qint64 id, int type,
                       std::function<void(const JsonDocument &reply)> filled)
{
    JsonDocument body = newSessionBody();
    body.setInt64(u"appId"_s, app);
    body.setInt64(facts(holder).idParameter, id);
    body.setInt(u"type"_s, type);
    form.requestInfo(facts(holder).infoAction, body, std::move(filled));
}

QList<RowCommand> holderRowCommands(Holder holder, FormLayer &(*edit)(),
                                    const QList<RowMenuItem> &passwords, const RowsAction &remove)
{
    return {{u"编辑"_s,
             [holder, edit](ListPage &page, int row, QWidget *) {
                 edit().open(rowParameters(page, row, u"userId"_s, holder));
             }},
            {u"更多"_s, [holder, passwords, remove](ListPage &page, int row, QWidget *button) {
                 JsonDocument parameters =
                     rowParameters(page, row, facts(holder).idParameter, holder);
                 if (holder == Holder::User)
                     parameters.setInt(u"userType"_s, 1);
                 openRowMenu(button, parameters,
                             holderMenu(holder, passwords, [&page, remove](QWidget *anchor) {
                                 runRowsAction(page, remove, anchor);
                             }));
             }}};
}
