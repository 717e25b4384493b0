#include "pages/agents/agent_layers.h"

#include "ui/combo_fill.h"
#include "ui/form_layer.h"
#include "ui/list_page.h"
#include "ui/number_text.h"
#include "ui/row_actions.h"

using namespace Qt::StringLiterals;

namespace {

// --- software authorisations ------------------------------------------------------------------

RowsAction empowerAction(int state)
{
    RowsAction action{
        .action = u"setAppAgentEmpower"_s,
        .keys = rowKeys({parameterKey(u"data.agentid"_s, u"agentId"_s), rowKey(u"data.appid"_s),
                         fixedKey(u"data.state"_s, state)},
                        u"错误的软件id."_s),
    };
    if (state == 0) {
        action.questions = {u"确定取消授权? 取消后将会收回属于该代理的用户且不可还原."_s,
                            u"取消后不可恢复,请再次确认!!!"_s};
        action.askBeforeRefusing = true; // the software id is checked once both are answered
    }
    return action;
}

// --- card prices ------------------------------------------------------------------------------

double typedAmount(FormLayer &form, const QString &name)
{
    return leadingDouble(form.text(name));
}

const QList<FormField> &priceFields()
{
    static const QList<FormField> fields{
        keptId(u"agentId"_s, u"data.agentid"_s),
        keptId(u"appId"_s, u"data.appid"_s),
        keptId(u"cardsId"_s, u"data.cardsid"_s, u"id"_s),
        {.element = u"name"_s, .source = u"name"_s},
        // The card type's sale price: the ceiling of the agent's price.
        {.element = u"balance"_s, .source = u"price"_s},
        {.element = u"price"_s,
         .message = u"代理价格不能超过卡类售价."_s,
         .holds =
             [](FormLayer &form) {
                 return moneyFits(typedAmount(form, u"price"_s) - typedAmount(form, u"balance"_s),
                                  {.max = 0});
             }},
        moneyRow(u"price"_s, u"data.price"_s, {.min = 0, .max = 99999900},
                 u"请输入范围在0-999999之间的代理价格."_s, u"agentPrice"_s),
        // A hidden card type has no price.
        {.element = u"price"_s,
         .message = u"代理设置价格时,卡类状态不允许隐藏."_s,
         .holds =
             [](FormLayer &form) {
                 return moneyFits(typedAmount(form, u"price"_s), {.min = 0, .max = 0}) ||
                        comboValue(form.element(u"state"_s)) != 0;
             }},
        chooserRow(u"state"_s, u"data.state"_s),
    };
    return fields;
}

} // namespace

qint64 keptAgent(const ListPage &page)
{
    return page.parameters().getInt64(u"agentId"_s);
}

ListPage &agentSoftwareList()
{
    static ListPage page({
        .table = u"agentSoftApp"_s,
        .action = u"getAppAgentEmpower"_s,
        .columns = u"id name state createdTime price edit dele"_s.split(u' '),
        .copyCells = {2, 3, 4},
        .actions = {{101, u"price"_s}, {102, u"edit"_s}, {103, u"dele"_s}},
        .parent = u"main"_s,
        .titlePrefix = u"软件授权列表 - "_s,
        .keyFields = {parameterKey(u"agentid"_s, u"agentId"_s)},
        .rowCommands = {opensOnRow(u"配置价格"_s, agentPriceList,
                                   {.carried = {u"agentId"_s}, .renamed = {{u"appId"_s, u"id"_s}}}),
                        {u"授权"_s, empowerAction(1)},
                        {u"取消"_s, empowerAction(0)}},
        .firstPageButtons = {u"new"_s},
    });
    return page;
}

ListPage &agentPriceList()
{
    static ListPage page({
        .table = u"agentSoftPrice"_s,
        .action = u"getAppAgentCardsPrice"_s,
        .columns = u"id appId name group time tally open price agentPrice state edit"_s.split(u' '),
        .copyCells = {2, 3, 4, 5, 6, 7, 8, 9},
        .actions = {{101, u"edit"_s}},
        .parent = u"main"_s,
        .titlePrefix = u"软件价格配置列表 - "_s,
        .keyFields = {parameterKey(u"agentid"_s, u"agentId"_s),
                      parameterKey(u"appid"_s, u"appId"_s)},
        .rowCommands = {opensOnRow(u"编辑"_s, agentPriceForm, {.carried = {u"agentId"_s}})},
        .firstPageButtons = {u"new"_s},
    });
    return page;
}

FormLayer &agentPriceForm()
{
    static FormLayer form({
        .table = u"agentSoftPriceForm"_s,
        .action = u"setAppAgentCardsPrice"_s,
        .fields = priceFields(),
        .prepare =
            [](FormLayer &form) {
                addComboItems(form.element(u"state"_s), {{u"显示"_s, 1}, {u"隐藏"_s, 0}});
            },
        .fill =
            [](FormLayer &form, const JsonDocument &parameters) {
                // The row shows the state as text.
                if (parameters.getText(u"state"_s) == u"隐藏"_s)
                    selectComboValue(form.element(u"state"_s), 0);
            },
        .succeeded = reloadListThenClose(agentPriceList),
    });
    return form;
}
