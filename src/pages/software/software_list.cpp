#include "pages/software/software_list.h"

#include "pages/software/card_creation.h"
#include "shell/layers.h"
#include "ui/list_page.h"
#include "json/json_document.h"

using namespace Qt::StringLiterals;

ListPage &softwareListPage()
{
    static ListPage page({
        .table = u"softAppSlist"_s,
        .action = u"getAppList"_s,
        .columns = u"id name state createdTime renew dele"_s.split(u' '),
        .copyCells = {2, 3, 4, 5, 6, 7, 8},
        .actions = {{101, u"renew"_s}, {102, u"dele"_s}},
        .rowCommands = {{u"创建卡密"_s,
                         [](ListPage &page, int row, QWidget *) {
                             JsonDocument parameters = JsonDocument::newObject();
                             parameters.setInt64(u"appId"_s, page.row(row).getInt64(u"id"_s));
                             openCardCreation(parameters);
                         }},
                        {u"更多"_s, [](ListPage &, int, QWidget *) { showTips(u"暂未开放"_s); }}},
    });
    return page;
}
