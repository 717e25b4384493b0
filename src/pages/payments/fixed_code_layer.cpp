/*
 * Shows the fixed-amount codes of one account as a list layer with an add and an edit form. The
 * account id arrives in the layer's opening parameters, and currentAccount reads it back for the
 * list request, the deletion and both forms. From the forms it returns as a form value, which
 * readCode puts into the request. Layer and forms are statics built at first use, and a successful
 * send is handled by the hook from reloadListThenClose.
 */
#include "pages/payments/fixed_code_layer.h"

#include "pages/payments/payment_rules.h"
#include "pages/store/store_rules.h"
#include "platform/gbk_text.h"
#include "shell/layers.h"
#include "toolkit/element.h"
#include "toolkit/events.h"
#include "ui/combo_fill.h"
#include "ui/form_layer.h"
#include "ui/list_page.h"
#include "ui/number_text.h"
#include "ui/row_actions.h"

namespace {

// The account is looked up at each call instead of being stored, so handlers wired once still
// follow the parameters the layer holds now.
qint64 currentAccount()
{
    return fixedCodeLayer().parameters().getInt64(QStringLiteral("mentId"));
}

// The rows carry "appId" and "version" too: the list has neither, so both repeat the id.
const RowsAction &removeCodes()
{
    static const RowsAction action{
        .action = QStringLiteral("delPayCodeList"),
        .fields = QStringLiteral("id appId version-"),
        .missingFieldsReadFirst = true,
        .leadingKeys =
            [](ListPage &, JsonDocument &body) {
                // Request bodies spell the keys "mentid" and "codeid", while parameters and form
                // values use "mentId" and "codeId". Keep the two spellings apart when adding a
                // field.
                body.setInt64(QStringLiteral("mentid"), currentAccount());
            },
        .questions = deleteQuestions(),
    };
    return action;
}

void prepareCode(FormLayer &form)
{
    fillPaymentStates(form.element(QStringLiteral("state")));
    wireCodeButtons(form);
}

// Unlike the account form, adding needs a fill hook here: a new code has to name the account it
// belongs to.
void fillCodeAdd(FormLayer &form, const JsonDocument &parameters)
{
    form.setValue(QStringLiteral("mentId"), parameters.getInt64(QStringLiteral("mentId")));
}

void fillCodeEdit(FormLayer &form, const JsonDocument &row)
{
    form.setText(QStringLiteral("title"), QStringLiteral("编辑固码"));
    form.setText(QStringLiteral("oper"), QStringLiteral("编辑"));
    form.setValue(QStringLiteral("mentId"), row.getInt64(QStringLiteral("mentId")));
    // Storing "codeId" is what makes the request an edit of an existing code; readCode tests
    // whether it is there.
    form.setValue(QStringLiteral("codeId"), row.getInt64(QStringLiteral("codeId")));
    selectComboValue(form.element(QStringLiteral("state")), row.getInt(QStringLiteral("state")));
    for (const char *key : {"money", "code", "remarks"})
        form.setText(QString::fromUtf8(key), row.getText(QString::fromUtf8(key)));
}

// Like readAccount, this fills body before checking, and the first failed check supplies the
// message. The account id is written for adding and editing alike.
FormCheck readCode(FormLayer &form, JsonDocument &body)
{
    body.setInt64(QStringLiteral("data.mentid"), form.value(QStringLiteral("mentId")).toLongLong());
    const QVariant codeId = form.value(QStringLiteral("codeId"));
    // fillCodeAdd stores no "codeId", so a new code is sent without "data.codeid".
    if (codeId.isValid())
        body.setInt64(QStringLiteral("data.codeid"), codeId.toLongLong());
    const double money = leadingDouble(form.text(QStringLiteral("money")));
    const QString code = form.text(QStringLiteral("code"));
    const QString remarks = form.text(QStringLiteral("remarks"));
    body.setInt64(QStringLiteral("data.state"), comboValue(form.element(QStringLiteral("state"))));
    body.setDouble(QStringLiteral("data.money"), money);
    body.setText(QStringLiteral("data.code"), code);
    body.setText(QStringLiteral("data.remarks"), remarks);
    // An amount is required here, whereas an account's price may be 0. 0 fails, 0.01 and 99999.99
    // pass, and 100000 fails; the small margins absorb rounding in the double.
    if (money <= 0.0000001 || money > 99999.99 + 1e-7)
        return FormCheck::fail(QStringLiteral("请输入正确的二维码金额."));
    // The text is tested for being blank and nothing more. The form does not carry the account's
    // type, so there is no match against Alipay or WeChat as in readAccount.
    if (isBlank(code))
        return FormCheck::fail(QStringLiteral("请上传没有设置金额的收款码."));
    if (gbkByteLength(remarks) > 400)
        return FormCheck::fail(QStringLiteral("请输入长度小于400的备注."));
    return {};
}

// Both forms have a fill hook, and the flag picks which one. fixedCodeLayer is handed over as a
// function and not called here.
FormSpec codeFormSpec(const char *action, bool editing)
{
    return {
        .layout = QStringLiteral("makeSlistFixedForm.xml"),
        .table = QStringLiteral("makeSlistFixedForm"),
        .action = QString::fromUtf8(action),
        .prepare = prepareCode,
        .fill = editing ? fillCodeEdit : fillCodeAdd,
        .read = readCode,
        .succeeded = reloadListThenClose(fixedCodeLayer),
    };
}

// Cells are read by column name, so this list's columns can be reordered without touching the code
// here.
void codeRowAction(ListPage &page, QWidget *button, int row, const QString &caption)
{
    if (caption == QStringLiteral("编辑")) {
        JsonDocument parameters = JsonDocument::newObject();
        parameters.setInt64(QStringLiteral("mentId"), currentAccount());
        parameters.setInt64(QStringLiteral("codeId"),
                            leadingInt64(page.cell(row, QStringLiteral("id"))));
        parameters.setText(QStringLiteral("money"), page.cell(row, QStringLiteral("money")));
        // The state cell holds text; "正常" becomes 0 and anything else 1, the numbers
        // fillPaymentStates gives its items.
        parameters.setInt(QStringLiteral("state"),
                          paymentStateOfText(page.cell(row, QStringLiteral("state"))));
        parameters.setText(QStringLiteral("code"), page.cell(row, QStringLiteral("code")));
        parameters.setText(QStringLiteral("remarks"), page.cell(row, QStringLiteral("remarks")));
        fixedCodeEditForm().open(parameters.toJson());
    } else if (caption == QStringLiteral("删除")) {
        runRowsAction(page, removeCodes(), button);
    }
}

void wireCodeLayer(ListPage &page)
{
    // The name comes from the account row that opened the layer: for an account "A" the title
    // reads "固码配置 - A".
    setElementText(page.named(QStringLiteral("title")),
                   QStringLiteral("固码配置 - ") +
                       page.parameters().getText(QStringLiteral("name")));
    registerEvent(page.named(QStringLiteral("add")), Event::Click, [] {
        JsonDocument parameters = JsonDocument::newObject();
        // The account is read at the click and not at wiring, so the add form gets the one the
        // layer is showing.
        parameters.setInt64(QStringLiteral("mentId"), currentAccount());
        fixedCodeAddForm().open(parameters.toJson());
    });
    registerEvent(page.named(QStringLiteral("delSet")), Event::Click,
                  [&page] { runRowsAction(page, removeCodes()); });
}

} // namespace

