#include "pages/agents/agent_layers.h"

#include "toolkit/element.h"
#include "ui/combo_fill.h"
#include "ui/form_layer.h"
#include "ui/list_page.h"
#include "ui/number_text.h"
#include "ui/row_actions.h"

using namespace Qt::StringLiterals;

namespace {

void setTitle(ListPage &page, const QString &prefix)
{
    setElementText(page.named(QStringLiteral("title")),
                   prefix + page.parameters().getText(QStringLiteral("name")));
}

// --- software authorisations ------------------------------------------------------------------

RowsAction empowerAction(int state)
{
    RowsAction action{
        .action = QStringLiteral("setAppAgentEmpower"),
        .keys =
            [state](ListPage &page, int row, JsonDocument &body) {
                const qint64 appId = page.row(row).getInt64(QStringLiteral("id"));
                if (appId == 0)
                    return QStringLiteral("错误的软件id.");
                body.setInt64(QStringLiteral("data.agentid"), keptAgent(page));
                body.setInt64(QStringLiteral("data.appid"), appId);
                body.setInt(QStringLiteral("data.state"), state);
                return QString();
            },
    };
    if (state == 0) {
        action.questions = {
            QStringLiteral("确定取消授权? 取消后将会收回属于该代理的用户且不可还原."),
            QStringLiteral("取消后不可恢复,请再次确认!!!")};
        action.askBeforeRefusing = true; // the software id is checked once both are answered
    }
    return action;
}

void softwareRowAction(ListPage &page, QWidget *button, int row, const QString &caption)
{
    if (caption == QStringLiteral("配置价格")) {
        JsonDocument parameters = JsonDocument::newObject();
        parameters.setInt64(QStringLiteral("agentId"), keptAgent(page));
        parameters.setInt64(QStringLiteral("appId"), page.row(row).getInt64(QStringLiteral("id")));
        parameters.setText(QStringLiteral("name"), page.row(row).getText(QStringLiteral("name")));
        agentPriceList().open(parameters);
    } else if (caption == QStringLiteral("授权")) {
        static const RowsAction grant = empowerAction(1);
        runRowsAction(page, grant, button);
    } else if (caption == QStringLiteral("取消")) {
        static const RowsAction withdraw = empowerAction(0);
        runRowsAction(page, withdraw, button);
    }
}

// --- card prices ------------------------------------------------------------------------------

void priceRowAction(ListPage &page, QWidget *, int row, const QString &caption)
{
    if (caption != QStringLiteral("编辑"))
        return;
    JsonDocument parameters = page.row(row);
    parameters.setInt64(QStringLiteral("agentId"), keptAgent(page));
    agentPriceForm().open(parameters);
}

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
    return page.parameters().getInt64(QStringLiteral("agentId"));
}

ListPage &agentSoftwareList()
{
    static ListPage page({
        .layout = QStringLiteral("agentSoftApp.xml"),
        .table = QStringLiteral("agentSoftApp"),
        .action = QStringLiteral("getAppAgentEmpower"),
        .columns = {QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("state"),
                    QStringLiteral("createdTime"), QStringLiteral("price"), QStringLiteral("edit"),
                    QStringLiteral("dele")},
        .copyCells = {2, 3, 4},
        .actions = {{101, QStringLiteral("price")},
                    {102, QStringLiteral("edit")},
                    {103, QStringLiteral("dele")}},
        .parent = QStringLiteral("main"),
        .keys =
            [](ListPage &page, JsonDocument &body) {
                body.setInt64(QStringLiteral("agentid"), keptAgent(page));
            },
        .keysFirst = true,
        .rowAction = softwareRowAction,
        .firstPageButtons = {QStringLiteral("new")},
        .loaded = [](ListPage &page) { setTitle(page, QStringLiteral("软件授权列表 - ")); },
    });
    return page;
}

ListPage &agentPriceList()
{
    static ListPage page({
        .layout = QStringLiteral("agentSoftPrice.xml"),
        .table = QStringLiteral("agentSoftPrice"),
        .action = QStringLiteral("getAppAgentCardsPrice"),
        .columns = {QStringLiteral("id"), QStringLiteral("appId"), QStringLiteral("name"),
                    QStringLiteral("group"), QStringLiteral("time"), QStringLiteral("tally"),
                    QStringLiteral("open"), QStringLiteral("price"), QStringLiteral("agentPrice"),
                    QStringLiteral("state"), QStringLiteral("edit")},
        .copyCells = {2, 3, 4, 5, 6, 7, 8, 9},
        .actions = {{101, QStringLiteral("edit")}},
        .parent = QStringLiteral("main"),
        .keys =
            [](ListPage &page, JsonDocument &body) {
                body.setInt64(QStringLiteral("agentid"), keptAgent(page));
                body.setInt64(QStringLiteral("appid"),
                              page.parameters().getInt64(QStringLiteral("appId")));
            },
        .keysFirst = true,
        .rowAction = priceRowAction,
        .firstPageButtons = {QStringLiteral("new")},
        .loaded = [](ListPage &page) { setTitle(page, QStringLiteral("软件价格配置列表 - ")); },
    });
    return page;
}

FormLayer &agentPriceForm()
{
    static FormLayer form({
        .layout = QStringLiteral("agentSoftPriceForm.xml"),
        .table = QStringLiteral("agentSoftPriceForm"),
        .action = QStringLiteral("setAppAgentCardsPrice"),
        .fields = priceFields(),
        .prepare =
            [](FormLayer &form) {
                QWidget *state = form.element(QStringLiteral("state"));
                addComboItem(state, QStringLiteral("显示"), 1);
                addComboItem(state, QStringLiteral("隐藏"), 0);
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
