#include "pages/agents/agent_list.h"

#include "pages/agents/agent_fields.h"
#include "pages/agents/agent_forms.h"
#include "shell/views.h"
#include "toolkit/events.h"
#include "ui/form_layer.h"
#include "ui/list_page.h"
#include "ui/more_popup.h"
#include "ui/row_actions.h"

namespace {

const RowsAction lockChecked{
    .action = QStringLiteral("setAppAgentState"),
    .fields = QStringLiteral("id userName-"),
    .questions = {QStringLiteral("确定锁定?定代理将会收回属于该代理的用户到作者且不可还原!!"),
                  QStringLiteral("锁定后不可恢复,请再次确认!!!")},
    .guard = Guard::SendThenLoading,
};

void agentRowAction(ListPage &page, QWidget *button, int row, const QString &caption)
{
    // The row itself, with the agent's id as the forms keep it and its state as the id of the
    // edit form's state buttons.
    JsonDocument parameters = page.row(row);
    parameters.setInt64(QStringLiteral("agentId"), parameters.getInt64(QStringLiteral("id")));
    parameters.setInt(QStringLiteral("state"),
                      parameters.getText(QStringLiteral("state")) == QStringLiteral("正常") ? 0
                                                                                            : 1);
    if (caption == QStringLiteral("编辑")) {
        agentEditForm().open(parameters);
    } else if (caption == QStringLiteral("更多")) {
        openRowMenu(
            button, parameters,
            QStringLiteral("充值余额|软件配置|权限配置|密码修改|数据统计|购卡记录|交易记录"),
            [](const QString &chosen, const JsonDocument &rowParameters, QWidget *) {
                openAgentFunction(chosen, rowParameters);
            });
    }
}

void agentListLoaded(ListPage &page)
{
    // Hidden only when the agent's own "agent" power is 0 or missing.
    showElement(page.named(QStringLiteral("add")), ownPowerSet(QStringLiteral("agent")));
    registerEvent(page.named(QStringLiteral("add")), Event::Click, [] { agentAddForm().open(); });
    registerEvent(page.named(QStringLiteral("delSet")), Event::Click,
                  [&page] { runRowsAction(page, lockChecked); });
}

} // namespace

ListPage &agentListPage()
{
    static ListPage page({
        .layout = QStringLiteral("agentSlist.xml"),
        .table = QStringLiteral("agentSlist"),
        .action = QStringLiteral("getAppAgentList"),
        .columns = {QStringLiteral("id"), QStringLiteral("userName"), QStringLiteral("bossName"),
                    QStringLiteral("name"), QStringLiteral("state"), QStringLiteral("phone"),
                    QStringLiteral("qq"), QStringLiteral("balance"), QStringLiteral("remarks"),
                    QStringLiteral("power"), QStringLiteral("createdTime"), QStringLiteral("edit"),
                    QStringLiteral("dele")},
        // The power document (cell 10) is not shown.
        .copyCells = {2, 3, 4, 5, 6, 7, 8, 9, 11},
        .actions = {{101, QStringLiteral("edit")}, {102, QStringLiteral("dele")}},
        .keys =
            [](ListPage &page, JsonDocument &body) {
                body.setText(QStringLiteral("name"), editText(page.named(QStringLiteral("name"))));
            },
        .keysFirst = true,
        .rowAction = agentRowAction,
        .firstPageButtons = {QStringLiteral("search"), QStringLiteral("new")},
        .loaded = agentListLoaded,
    });
    return page;
}
