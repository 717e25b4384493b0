#include "pages/agents/agent_layers.h"
#include "pages/shared/record_keys.h"
#include "pages/shared/software_filter.h"

#include "ui/list_page.h"

using namespace Qt::StringLiterals;

ListPage &agentRecordList()
{
    static ListPage page({
        .table = u"agentSlistRecord"_s,
        .action = u"getAppAgentRecordList"_s,
        .columns = u"id appId appName cardsName groupName price count total remarks createdTime "
                   u"see"_s.split(u' '),
        .copyCells = {2, 3, 4, 5},
        .actions = {{101, u"see"_s}},
        .parent = u"main"_s,
        .keyFields = {softwareKey(), parameterKey(u"agentid"_s, u"agentId"_s)},
        .rowCommands = {{u"查看"_s,
                         [](ListPage &page, int row, QWidget *) {
                             showRecordKeys(page, row, u"getAppAgentRecordInfo"_s, keptAgent(page));
                         }}},
        .firstPageButtons = {u"search"_s, u"new"_s},
    });
    return page;
}

ListPage &agentRenewList()
{
    static ListPage page({
        .table = u"agentSlistRenew"_s,
        .action = u"getAppAgentRenewList"_s,
        .columns = u"id createdTime lastPrice price backPrice remarks"_s.split(u' '),
        .copyCells = {2, 3, 4, 5, 6},
        .parent = u"main"_s,
        .keyFields = {parameterKey(u"agentid"_s, u"agentId"_s)},
    });
    return page;
}