ListPage &fixedCodeLayer()
{
    // The hooks call currentAccount, which calls fixedCodeLayer again. They must not run while
    // this static is still being constructed, because entering its initialisation a second time is
    // undefined behaviour.
    static ListPage layer({
        .layout = QStringLiteral("makeSlistFixed.xml"),
        .table = QStringLiteral("makeSlistFixed"),
        .action = QStringLiteral("getPayCodeList"),
        .columns = {QStringLiteral("id"), QStringLiteral("money"), QStringLiteral("state"),
                    QStringLiteral("code"), QStringLiteral("remarks"),
                    QStringLiteral("createdTime"), QStringLiteral("edit"), QStringLiteral("dele")},
        .copyCells = {2, 3, 4, 5, 6},
        .actions = {{101, QStringLiteral("edit")}, {102, QStringLiteral("dele")}},
        .parent = QStringLiteral("main"),
        .keys =
            [](ListPage &, JsonDocument &body) {
                body.setInt64(QStringLiteral("mentid"), currentAccount());
            },
        .keysFirst = true,
        .rowAction = codeRowAction,
        .firstPageButtons = {QStringLiteral("new")},
        .loaded = wireCodeLayer,
    });
    return layer;
}

FormLayer &fixedCodeAddForm()
{
    static FormLayer form(codeFormSpec("addPayCodeList", false));
    return form;
}

FormLayer &fixedCodeEditForm()
{
    static FormLayer form(codeFormSpec("setPayCodeList", true));
    return form;
}
