#include "pages/agents/agent_layers.h"
#include "pages/shared/record_keys.h"
#include "pages/shared/software_filter.h"

#include "ui/combo_fill.h"
#include "ui/list_page.h"

using namespace Qt::StringLiterals;

namespace {

void recordRowAction(ListPage &page, QWidget *, int row, const QString &caption)
{
    if (caption == u"查看"_s)
        showRecordKeys(page, row, u"getAppAgentRecordInfo"_s, keptAgent(page));
}

} // namespace

ListPage &agentRecordList()
{
    static ListPage page({
        .layout = u"agentSlistRecord.xml"_s,
        .table = u"agentSlistRecord"_s,
        .action = u"getAppAgentRecordList"_s,
        .columns = {u"id"_s, u"appId"_s, u"appName"_s, u"cardsName"_s, u"groupName"_s, u"price"_s,
                    u"count"_s, u"total"_s, u"remarks"_s, u"createdTime"_s, u"see"_s},
        .copyCells = {2, 3, 4, 5},
        .actions = {{101, u"see"_s}},
        .parent = u"main"_s,
        .keys =
            [](ListPage &page, JsonDocument &body) {
                body.setInt64(u"appid"_s, comboValue(page.named(u"software"_s)));
                body.setInt64(u"agentid"_s, keptAgent(page));
            },
        .keysFirst = true,
        .rowAction = recordRowAction,
        .firstPageButtons = {u"search"_s, u"new"_s},
        .loaded = [](ListPage &page) { fillSoftwareChooser(page.named(u"software"_s)); },
    });
    return page;
}

ListPage &agentRenewList()
{
    static ListPage page({
        .layout = u"agentSlistRenew.xml"_s,
        .table = u"agentSlistRenew"_s,
        .action = u"getAppAgentRenewList"_s,
        .columns = {u"id"_s, u"createdTime"_s, u"lastPrice"_s, u"price"_s, u"backPrice"_s,
                    u"remarks"_s},
        .copyCells = {2, 3, 4, 5, 6},
        .parent = u"main"_s,
        .keys = [](ListPage &page,
                   JsonDocument &body) { body.setInt64(u"agentid"_s, keptAgent(page)); },
        .keysFirst = true,
    });
    return page;
}
