#include "pages/software/software_list.h"

#include "pages/software/card_creation.h"
#include "shell/layers.h"
#include "ui/list_page.h"
#include "ui/number_text.h"
#include "json/json_document.h"

using namespace Qt::StringLiterals;

namespace {

void softwareRowAction(ListPage &page, QWidget *, int row, const QString &caption)
{
    if (caption == u"创建卡密"_s) {
        JsonDocument parameters = JsonDocument::newObject();
        parameters.setInt64(u"appId"_s, page.row(row).getInt64(u"id"_s));
        openCardCreation(parameters);
    } else if (caption == u"更多"_s) {
        showTips(u"暂未开放"_s);
    }
}

} // namespace

ListPage &softwareListPage()
{
    static ListPage page({
        .layout = u"softAppSlist.xml"_s,
        .table = u"softAppSlist"_s,
        .action = u"getAppList"_s,
        .columns = {u"id"_s, u"name"_s, u"state"_s, u"createdTime"_s, u"renew"_s, u"dele"_s},
        .copyCells = {2, 3, 4, 5, 6, 7, 8},
        .actions = {{101, u"renew"_s}, {102, u"dele"_s}},
        .rowAction = softwareRowAction,
    });
    return page;
}
