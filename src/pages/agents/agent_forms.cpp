/*
 * Builds five agent dialogs, each a FormLayer held in a function-local static and described by its
 * layout, request action and callbacks. On opening, a fill function moves the parameters into the
 * fields, while keepAgent stores the agent's id and account as form values. On submitting, a read
 * function checks the fields and writes them to the request body, together with the stored values
 * where an agent already exists. The add form has no fill, since there is no agent to load. After
 * success the password form shows a message and closes; the others reload the agent list and
 * close.
 */
#include "pages/agents/agent_forms.h"

#include "pages/agents/agent_fields.h"
#include "pages/agents/agent_list.h"
#include "platform/gbk_text.h"
#include "shell/layers.h"
#include "shell/views.h"
#include "toolkit/element.h"
#include "ui/form_layer.h"
#include "ui/list_page.h"
#include "ui/number_text.h"

#include <QAbstractButton>
#include <QPlainTextEdit>

namespace {

// Slack for comparing parsed decimals with a limit, so that a tiny rounding error at the edge,
// such as 999999.00000001, is not refused.
constexpr double kTolerance = 0.0000001;

// One name serves as the checkbox element, as the key in the power document and, with "f" added,
// as the element that agentPowerForm shows or hides. A new power needs all three; fillPowers and
// readPowers then pick it up from this list.
const QStringList &powerKeys()
{
    static const QStringList keys{"agent", "msg",    "userData", "mac",     "pwd",
                                  "pwds",  "online", "renew",    "userDel", "outCard"};
    return keys;
}

// The null test lets a layout without a plain text editor of that name pass through unchanged.
void wrapRemarks(FormLayer &form, const QString &name = QStringLiteral("remarks"))
{
    if (auto *remarks = form.element<QPlainTextEdit>(name))
        remarks->setLineWrapMode(QPlainTextEdit::WidgetWidth);
}

// The order of the list decides which message the user sees: with a blank name and a three-digit
// phone number, the name's message wins. The arguments are evaluated before the call, so the later
// checks run even when an earlier one has failed.
FormCheck firstFault(std::initializer_list<QString> faults)
{
    for (const QString &fault : faults)
        if (!fault.isEmpty())
            return FormCheck::fail(fault);
    return {};
}

// The body is filled before the checks are evaluated, so a failing form returns its fault with the
// body already written. The agent's id and account come from the values keepAgent stored, not from
// editable fields.
FormCheck readEdit(FormLayer &form, JsonDocument &body)
{
    const QString name = form.text(QStringLiteral("name"));
    const QString phone = form.text(QStringLiteral("phone"));
    const QString qq = form.text(QStringLiteral("qq"));
    const QString remarks = form.text(QStringLiteral("remarks"));
    body.setInt64(QStringLiteral("data.agentid"),
                  form.value(QStringLiteral("agentId")).toLongLong());
    body.setText(QStringLiteral("data.username"),
                 form.value(QStringLiteral("userName")).toString());
    body.setText(QStringLiteral("data.name"), name);
    body.setInt(QStringLiteral("data.state"), checkedState(form.element(QStringLiteral("state"))));
    body.setText(QStringLiteral("data.qq"), qq);
    body.setText(QStringLiteral("data.phone"), phone);
    body.setText(QStringLiteral("data.remarks"), remarks);
    return firstFault({nicknameFault(name), phoneFault(phone), qqFault(qq), remarkFault(remarks)});
}

// Account and password are required, because empty text has 0 bytes and falls below the minimum of
// 6; phone and QQ may stay empty. The account goes out under the key userName, whereas the edit,
// power and password requests spell it username.
FormCheck readAdd(FormLayer &form, JsonDocument &body)
{
    const QString name = form.text(QStringLiteral("name"));
    const QString account = form.text(QStringLiteral("user"));
    const QString pwd = form.text(QStringLiteral("pwd"));
    const double balance = leadingDouble(form.text(QStringLiteral("balance")));
    const QString qq = form.text(QStringLiteral("qq"));
    const QString phone = form.text(QStringLiteral("phone"));
    const QString remarks = form.text(QStringLiteral("remarks"));
    body.setText(QStringLiteral("data.name"), name);
    body.setText(QStringLiteral("data.userName"), account);
    body.setText(QStringLiteral("data.pwd"), pwd);
    body.setInt(QStringLiteral("data.state"), checkedState(form.element(QStringLiteral("state"))));
    body.setDouble(QStringLiteral("data.balance"), balance);
    body.setText(QStringLiteral("data.qq"), qq);
    body.setText(QStringLiteral("data.phone"), phone);
    body.setText(QStringLiteral("data.remarks"), remarks);
    // Both lengths are in GBK bytes, so eight Chinese characters already reach the limit of 16.
    const int accountBytes = gbkByteLength(account);
    const int pwdBytes = gbkByteLength(pwd);
    return firstFault({
        nicknameFault(name),
        accountBytes < 6 || accountBytes > 16 ? QStringLiteral("请输入6-16位的代理商账号.")
                                              : QString(),
        pwdBytes < 6 || pwdBytes > 16 ? QStringLiteral("请输入6-16位的代理商密码.") : QString(),
        balance < -kTolerance || balance > 999999 + kTolerance
            ? QStringLiteral("请输入范围在0-999999之间的代理金额.")
            : QString(),
        phoneFault(phone),
        qqFault(qq),
        remarkFault(remarks),
    });
}

// A negative amount is accepted down to -999999, unlike the opening balance in readAdd, whose
// range starts at 0. Both checks return before anything is written to the body.
FormCheck readBalance(FormLayer &form, JsonDocument &body)
{
    const double amount = leadingDouble(form.text(QStringLiteral("price")));
    const QString remarks = form.text(QStringLiteral("remarks"));
    if (amount < -999999 - kTolerance || amount > 999999 + kTolerance)
        return FormCheck::fail(QStringLiteral("请输入范围在-999999-999999之间的代理金额."));
    if (const QString fault = remarkFault(remarks); !fault.isEmpty())
        return FormCheck::fail(fault);
    body.setInt64(QStringLiteral("data.agentid"),
                  form.value(QStringLiteral("agentId")).toLongLong());
    body.setDouble(QStringLiteral("data.price"), amount);
    body.setText(QStringLiteral("data.remarks"), remarks);
    return {};
}

// The agent and account the form acts on, from its parameter document.
void keepAgent(FormLayer &form, const JsonDocument &parameters)
{
    form.setValue(QStringLiteral("agentId"), parameters.getInt64(QStringLiteral("agentId")));
    form.setValue(QStringLiteral("userName"), parameters.getText(QStringLiteral("userName")));
}

// The power parameter is itself JSON held as text, and powerValueSet parses it again for each key.
// setChecked receives false as well as true, so ticks left by the previous agent are cleared in
// this shared form: {"agent":1,"msg":0} ticks agent and clears the other nine.
void fillPowers(FormLayer &form, const JsonDocument &parameters)
{
    keepAgent(form, parameters);
    const QString power = parameters.getText(QStringLiteral("power"));
    for (const QString &key : powerKeys())
        if (auto *box = form.element<QAbstractButton>(key))
            box->setChecked(powerValueSet(power, key));
}

// The keys sit at the top of the body here, without the "data." prefix that the other readers of
// these forms use.
FormCheck readPowers(FormLayer &form, JsonDocument &body)
{
    body.setInt64(QStringLiteral("agentid"), form.value(QStringLiteral("agentId")).toLongLong());
    body.setText(QStringLiteral("username"), form.value(QStringLiteral("userName")).toString());
    // Every flag, the hidden ones too.
    for (const QString &key : powerKeys()) {
        // A box that cannot be found is sent as 0, so the request still names the full set of
        // powers.
        auto *box = form.element<QAbstractButton>(key);
        body.setInt(QStringLiteral("power.") + key, box && box->isChecked() ? 1 : 0);
    }
    return {};
}

// An empty password measures 0 bytes and is refused like any other short one. The agent comes from
// keepAgent, which agentPasswordForm uses directly as its fill.
FormCheck readPassword(FormLayer &form, JsonDocument &body)
{
    const QString pwd = form.text(QStringLiteral("pwd"));
    const int bytes = gbkByteLength(pwd);
    if (bytes < 6 || bytes > 16)
        return FormCheck::fail(QStringLiteral("请输入6-16位的代理商密码."));
    body.setInt64(QStringLiteral("data.agentid"),
                  form.value(QStringLiteral("agentId")).toLongLong());
    body.setText(QStringLiteral("data.username"),
                 form.value(QStringLiteral("userName")).toString());
    body.setText(QStringLiteral("data.pwd"), pwd);
    return {};
}

} // namespace

