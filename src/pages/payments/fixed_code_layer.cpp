#include "pages/payments/fixed_code_layer.h"

#include "pages/payments/payment_rules.h"
#include "pages/store/store_rules.h"
#include "shell/layers.h"
#include "toolkit/element.h"
#include "ui/combo_fill.h"
#include "ui/form_layer.h"
#include "ui/list_page.h"
#include "ui/number_text.h"
#include "ui/row_actions.h"

using namespace Qt::StringLiterals;

namespace {

// The rows carry "appId" and "version" too: the list has neither, so both repeat the id.
const RowsAction kRemove{
    .action = u"delPayCodeList"_s,
    .fields = u"id appId version-"_s,
    .missingFieldsReadFirst = true,
    .leadingKeys = pageKeys({parameterKey(u"mentid"_s, u"mentId"_s)}),
    .questions = deleteQuestions(),
};

void prepareCode(FormLayer &form)
{
    fillPaymentStates(form.element(u"state"_s));
    wireCodeButtons(form);
}

QList<FormField> codeFields()
{
    return QList<FormField>{
        keptId(u"mentId"_s, u"data.mentid"_s),
        chooserRow(u"state"_s, u"data.state"_s, u"state"_s),
        moneyRow(u"money"_s, u"data.money"_s, {.min = 1, .max = 9999999},
                 u"请输入正确的二维码金额."_s, u"money"_s),
        textRow(u"code"_s, u"data.code"_s, {.blank = Blank::Fails},
                u"请上传没有设置金额的收款码."_s, u"code"_s),
        textRow(u"remarks"_s, u"data.remarks"_s, {.maxBytes = 400}, u"请输入长度小于400的备注."_s,
                u"remarks"_s),
    };
}

FormSpec codeFormSpec()
{
    return {
        .table = u"makeSlistFixedForm"_s,
        .action = u"addPayCodeList"_s,
        .fields = codeFields(),
        .prepare = prepareCode,
        .succeeded = reloadListThenClose(fixedCodeLayer),
    };
}

} // namespace

ListPage &fixedCodeLayer()
{
    static ListPage layer({
        .table = u"makeSlistFixed"_s,
        .action = u"getPayCodeList"_s,
        .columns = u"id money state code remarks createdTime edit dele"_s.split(u' '),
        .copyCells = {2, 3, 4, 5, 6},
        .actions = {{101, u"edit"_s}, {102, u"dele"_s}},
        .parent = u"main"_s,
        .titlePrefix = u"固码配置 - "_s,
        .keyFields = {parameterKey(u"mentid"_s, u"mentId"_s)},
        .rowCommands = {opensOnRow(u"编辑"_s, fixedCodeEditForm,
                                   {.carried = {u"mentId"_s}, .adjust = paymentStateAsId}),
                        {u"删除"_s, kRemove}},
        .firstPageButtons = {u"new"_s},
        .buttons = {opensWith(u"add"_s, fixedCodeAddForm, {u"mentId"_s}),
                    onCheckedRows(u"delSet"_s, kRemove)},
    });
    return layer;
}

FormLayer &fixedCodeAddForm()
{
    static FormLayer form(codeFormSpec());
    return form;
}

FormLayer &fixedCodeEditForm()
{
    static FormLayer form(editingSpec(codeFormSpec(), u"setPayCodeList"_s,
                                      keptId(u"codeId"_s, u"data.codeid"_s, u"id"_s), 1,
                                      u"编辑固码"_s));
    return form;
}
