#include "pages/agents/agent_forms.h"

#include "pages/agents/agent_fields.h"
#include "pages/agents/agent_list.h"
#include "shell/layers.h"
#include "shell/views.h"
#include "toolkit/element.h"
#include "ui/form_layer.h"
#include "ui/list_page.h"

#include <QAbstractButton>

using namespace Qt::StringLiterals;

namespace {

// One name serves as the checkbox element, as the key in the power document and, with "f" added,
// as the element that agentPowerForm shows or hides. A new power needs all three; fillPowers and
// readPowers then pick it up from this list.
const QStringList &powerKeys()
{
    static const QStringList keys{"agent", "msg",    "userData", "mac",     "pwd",
                                  "pwds",  "online", "renew",    "userDel", "outCard"};
    return keys;
}

// The agent and account a form acts on, kept from its parameter document; prefix "data." or
// none.
QList<FormField> keptAgent(const QString &prefix)
{
    return {
        keptId(u"agentId"_s, prefix + u"agentid"_s),
        {.element = u"userName"_s,
         .key = prefix + u"username"_s,
         .source = u"userName"_s,
         .kept = true},
    };
}

const FormField kNickname =
    textRow(u"name"_s, u"data.name"_s, {.maxBytes = 20, .blank = Blank::Fails},
            u"请输入小于20位的昵称."_s, u"name"_s);
const FormField kState{.element = u"state"_s,
                       .key = u"data.state"_s,
                       .kind = FieldKind::Checked,
                       .source = u"state"_s};
const FormField kQq =
    textRow(u"qq"_s, u"data.qq"_s, {.minBytes = 6, .maxBytes = 12, .blank = Blank::Passes},
            u"请输入6-12位的QQ号码."_s, u"qq"_s);
const FormField kPhone =
    textRow(u"phone"_s, u"data.phone"_s, {.minBytes = 6, .maxBytes = 11, .blank = Blank::Passes},
            u"请输入6-11位的手机号码."_s, u"phone"_s);
const FormField kRemarks = textRow(u"remarks"_s, u"data.remarks"_s, {.maxBytes = 400},
                                   u"请输入长度小于400的备注."_s, u"remarks"_s);
const FormField kPassword = textRow(u"pwd"_s, u"data.pwd"_s, {.minBytes = 6, .maxBytes = 16},
                                    u"请输入6-16位的代理商密码."_s);

void fillPowers(FormLayer &form, const JsonDocument &parameters)
{
    const QString power = parameters.getText(u"power"_s);
    for (const QString &key : powerKeys())
        if (auto *box = form.element<QAbstractButton>(key))
            box->setChecked(powerValueSet(power, key));
}

// Every flag, the hidden ones too.
QList<FormField> powerFields()
{
    QList<FormField> fields;
    for (const QString &key : powerKeys())
        fields.append({.element = key, .key = u"power."_s + key, .kind = FieldKind::Flag});
    return fields;
}

} // namespace

FormLayer &agentEditForm()
{
    static FormLayer form({
        .table = u"agentSlistForm"_s,
        .action = u"setAppAgentList"_s,
        .fields =
            keptAgent(u"data."_s) + QList<FormField>{kNickname, kState, kQq, kPhone, kRemarks},
        .checkOrder = {u"name"_s, u"phone"_s},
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
        .layout = u"agentSlistAdd.xml"_s,
        .table = u"agentSlistForm"_s,
        .action = u"addAppAgentList"_s,
        .fields = {kNickname,
                   textRow(u"user"_s, u"data.userName"_s, {.minBytes = 6, .maxBytes = 16},
                           u"请输入6-16位的代理商账号."_s),
                   kPassword, kState,
                   moneyRow(u"balance"_s, u"data.balance"_s, {.min = 0, .max = 99999900},
                            u"请输入范围在0-999999之间的代理金额."_s),
                   kQq, kPhone, kRemarks},
        .checkOrder = {u"name"_s, u"user"_s, u"pwd"_s, u"balance"_s, u"phone"_s},
        .succeeded = reloadListThenClose(agentListPage),
    });
    return form;
}

FormLayer &agentBalanceForm()
{
    static FormLayer form({
        .table = u"agentSlistPrice"_s,
        .action = u"setAppAgentPrice"_s,
        // The name and the balance are shown, not sent; the remark is the transfer's own (not
        // the agent's, which the row also carries).
        .fields = {keptAgent(u"data."_s).front(),
                   {.element = u"name"_s, .source = u"name"_s},
                   {.element = u"balance"_s, .source = u"balance"_s},
                   moneyRow(u"price"_s, u"data.price"_s, {.min = -99999900, .max = 99999900},
                            u"请输入范围在-999999-999999之间的代理金额."_s),
                   textRow(u"remarks"_s, u"data.remarks"_s, {.maxBytes = 400},
                           u"请输入长度小于400的备注."_s)},
        .succeeded = reloadListThenClose(agentListPage),
    });
    return form;
}

FormLayer &agentPowerForm()
{
    static FormLayer form({
        .table = u"agentSlistPower"_s,
        .action = u"setAppAgentPower"_s,
        .fields = keptAgent(QString()) + powerFields(),
        // Only the powers the agent holds are offered; the others stay hidden (and unchecked
        // unless the sub-agent has them), yet all ten are sent.
        .prepare =
            [](FormLayer &form) {
                for (const QString &key : powerKeys())
                    showElement(form.element(key + u"f"_s), ownPowerSet(key));
            },
        .fill = fillPowers,
        .succeeded = reloadListThenClose(agentListPage),
    });
    return form;
}

FormLayer &agentPasswordForm()
{
    static FormLayer form({
        .table = u"userSlistPwd"_s,
        .action = u"setAppAgentPwd"_s,
        .fields = keptAgent(u"data."_s) + QList<FormField>{kPassword},
        .succeeded = showMessageAndClose,
    });
    return form;
}
