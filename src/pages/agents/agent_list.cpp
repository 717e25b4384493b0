#include "pages/agents/agent_list.h"

#include "pages/agents/agent_fields.h"
#include "pages/agents/agent_forms.h"
#include "shell/views.h"
#include "toolkit/element.h"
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

// The row itself, with the agent's id as the forms keep it and its state as the id of the edit
// form's state buttons.
const RowOpening kAgentRow{
    .renamed = {{u"agentId"_s, u"id"_s}},
    .adjust =
        [](JsonDocument &row) {
            row.setInt(u"state"_s, row.getText(u"state"_s) == u"正常"_s ? 0 : 1);
        },
};

} // namespace

ListPage &agentListPage()
{
    static ListPage page({
        .table = u"agentSlist"_s,
        .action = u"getAppAgentList"_s,
        .columns = u"id userName bossName name state phone qq balance remarks power createdTime "
                   u"edit dele"_s.split(u' '),
        // The power document (cell 10) is not shown.
        .copyCells = {2, 3, 4, 5, 6, 7, 8, 9, 11},
        .actions = {{101, u"edit"_s}, {102, u"dele"_s}},
        .keyFields = {textKey(u"name"_s, u"name"_s)},
        .rowCommands =
            {
                opensOnRow(u"编辑"_s, agentEditForm, kAgentRow),
                {u"更多"_s,
                 [](ListPage &page, int row, QWidget *button) {
                     openRowMenu(button, openingParameters(page, row, kAgentRow), agentFunctions());
                 }},
            },
        .firstPageButtons = {u"search"_s, u"new"_s},
        .buttons = {opens(u"add"_s, agentAddForm), onCheckedRows(u"delSet"_s, lockChecked)},
        .loaded =
            [](ListPage &page) {
                // Hidden only when the agent's own "agent" power is 0 or missing.
                showElement(page.named(u"add"_s), ownPowerSet(u"agent"_s));
            },
    });
    return page;
}
