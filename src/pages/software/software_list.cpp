#include "pages/software/software_list.h"

#include "pages/software/card_creation.h"
#include "shell/layers.h"
#include "ui/list_page.h"
#include "ui/number_text.h"
#include "json/json_document.h"

namespace {

void softwareRowAction(ListPage &page, QWidget *, int row, const QString &caption)
{
    if (caption == QStringLiteral("创建卡密")) {
        JsonDocument parameters = JsonDocument::newObject();
        parameters.setInt64(QStringLiteral("appId"), page.row(row).getInt64(QStringLiteral("id")));
        openCardCreation(parameters);
    } else if (caption == QStringLiteral("更多")) {
        showTips(QStringLiteral("暂未开放"));
    }
}

} // namespace

ListPage &softwareListPage()
{
    static ListPage page({
        .layout = QStringLiteral("softAppSlist.xml"),
        .table = QStringLiteral("softAppSlist"),
        .action = QStringLiteral("getAppList"),
        .columns = {QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("state"),
                    QStringLiteral("createdTime"), QStringLiteral("renew"), QStringLiteral("dele")},
        .copyCells = {2, 3, 4, 5, 6, 7, 8},
        .actions = {{101, QStringLiteral("renew")}, {102, QStringLiteral("dele")}},
        .rowAction = softwareRowAction,
    });
    return page;
}
