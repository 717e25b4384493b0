#include "pages/agents/agent_layers.h"
#include "pages/shared/record_keys.h"
#include "pages/shared/software_filter.h"

#include "ui/combo_fill.h"
#include "ui/list_page.h"

namespace {

void recordRowAction(ListPage &page, QWidget *, int row, const QString &caption)
{
    if (caption == QStringLiteral("查看"))
        showRecordKeys(page, row, QStringLiteral("getAppAgentRecordInfo"), keptAgent(page));
}

} // namespace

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
