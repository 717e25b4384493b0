#include "pages/software/purchase_records.h"

#include "pages/shared/software_filter.h"
#include "shell/layers.h"
#include "shell/session_body.h"
#include "ui/card_text.h"
#include "ui/list_page.h"
#include "ui/number_text.h"
#include "ui/reply.h"

namespace {

void recordRowAction(ListPage &page, QWidget *, int row, const QString &caption)
{
    if (caption != QStringLiteral("查看"))
        return;
    const qint64 id = page.row(row).getInt64(QStringLiteral("id"));
    if (id == 0) {
        showTips(QStringLiteral("错误的卡密记录."));
        return;
    }
    JsonDocument body = newSessionBody();
    body.setInt64(QStringLiteral("id"), id);
    sendFor(page.element(), QStringLiteral("getAppCardInfo"), body,
            {.success = [](const JsonDocument &reply) {
                openCardText(reply.getText(QStringLiteral("data")));
            }});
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
