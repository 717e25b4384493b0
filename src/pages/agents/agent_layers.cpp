#include "pages/agents/agent_layers.h"
#include "pages/software/software_filter.h"

#include "shell/layers.h"
#include "shell/session_body.h"
#include "shell/settings.h"
#include "shell/views.h"
#include "toolkit/element.h"
#include "toolkit/events.h"
#include "ui/card_text.h"
#include "ui/combo_fill.h"
#include "ui/date_picker.h"
#include "ui/form_layer.h"
#include "ui/list_binding.h"
#include "ui/list_page.h"
#include "ui/number_text.h"
#include "ui/reply.h"
#include "ui/row_actions.h"
#include "ui/view_page.h"

#include <QAbstractButton>
#include <QDate>

namespace {

constexpr double kTolerance = 0.0000001;

qint64 keptAgent(const ListPage &page)
{
    return page.parameters().getInt64(QStringLiteral("agentId"));
}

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
                const qint64 appId = page.cell(row, QStringLiteral("id")).toLongLong();
                if (appId == 0)
                    return QStringLiteral("错误的软件id.");
                body.setInt64(QStringLiteral("data.agentid"), keptAgent(page));
                body.setInt64(QStringLiteral("data.appid"), appId);
                body.setInt(QStringLiteral("data.state"), state);
                return QString();
            },
    };
    if (state == 0)
        action.questions = {
            QStringLiteral("确定取消授权? 取消后将会收回属于该代理的用户且不可还原."),
            QStringLiteral("取消后不可恢复,请再次确认!!!")};
    return action;
}

void softwareRowAction(ListPage &page, QWidget *button, int row, const QString &caption)
{
    if (caption == QStringLiteral("配置价格")) {
        JsonDocument parameters = JsonDocument::newObject();
        parameters.setInt64(QStringLiteral("agentId"), keptAgent(page));
        parameters.setInt64(QStringLiteral("appId"),
                            page.cell(row, QStringLiteral("id")).toLongLong());
        parameters.setText(QStringLiteral("name"), page.cell(row, QStringLiteral("name")));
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
    JsonDocument parameters = JsonDocument::newObject();
    parameters.setInt64(QStringLiteral("agentId"), keptAgent(page));
    parameters.setInt64(QStringLiteral("cardsId"),
                        page.cell(row, QStringLiteral("id")).toLongLong());
    parameters.setInt64(QStringLiteral("appId"),
                        page.cell(row, QStringLiteral("appId")).toLongLong());
    parameters.setText(QStringLiteral("name"), page.cell(row, QStringLiteral("name")));
    parameters.setText(QStringLiteral("balance"), page.cell(row, QStringLiteral("price")));
    parameters.setText(QStringLiteral("price"), page.cell(row, QStringLiteral("agentPrice")));
    parameters.setText(QStringLiteral("state"), page.cell(row, QStringLiteral("state")));
    agentPriceForm().open(parameters.toJson());
}

FormCheck readPrice(FormLayer &form, JsonDocument &body)
{
    const double price = leadingDouble(form.text(QStringLiteral("price")));
    const double ceiling = leadingDouble(form.text(QStringLiteral("balance")));
    const int state = int(comboValue(form.element(QStringLiteral("state"))));
    if (price > ceiling + kTolerance)
        return FormCheck::fail(QStringLiteral("代理价格不能超过卡类售价."));
    if (price < -kTolerance || price > 999999 + kTolerance)
        return FormCheck::fail(QStringLiteral("请输入范围在0-999999之间的代理价格."));
    if ((price > kTolerance || price < -kTolerance) && state == 0)
        return FormCheck::fail(QStringLiteral("代理设置价格时,卡类状态不允许隐藏."));
    body.setInt64(QStringLiteral("data.agentid"),
                  form.value(QStringLiteral("agentId")).toLongLong());
    body.setInt64(QStringLiteral("data.appid"), form.value(QStringLiteral("appId")).toLongLong());
    body.setInt64(QStringLiteral("data.cardsid"),
                  form.value(QStringLiteral("cardsId")).toLongLong());
    body.setDouble(QStringLiteral("data.price"), price);
    body.setInt(QStringLiteral("data.state"), state);
    return {};
}

// --- purchase records -------------------------------------------------------------------------

void recordRowAction(ListPage &page, QWidget *, int row, const QString &caption)
{
    if (caption != QStringLiteral("查看"))
        return;
    const qint64 id = page.cell(row, QStringLiteral("id")).toLongLong();
    if (id == 0) {
        showTips(QStringLiteral("错误的卡密记录."));
        return;
    }
    JsonDocument body = newSessionBody();
    body.setInt64(QStringLiteral("id"), id);
    body.setInt64(QStringLiteral("agentid"), keptAgent(page));
    sendFor(page.element(), QStringLiteral("getAppAgentRecordInfo"), body,
            {.success = [](const JsonDocument &reply) {
                openCardText(reply.getText(QStringLiteral("data")));
            }});
}

// --- statistics -------------------------------------------------------------------------------

JsonDocument &censusParameters()
{
    static JsonDocument parameters;
    return parameters;
}

void queryCensus(ViewPage &page)
{
    QWidget *list = page.named(QStringLiteral("list"));
    auto *sub = qobject_cast<QAbstractButton *>(page.named(QStringLiteral("sub")));
    JsonDocument body = newSessionBody();
    body.setInt64(QStringLiteral("appid"), comboValue(page.named(QStringLiteral("software"))));
    body.setInt64(QStringLiteral("agentid"),
                  censusParameters().getInt64(QStringLiteral("agentId")));
    body.setText(QStringLiteral("time"), editText(page.named(QStringLiteral("time"))));
    body.setText(QStringLiteral("times"), editText(page.named(QStringLiteral("times"))));
    body.setInt(QStringLiteral("sub"), sub && sub->isChecked() ? 1 : 0);
    sendFor(
        page.element(), QStringLiteral("getAppAgentCensusList"), body,
        {
            .success = [list = Element(list)](const JsonDocument &reply) { fillList(list, reply); },
            .failure = [list = Element(list)](const JsonDocument &) { clearList(list); },
        });
}

void censusLoaded(ViewPage &page)
{
    QWidget *list = page.named(QStringLiteral("list"));
    setElementProperty(list, listprop::mapping, QStringLiteral("agentCensus"));
    setElementProperty(
        list, listprop::columns,
        QStringLiteral("cardsName price agentPrice cardAdd buyPrice cardAct lifePrice"));
    setElementProperty(list, listprop::copyCells, QStringLiteral("2 3 4 5 6 7"));
    setElementProperty(list, listprop::actions, QStringLiteral("101-update 102-edit 103-dele"));
    initList(list, settings().viewsDir + QStringLiteral("agentCensusTemp.xml"));
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    attachDatePicker(page.named(QStringLiteral("time")), today + QStringLiteral(" 00:00:00"), true);
    attachDatePicker(page.named(QStringLiteral("times")), today + QStringLiteral(" 23:59:59"),
                     true);
    setElementText(page.named(QStringLiteral("title")),
                   QStringLiteral("代理卡密统计 - ") +
                       censusParameters().getText(QStringLiteral("name")));
    requestComboFill(page.named(QStringLiteral("software")),
                     {.action = QStringLiteral("getAppGroup"),
                      .body = newSessionBody(),
                      .placeholders = {{QStringLiteral("请选择软件"), 0}}});
}

ViewPage &censusView()
{
    static ViewPage page({
        .layout = QStringLiteral("agentCensus.xml"),
        .table = QStringLiteral("agentCensus"),
        .parent = QStringLiteral("main"),
        .clicks = {QStringLiteral("new"), QStringLiteral("out")},
        .clicked =
            [](ViewPage &page, const QString &name, QWidget *) {
                if (name == QStringLiteral("new"))
                    queryCensus(page);
                else
                    page.unload();
            },
        .loaded = censusLoaded,
    });
    return page;
}

} // namespace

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
        .prepare =
            [](FormLayer &form) {
                QWidget *state = form.element(QStringLiteral("state"));
                addComboItem(state, QStringLiteral("显示"), 1);
                addComboItem(state, QStringLiteral("隐藏"), 0);
            },
        .fill =
            [](FormLayer &form, const JsonDocument &parameters) {
                for (const char *key : {"agentId", "cardsId", "appId"})
                    form.setValue(QString::fromUtf8(key),
                                  parameters.getInt64(QString::fromUtf8(key)));
                for (const char *key : {"name", "balance", "price"})
                    form.setText(QString::fromUtf8(key),
                                 parameters.getText(QString::fromUtf8(key)));
                if (parameters.getText(QStringLiteral("state")) == QStringLiteral("隐藏"))
                    selectComboValue(form.element(QStringLiteral("state")), 0);
            },
        .read = readPrice,
        .succeeded = reloadListThenClose(agentPriceList),
    });
    return form;
}

