#include "pages/payments/account_page.h"

#include "pages/payments/fixed_code_layer.h"
#include "pages/payments/payment_rules.h"
#include "pages/store/store_rules.h"
#include "shell/external_links.h"
#include "shell/layers.h"
#include "shell/views.h"
#include "ui/combo_fill.h"
#include "ui/form_layer.h"
#include "ui/list_binding.h"
#include "ui/list_page.h"
#include "ui/number_text.h"
#include "ui/row_actions.h"

using namespace Qt::StringLiterals;

namespace {

// Positions of an account row's columns.
enum AccountColumn { Id = 0, Name, Type, State, Count, Price, Code, Remarks };

const RowsAction kRemove = removeRowsAction(u"delPayMentList"_s, Guard::SendThenLoading);

void prepareAccount(FormLayer &form)
{
    fillAccountTypes(form.element(u"type"_s));
    fillPaymentStates(form.element(u"state"_s));
    wireCodeButtons(form);
}

QList<FormField> accountFields()
{
    return {
        textRow(u"name"_s, u"data.name"_s, {.maxBytes = 20, .blank = Blank::Fails},
                u"请输入小于20位的账号名称."_s, u"name"_s),
        chooserRow(u"type"_s, u"data.type"_s, u"type"_s),
        chooserRow(u"state"_s, u"data.state"_s, u"state"_s),
        {.element = u"count"_s,
         .key = u"data.count"_s,
         .kind = FieldKind::Int64,
         .source = u"count"_s,
         .rule = {.max = 99999}, // limits have no lower bound
         .message = u"请输入范围在99999以内的次数."_s},
        moneyRow(u"price"_s, u"data.price"_s, {.max = 9999999},
                 u"请输入范围在99999.99以内的额度."_s, u"price"_s),
        textRow(u"code"_s, u"data.code"_s, {.blank = Blank::Fails},
                u"请上传没有设置金额的收款码."_s, u"code"_s),
        {.element = u"code"_s,
         .rule = {.contains = alipayCodeHost()},
         .message = u"请上传正确的支付宝收款码."_s,
         .when = {u"type"_s, 1}},
        {.element = u"code"_s,
         .rule = {.contains = u"wxp"_s},
         .message = u"请上传正确的微信收款码."_s,
         .when = {u"type"_s, 2}},
        textRow(u"remarks"_s, u"data.remarks"_s, {.maxBytes = 400}, u"请输入长度小于400的备注."_s,
                u"remarks"_s),
    };
}

FormSpec accountFormSpec()
{
    return {
        .table = u"makeSlistForm"_s,
        .action = u"addPayMentList"_s,
        .fields = accountFields(),
        .prepare = prepareAccount,
        .succeeded = reloadListThenClose(accountPage),
    };
}

} // namespace

QList<RowCommand> accountOpenings()
{
    const auto opening = [](ListPage &page, int row, bool editing) {
        auto column = [&page, row](AccountColumn c) { return listCellText(page.list(), row, c); };
        JsonDocument parameters = JsonDocument::newObject();
        parameters.setInt64(u"mentId"_s, leadingInt64(column(Id)));
        parameters.setText(u"name"_s, column(Name));
        if (!editing) {
            fixedCodeLayer().open(parameters);
            return;
        }
        parameters.setInt(u"type"_s, accountTypeOfText(column(Type)));
        parameters.setInt(u"state"_s, paymentStateOfText(column(State)));
        parameters.setInt64(u"count"_s, leadingInt64(column(Count)));
        parameters.setText(u"price"_s, column(Price));
        parameters.setText(u"code"_s, column(Code));
        parameters.setText(u"remarks"_s, column(Remarks));
        accountEditForm().open(parameters);
    };
    return {
        {u"固码配置"_s,
         [opening](ListPage &page, int row, QWidget *) { opening(page, row, false); }},
        {u"编辑"_s, [opening](ListPage &page, int row, QWidget *) { opening(page, row, true); }},
    };
}

ListPage &accountPage()
{
    static ListPage page({
        .table = u"makeSlist"_s,
        .action = u"getPayMentList"_s,
        .columns =
            u"id name type state count price code remarks createdTime fix edit dele"_s.split(u' '),
        .copyCells = {2, 3, 4, 5, 6, 7, 8, 9},
        .actions = {{101, u"edit"_s}, {102, u"dele"_s}, {103, u"fix"_s}},
        .keyFields = {textKey(u"name"_s, u"name"_s)},
        .rowCommands = accountOpenings() + QList<RowCommand>{{u"删除"_s, kRemove}},
        .firstPageButtons = {u"search"_s, u"new"_s},
        .buttons = {opens(u"add"_s, accountAddForm), onCheckedRows(u"delSet"_s, kRemove)},
    });
    return page;
}

FormLayer &accountAddForm()
{
    static FormLayer form(accountFormSpec());
    return form;
}

FormLayer &accountEditForm()
{
    static FormLayer form(editingSpec(accountFormSpec(), u"setPayMentList"_s,
                                      keptId(u"mentId"_s, u"data.id"_s), 0, u"编辑收款码"_s));
    return form;
}
