#include "pages/software/purchase_records.h"

#include "pages/shared/record_keys.h"
#include "pages/shared/software_filter.h"
#include "ui/list_page.h"

using namespace Qt::StringLiterals;

ListPage &purchaseRecordsPage()
{
    static ListPage page({
        .table = u"cardSlistRecord"_s,
        .action = u"getAppCardAdd"_s,
        .columns = u"id appId appName cardsName groupName time tally open price count total "
                   u"remarks createdTime see dele"_s.split(u' '),
        .copyCells = {9},
        .actions = {{101, u"see"_s}, {102, u"dele"_s}},
        .keyFields = {softwareKey()},
        .rowCommands = {{u"查看"_s,
                         [](ListPage &page, int row, QWidget *) {
                             showRecordKeys(page, row, u"getAppCardInfo"_s);
                         }}},
        .firstPageButtons = {u"search"_s, u"new"_s},
    });
    return page;
}