ListPage &agentRecordList()
{
    static ListPage page({
        .layout = QStringLiteral("agentSlistRecord.xml"),
        .table = QStringLiteral("agentSlistRecord"),
        .action = QStringLiteral("getAppAgentRecordList"),
        .columns = {QStringLiteral("id"), QStringLiteral("appId"), QStringLiteral("appName"),
                    QStringLiteral("cardsName"), QStringLiteral("groupName"),
                    QStringLiteral("price"), QStringLiteral("count"), QStringLiteral("total"),
                    QStringLiteral("remarks"), QStringLiteral("createdTime"),
                    QStringLiteral("see")},
        .copyCells = {2, 3, 4, 5},
        .actions = {{101, QStringLiteral("see")}},
        .parent = QStringLiteral("main"),
        .keys =
            [](ListPage &page, JsonDocument &body) {
                body.setInt64(QStringLiteral("appid"),
                              comboValue(page.named(QStringLiteral("software"))));
                body.setInt64(QStringLiteral("agentid"), keptAgent(page));
            },
        .keysFirst = true,
        .rowAction = recordRowAction,
        .firstPageButtons = {QStringLiteral("search"), QStringLiteral("new")},
        .loaded =
            [](ListPage &page) { fillSoftwareChooser(page.named(QStringLiteral("software"))); },
    });
    return page;
}

ListPage &agentRenewList()
{
    static ListPage page({
        .layout = QStringLiteral("agentSlistRenew.xml"),
        .table = QStringLiteral("agentSlistRenew"),
        .action = QStringLiteral("getAppAgentRenewList"),
        .columns = {QStringLiteral("id"), QStringLiteral("createdTime"),
                    QStringLiteral("lastPrice"), QStringLiteral("price"),
                    QStringLiteral("backPrice"), QStringLiteral("remarks")},
        .copyCells = {2, 3, 4, 5, 6},
        .parent = QStringLiteral("main"),
        .keys =
            [](ListPage &page, JsonDocument &body) {
                body.setInt64(QStringLiteral("agentid"), keptAgent(page));
            },
        .keysFirst = true,
    });
    return page;
}

void openAgentCensus(const JsonDocument &parameters)
{
    censusParameters() = JsonDocument::newObject();
    censusParameters().setInt64(QStringLiteral("agentId"),
                                parameters.getInt64(QStringLiteral("agentId")));
    censusParameters().setText(QStringLiteral("name"), parameters.getText(QStringLiteral("name")));
    censusView().load();
}
