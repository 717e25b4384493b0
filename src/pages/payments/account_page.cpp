/*
 * Builds the payment account list and the two forms that add and edit an account. Page and forms
 * are function-local statics, built at first use, and the callbacks reach one another through
 * those accessors. An edit click packs the row's cells into JSON, which fillAccount unpacks into
 * the form; readAccount then turns the form into the request body and checks it. After a
 * successful send, the hook from reloadListThenClose takes over. The row actions sit outside the
 * unnamed namespace because the transfer records call them too.
 */
#include "pages/payments/account_page.h"

#include "pages/payments/fixed_code_layer.h"
#include "pages/payments/payment_rules.h"
#include "pages/store/store_rules.h"
#include "platform/gbk_text.h"
#include "shell/external_links.h"
#include "shell/layers.h"
#include "shell/views.h"
#include "toolkit/events.h"
#include "ui/combo_fill.h"
#include "ui/form_layer.h"
#include "ui/list_binding.h"
#include "ui/list_page.h"
#include "ui/number_text.h"
#include "ui/row_actions.h"

namespace {

// Positions of an account row's columns.
enum AccountColumn { Id = 0, Name, Type, State, Count, Price, Code, Remarks };

// One description serves both ways of deleting: the row action passes its button to runRowsAction,
// while the page's "delSet" button passes none. It is static, so the returned reference stays
// valid.
const RowsAction &removeAccounts()
{
    static const RowsAction action{.action = QStringLiteral("delPayMentList"),
                                   .fields = QStringLiteral("id"),
                                   .questions = deleteQuestions(),
                                   .guard = Guard::SendThenLoading};
    return action;
}

// fillAccount selects combo items by number, so these items have to be in place before it runs.
void prepareAccount(FormLayer &form)
{
    fillAccountTypes(form.element(QStringLiteral("type")));
    fillPaymentStates(form.element(QStringLiteral("state")));
    wireCodeButtons(form);
}

void fillAccount(FormLayer &form, const JsonDocument &row)
{
    form.setText(QStringLiteral("title"), QStringLiteral("编辑收款码"));
    form.setText(QStringLiteral("oper"), QStringLiteral("编辑"));
    // The id has no edit of its own. It is kept as a form value, and readAccount picks it up from
    // there as "data.id".
    form.setValue(QStringLiteral("mentId"), row.getInt64(QStringLiteral("mentId")));
    for (const char *key : {"name", "count", "price", "code", "remarks"})
        form.setText(QString::fromUtf8(key), row.getText(QString::fromUtf8(key)));
    selectComboValue(form.element(QStringLiteral("type")), row.getInt(QStringLiteral("type")));
    selectComboValue(form.element(QStringLiteral("state")), row.getInt(QStringLiteral("state")));
}

// Writes the fields into body first and checks them afterwards, so body is filled even when a
// check fails. The checks run from top to bottom, and the first failure decides the message shown.
// A default FormCheck means that all of them passed.
FormCheck readAccount(FormLayer &form, JsonDocument &body)
{
    const QVariant mentId = form.value(QStringLiteral("mentId"));
    // The add form has no fill hook to store "mentId", so its request goes out without "data.id";
    // an edit sends the id of the row it was opened from.
    if (mentId.isValid())
        body.setInt64(QStringLiteral("data.id"), mentId.toLongLong());
    const QString name = form.text(QStringLiteral("name"));
    const qint64 type = comboValue(form.element(QStringLiteral("type")));
    const qint64 count = leadingInt64(form.text(QStringLiteral("count")));
    const double price = leadingDouble(form.text(QStringLiteral("price")));
    const QString code = form.text(QStringLiteral("code"));
    const QString remarks = form.text(QStringLiteral("remarks"));
    body.setText(QStringLiteral("data.name"), name);
    body.setInt64(QStringLiteral("data.type"), type);
    body.setInt64(QStringLiteral("data.state"), comboValue(form.element(QStringLiteral("state"))));
    body.setInt64(QStringLiteral("data.count"), count);
    body.setDouble(QStringLiteral("data.price"), price);
    body.setText(QStringLiteral("data.code"), code);
    body.setText(QStringLiteral("data.remarks"), remarks);
    // The limit counts GBK bytes, not characters: ten Chinese characters make 20 bytes and pass,
    // an eleventh makes 22 and fails. Exactly 20 is accepted.
    if (isBlank(name) || gbkByteLength(name) > 20)
        return FormCheck::fail(QStringLiteral("请输入小于20位的账号名称."));
    // Both ends are allowed: 0 and 99999 pass, -1 and 100000 fail.
    if (count < 0 || count > 99999)
        return FormCheck::fail(QStringLiteral("请输入范围在99999以内的次数."));
    // The margin of 1e-7 keeps rounding in the double from refusing a value at the edge. 0 and
    // 99999.99 pass, 100000 fails.
    if (price < -1e-7 || price > 99999.99 + 1e-7)
        return FormCheck::fail(QStringLiteral("请输入范围在99999.99以内的额度."));
    if (isBlank(code))
        return FormCheck::fail(QStringLiteral("请上传没有设置金额的收款码."));
    // The decoded text has to fit the chosen type: type 1 needs the Alipay host somewhere in it,
    // type 2 the letters "wxp". The match is case-sensitive and may be at any position.
    if (type == 1 && !code.contains(alipayCodeHost()))
        return FormCheck::fail(QStringLiteral("请上传正确的支付宝收款码."));
    if (type == 2 && !code.contains(QStringLiteral("wxp")))
        return FormCheck::fail(QStringLiteral("请上传正确的微信收款码."));
    // 400 GBK bytes are 200 Chinese characters; empty remarks pass.
    if (gbkByteLength(remarks) > 400)
        return FormCheck::fail(QStringLiteral("请输入长度小于400的备注."));
    return {};
}

// Both forms share layout, checks and success hook. They differ in the action name and in the fill
// hook, which stays empty for adding.
FormSpec accountFormSpec(const char *action, bool editing)
{
    return {
        .layout = QStringLiteral("makeSlistForm.xml"),
        .table = QStringLiteral("makeSlistForm"),
        .action = QString::fromUtf8(action),
        .prepare = prepareAccount,
        .fill = editing ? decltype(FormSpec::fill)(fillAccount) : nullptr,
        .read = readAccount,
        .succeeded = reloadListThenClose(accountPage),
    };
}

void wireAccountButtons(ListPage &page)
{
    // The form is fetched inside the handler, so it is not built until the first click.
    registerEvent(page.named(QStringLiteral("add")), Event::Click, [] { accountAddForm().open(); });
    // Capturing the page by reference works because it is the static of accountPage and outlives
    // the handler.
    registerEvent(page.named(QStringLiteral("delSet")), Event::Click,
                  [&page] { runRowsAction(page, removeAccounts()); });
}

} // namespace

