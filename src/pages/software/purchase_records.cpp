#include "pages/software/purchase_records.h"

#include "pages/shared/record_keys.h"
#include "pages/shared/software_filter.h"
#include "ui/list_page.h"
#include "ui/number_text.h"

namespace {

void recordRowAction(ListPage &page, QWidget *, int row, const QString &caption)
{
    if (caption == QStringLiteral("查看"))
        showRecordKeys(page, row, QStringLiteral("getAppCardInfo"));
}

} // namespace

ListPage &purchaseRecordsPage()
{
    static ListPage page({
        .layout = QStringLiteral("cardSlistRecord.xml"),
        .table = QStringLiteral("cardSlistRecord"),
        .action = QStringLiteral("getAppCardAdd"),
        .columns = {QStringLiteral("id"), QStringLiteral("appId"), QStringLiteral("appName"),
                    QStringLiteral("cardsName"), QStringLiteral("groupName"),
                    QStringLiteral("time"), QStringLiteral("tally"), QStringLiteral("open"),
                    QStringLiteral("price"), QStringLiteral("count"), QStringLiteral("total"),
                    QStringLiteral("remarks"), QStringLiteral("createdTime"), QStringLiteral("see"),
                    QStringLiteral("dele")},
        .copyCells = {9},
        .actions = {{101, QStringLiteral("see")}, {102, QStringLiteral("dele")}},
        .keys = addSoftwareKey,
        .keysFirst = true,
        .rowAction = recordRowAction,
        .firstPageButtons = {QStringLiteral("search"), QStringLiteral("new")},
        .loaded = wireSoftwareFilter,
    });
    return page;
}
