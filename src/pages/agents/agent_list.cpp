#include "pages/agents/agent_list.h"

#include "pages/agents/agent_fields.h"
#include "pages/agents/agent_forms.h"
#include "shell/views.h"
#include "toolkit/events.h"
#include "ui/form_layer.h"
#include "ui/list_page.h"
#include "ui/more_popup.h"
#include "ui/row_actions.h"

using namespace Qt::StringLiterals;

namespace {

const RowsAction lockChecked{
    .action = u"setAppAgentState"_s,
    .fields = u"id userName-"_s,
    .questions = {u"确定锁定?定代理将会收回属于该代理的用户到作者且不可还原!!"_s,
                  u"锁定后不可恢复,请再次确认!!!"_s},
    .guard = Guard::SendThenLoading,
};

void agentRowAction(ListPage &page, QWidget *button, int row, const QString &caption)
{
    // The row itself, with the agent's id as the forms keep it and its state as the id of the
    // edit form's state buttons.
    JsonDocument parameters = page.row(row);
    parameters.setInt64(u"agentId"_s, parameters.getInt64(u"id"_s));
    parameters.setInt(u"state"_s, parameters.getText(u"state"_s) == u"正常"_s ? 0 : 1);
    if (caption == u"编辑"_s) {
        agentEditForm().open(parameters);
    } else if (caption == u"更多"_s) {
        openRowMenu(button, parameters,
                    u"充值余额|软件配置|权限配置|密码修改|数据统计|购卡记录|交易记录"_s,
                    [](const QString &chosen, const JsonDocument &rowParameters, QWidget *) {
                        openAgentFunction(chosen, rowParameters);
                    });
    }
}

void agentListLoaded(ListPage &page)
{
    // Hidden only when the agent's own "agent" power is 0 or missing.
    showElement(page.named(u"add"_s), ownPowerSet(u"agent"_s));
    registerEvent(page.named(u"add"_s), Event::Click, [] { agentAddForm().open(); });
    registerEvent(page.named(u"delSet"_s), Event::Click,
                  [&page] { runRowsAction(page, lockChecked); });
}

} // namespace

ListPage &agentListPage()
{
    static ListPage page({
        .layout = u"agentSlist.xml"_s,
        .table = u"agentSlist"_s,
        .action = u"getAppAgentList"_s,
        .columns = {u"id"_s, u"userName"_s, u"bossName"_s, u"name"_s, u"state"_s, u"phone"_s,
                    u"qq"_s, u"balance"_s, u"remarks"_s, u"power"_s, u"createdTime"_s, u"edit"_s,
                    u"dele"_s},
        // The power document (cell 10) is not shown.
        .copyCells = {2, 3, 4, 5, 6, 7, 8, 9, 11},
        .actions = {{101, u"edit"_s}, {102, u"dele"_s}},
        .keys =
            [](ListPage &page, JsonDocument &body) {
                body.setText(u"name"_s, editText(page.named(u"name"_s)));
            },
        .keysFirst = true,
        .rowAction = agentRowAction,
        .firstPageButtons = {u"search"_s, u"new"_s},
        .loaded = agentListLoaded,
    });
    return page;
}