FormLayer &agentEditForm()
{
    // Repeated calls return this same object, so fill has to overwrite whatever the previously
    // edited agent left in the fields.
    static FormLayer form({
        .layout = QStringLiteral("agentSlistForm.xml"),
        .table = QStringLiteral("agentSlistForm"),
        .action = QStringLiteral("setAppAgentList"),
        .prepare = [](FormLayer &form) { wrapRemarks(form); },
        .fill =
            [](FormLayer &form, const JsonDocument &parameters) {
                keepAgent(form, parameters);
                for (const char *key : {"name", "phone", "qq", "remarks"})
                    form.setText(QString::fromUtf8(key),
                                 parameters.getText(QString::fromUtf8(key)));
                // agentRowAction passes 0 for a row marked 正常 and 1 for other text; checkState
                // looks for a button with that number as its element id.
                checkState(form.element(QStringLiteral("state")),
                           parameters.getInt(QStringLiteral("state")));
            },
        .read = readEdit,
        .question =
            [](FormLayer &form) {
                // State 1 locks the agent, which the text describes as irreversible, so a question
                // is returned for it and an empty string for other states. The test looks at the
                // selected state, not at whether it changed, so saving an agent that is already
                // locked asks again.
                return checkedState(form.element(QStringLiteral("state"))) == 1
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
    // Uses the same table name as the edit form but a layout of its own. agentListLoaded opens it
    // without parameters, so nothing identifies an agent here and readAdd takes its values from
    // the fields.
    static FormLayer form({
        .layout = QStringLiteral("agentSlistAdd.xml"),
        .table = QStringLiteral("agentSlistForm"),
        .action = QStringLiteral("addAppAgentList"),
        .prepare = [](FormLayer &form) { wrapRemarks(form); },
        .read = readAdd,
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
        .prepare = [](FormLayer &form) { wrapRemarks(form); },
        .fill =
            [](FormLayer &form, const JsonDocument &parameters) {
                // The name and current balance are put on the form for the user to see;
                // readBalance takes the amount from price and ignores both.
                keepAgent(form, parameters);
                form.setText(QStringLiteral("name"), parameters.getText(QStringLiteral("name")));
                form.setText(QStringLiteral("balance"),
                             parameters.getText(QStringLiteral("balance")));
            },
        .read = readBalance,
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
        // Only the powers the agent holds are offered; the others stay hidden (and unchecked
        // unless the sub-agent has them), yet all ten are sent.
        .prepare =
            [](FormLayer &form) {
                // The flags tested here belong to the signed-in session, while fillPowers ticks
                // the boxes from the sub-agent's document.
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
        .fill = keepAgent,
        .read = readPassword,
        .succeeded = showMessageAndClose,
    });
    return form;
}
