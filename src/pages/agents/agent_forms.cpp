#include "pages/agents/agent_forms.h"

#include "pages/agents/agent_fields.h"
#include "pages/agents/agent_list.h"
#include "shell/layers.h"
#include "shell/views.h"
#include "toolkit/element.h"
#include "ui/form_layer.h"
#include "ui/list_page.h"

#include <QAbstractButton>
#include <QPlainTextEdit>

using namespace Qt::StringLiterals;

namespace {

const QStringList &powerKeys()
{
    static const QStringList keys{"agent", "msg",    "userData", "mac",     "pwd",
                                  "pwds",  "online", "renew",    "userDel", "outCard"};
    return keys;
}

void wrapRemarks(FormLayer &form)
{
    if (auto *remarks = form.element<QPlainTextEdit>(u"remarks"_s))
        remarks->setLineWrapMode(QPlainTextEdit::WidgetWidth);
}

// The agent and account a form acts on, kept from its parameter document; prefix "data." or
// none.
QList<FormField> keptAgent(const QString &prefix)
{
    return {
        {.element = u"agentId"_s,
         .key = prefix + u"agentid"_s,
         .kind = FieldKind::Int64,
         .source = u"agentId"_s,
         .kept = true},
        {.element = u"userName"_s,
         .key = prefix + u"username"_s,
         .source = u"userName"_s,
         .kept = true},
    };
}

const FormField kNickname{.element = u"name"_s,
                          .key = u"data.name"_s,
                          .source = u"name"_s,
                          .rule = {.maxBytes = 20, .blank = Blank::Fails},
                          .message = u"请输入小于20位的昵称."_s};
const FormField kState{.element = u"state"_s,
                       .key = u"data.state"_s,
                       .kind = FieldKind::Checked,
                       .source = u"state"_s};
const FormField kQq{.element = u"qq"_s,
                    .key = u"data.qq"_s,
                    .source = u"qq"_s,
                    .rule = {.minBytes = 6, .maxBytes = 12, .blank = Blank::Passes},
                    .message = u"请输入6-12位的QQ号码."_s};
const FormField kPhone{.element = u"phone"_s,
                       .key = u"data.phone"_s,
                       .source = u"phone"_s,
                       .rule = {.minBytes = 6, .maxBytes = 11, .blank = Blank::Passes},
                       .message = u"请输入6-11位的手机号码."_s};
const FormField kRemarks{.element = u"remarks"_s,
                         .key = u"data.remarks"_s,
                         .source = u"remarks"_s,
                         .rule = {.maxBytes = 400},
                         .message = u"请输入长度小于400的备注."_s};
const FormField kPassword{.element = u"pwd"_s,
                          .key = u"data.pwd"_s,
                          .rule = {.minBytes = 6, .maxBytes = 16},
                          .message = u"请输入6-16位的代理商密码."_s};

void fillPowers(FormLayer &form, const JsonDocument &parameters)
{
    const QString power = parameters.getText(QStringLiteral("power"));
    for (const QString &key : powerKeys())
        if (auto *box = form.element<QAbstractButton>(key))
            box->setChecked(powerValueSet(power, key));
}

FormCheck readPowers(FormLayer &form, JsonDocument &body)
{
    // Every flag, the hidden ones too.
    for (const QString &key : powerKeys()) {
        auto *box = form.element<QAbstractButton>(key);
        body.setInt(QStringLiteral("power.") + key, box && box->isChecked() ? 1 : 0);
    }
    return {};
}

} // namespace

FormLayer &agentEditForm()
{
    static FormLayer form({
        .layout = QStringLiteral("agentSlistForm.xml"),
        .table = QStringLiteral("agentSlistForm"),
        .action = QStringLiteral("setAppAgentList"),
        .fields =
            keptAgent(u"data."_s) + QList<FormField>{kNickname, kState, kQq, kPhone, kRemarks},
        .checkOrder = {u"name"_s, u"phone"_s},
        .prepare = wrapRemarks,
        .question =
            [](FormLayer &form) {
                return checkedId(form.element(u"state"_s)) == 1
                           ? QStringLiteral("锁定代理将会收回属于该代理的用户到作者且不可还原,"
                                            "您确定要禁用该代理吗?")
                           : QString();
            },
        .succeeded = reloadListThenClose(agentListPage),
    });
    return form;
}

FormLayer &agentAddForm()
{
    static FormLayer form({
        .layout = QStringLiteral("agentSlistAdd.xml"),
        .table = QStringLiteral("agentSlistForm"),
        .action = QStringLiteral("addAppAgentList"),
        .fields = {kNickname,
                   {.element = u"user"_s,
                    .key = u"data.userName"_s,
                    .rule = {.minBytes = 6, .maxBytes = 16},
                    .message = u"请输入6-16位的代理商账号."_s},
                   kPassword,
                   kState,
                   {.element = u"balance"_s,
                    .key = u"data.balance"_s,
                    .kind = FieldKind::Money,
                    .rule = {.min = 0, .max = 99999900},
                    .message = u"请输入范围在0-999999之间的代理金额."_s},
                   kQq,
                   kPhone,
                   kRemarks},
        .checkOrder = {u"name"_s, u"user"_s, u"pwd"_s, u"balance"_s, u"phone"_s},
        .prepare = wrapRemarks,
        .succeeded = reloadListThenClose(agentListPage),
    });
    return form;
}

FormLayer &agentBalanceForm()
{
    static FormLayer form({
        .layout = QStringLiteral("agentSlistPrice.xml"),
        .table = QStringLiteral("agentSlistPrice"),
        .action = QStringLiteral("setAppAgentPrice"),
        // The name and the balance are shown, not sent.
        .fields = {keptAgent(u"data."_s).front(),
                   {.element = u"name"_s, .source = u"name"_s},
                   {.element = u"balance"_s, .source = u"balance"_s},
                   {.element = u"price"_s,
                    .key = u"data.price"_s,
                    .kind = FieldKind::Money,
                    .rule = {.min = -99999900, .max = 99999900},
                    .message = u"请输入范围在-999999-999999之间的代理金额."_s},
                   kRemarks},
        .prepare = wrapRemarks,
        .succeeded = reloadListThenClose(agentListPage),
    });
    return form;
}

FormLayer &agentPowerForm()
{
    static FormLayer form({
        .layout = QStringLiteral("agentSlistPower.xml"),
        .table = QStringLiteral("agentSlistPower"),
        .action = QStringLiteral("setAppAgentPower"),
        .fields = keptAgent(QString()),
        // Only the powers the agent holds are offered; the others stay hidden (and unchecked
        // unless the sub-agent has them), yet all ten are sent.
        .prepare =
            [](FormLayer &form) {
                for (const QString &key : powerKeys())
                    showElement(form.element(key + QStringLiteral("f")), ownPowerSet(key));
            },
        .fill = fillPowers,
        .read = readPowers,
        .succeeded = reloadListThenClose(agentListPage),
    });
    return form;
}

FormLayer &agentPasswordForm()
{
    static FormLayer form({
        .layout = QStringLiteral("userSlistPwd.xml"),
        .table = QStringLiteral("userSlistPwd"),
        .action = QStringLiteral("setAppAgentPwd"),
        .fields = keptAgent(u"data."_s) + QList<FormField>{kPassword},
        .succeeded = showMessageAndClose,
    });
    return form;
}
