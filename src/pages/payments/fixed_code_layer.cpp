#include "pages/payments/fixed_code_layer.h"

#include "pages/payments/payment_rules.h"
#include "pages/store/store_rules.h"
#include "shell/layers.h"
#include "toolkit/element.h"
#include "toolkit/events.h"
#include "ui/combo_fill.h"
#include "ui/form_layer.h"
#include "ui/list_page.h"
#include "ui/number_text.h"
#include "ui/row_actions.h"

using namespace Qt::StringLiterals;

namespace {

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

QList<FormField> codeFields(bool editing)
{
    QList<FormField> fields{keptId(u"mentId"_s, u"data.mentid"_s)};
    if (editing)
        fields << keptId(u"codeId"_s, u"data.codeid"_s, u"id"_s);
    return fields + QList<FormField>{
                        chooserRow(u"state"_s, u"data.state"_s, u"state"_s),
                        moneyRow(u"money"_s, u"data.money"_s, {.min = 1, .max = 9999999},
                                 u"请输入正确的二维码金额."_s, u"money"_s),
                        textRow(u"code"_s, u"data.code"_s, {.blank = Blank::Fails},
                                u"请上传没有设置金额的收款码."_s, u"code"_s),
                        textRow(u"remarks"_s, u"data.remarks"_s, {.maxBytes = 400},
                                u"请输入长度小于400的备注."_s, u"remarks"_s),
                    };
}

FormSpec codeFormSpec(const char *action, bool editing)
{
    return {
        .layout = QStringLiteral("makeSlistFixedForm.xml"),
        .table = QStringLiteral("makeSlistFixedForm"),
        .action = QString::fromUtf8(action),
        .fields = codeFields(editing),
        .prepare = prepareCode,
        .fill = editing ? [](FormLayer &form,
                             const JsonDocument &) { showEditing(form, u"编辑固码"_s); }
                        : decltype(FormSpec::fill)(nullptr),
        .succeeded = reloadListThenClose(fixedCodeLayer),
    };
}

void codeRowAction(ListPage &page, QWidget *button, int row, const QString &caption)
{
    if (caption == QStringLiteral("编辑")) {
        JsonDocument parameters = page.row(row);
        parameters.setInt64(QStringLiteral("mentId"), currentAccount());
        parameters.setInt(QStringLiteral("state"),
                          paymentStateOfText(parameters.getText(QStringLiteral("state"))));
        fixedCodeEditForm().open(parameters);
    } else if (caption == QStringLiteral("删除")) {
        runRowsAction(page, removeCodes(), button);
    }
}

void wireCodeLayer(ListPage &page)
{
    setElementText(page.named(QStringLiteral("title")),
                   QStringLiteral("固码配置 - ") +
                       page.parameters().getText(QStringLiteral("name")));
    registerEvent(page.named(QStringLiteral("add")), Event::Click, [] {
        JsonDocument parameters = JsonDocument::newObject();
        parameters.setInt64(QStringLiteral("mentId"), currentAccount());
        fixedCodeAddForm().open(parameters);
    });
    registerEvent(page.named(QStringLiteral("delSet")), Event::Click,
                  [&page] { runRowsAction(page, removeCodes()); });
}

} // namespace

ListPage &fixedCodeLayer()
{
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