void accountRowAction(ListPage &page, QWidget *button, int row, const QString &caption)
{
    // Reads the row by position, so AccountColumn and the column order in accountPage must change
    // together.
    auto column = [&page, row](AccountColumn c) { return listCellText(page.list(), row, c); };
    if (caption == QStringLiteral("固码配置")) {
        JsonDocument parameters = JsonDocument::newObject();
        parameters.setInt64(QStringLiteral("mentId"), leadingInt64(column(Id)));
        parameters.setText(QStringLiteral("name"), column(Name));
        // The layer takes the account for its requests from "mentId" and the end of its title from
        // "name".
        fixedCodeLayer().open(parameters);
    } else if (caption == QStringLiteral("编辑")) {
        JsonDocument parameters = JsonDocument::newObject();
        parameters.setInt64(QStringLiteral("mentId"), leadingInt64(column(Id)));
        parameters.setText(QStringLiteral("name"), column(Name));
        // The cells hold display text while the form's combos work with numbers, so type and state
        // are translated back here.
        parameters.setInt(QStringLiteral("type"), accountTypeOfText(column(Type)));
        parameters.setInt(QStringLiteral("state"), paymentStateOfText(column(State)));
        parameters.setInt64(QStringLiteral("count"), leadingInt64(column(Count)));
        parameters.setText(QStringLiteral("price"), column(Price));
        parameters.setText(QStringLiteral("code"), column(Code));
        parameters.setText(QStringLiteral("remarks"), column(Remarks));
        accountEditForm().open(parameters.toJson());
    } else if (caption == QStringLiteral("删除") && &page == &accountPage()) {
        // The address check keeps account deletion to the account list. Another page that forwards
        // its row actions here gets nothing for this caption and has to delete its rows itself.
        runRowsAction(page, removeAccounts(), button);
    }
}

ListPage &accountPage()
{
    // The first eight columns stand in the order of AccountColumn. Inserting or moving one of them
    // without changing the enum would make the edit form open with values from the wrong cells.
    static ListPage page({
        .layout = QStringLiteral("makeSlist.xml"),
        .table = QStringLiteral("makeSlist"),
        .action = QStringLiteral("getPayMentList"),
        .columns = {QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("type"),
                    QStringLiteral("state"), QStringLiteral("count"), QStringLiteral("price"),
                    QStringLiteral("code"), QStringLiteral("remarks"),
                    QStringLiteral("createdTime"), QStringLiteral("fix"), QStringLiteral("edit"),
                    QStringLiteral("dele")},
        .copyCells = {2, 3, 4, 5, 6, 7, 8, 9},
        .actions = {{101, QStringLiteral("edit")},
                    {102, QStringLiteral("dele")},
                    {103, QStringLiteral("fix")}},
        .keys =
            [](ListPage &page, JsonDocument &body) {
                // The search text is read from the edit whenever the hook runs, so no copy of it
                // has to be kept in step.
                body.setText(QStringLiteral("name"), editText(page.named(QStringLiteral("name"))));
            },
        .keysFirst = true,
        .rowAction = accountRowAction,
        .firstPageButtons = {QStringLiteral("search"), QStringLiteral("new")},
        .loaded = wireAccountButtons,
    });
    return page;
}

FormLayer &accountAddForm()
{
    static FormLayer form(accountFormSpec("addPayMentList", false));
    return form;
}

FormLayer &accountEditForm()
{
    static FormLayer form(accountFormSpec("setPayMentList", true));
    return form;
}
