#include "pages/software/purchase_records.h"

#include "pages/shared/record_keys.h"
#include "pages/shared/software_filter.h"
#include "ui/list_page.h"
#include "ui/number_text.h"

using namespace Qt::StringLiterals;

namespace {

void recordRowAction(ListPage &page, QWidget *, int row, const QString &caption)
{
    if (caption == u"查看"_s)
        showRecordKeys(page, row, u"getAppCardInfo"_s);
}

} // namespace

ListPage &purchaseRecordsPage()
{
    static ListPage page({
        .layout = u"cardSlistRecord.xml"_s,
        .table = u"cardSlistRecord"_s,
        .action = u"getAppCardAdd"_s,
        .columns = {u"id"_s, u"appId"_s, u"appName"_s, u"cardsName"_s, u"groupName"_s, u"time"_s,
                    u"tally"_s, u"open"_s, u"price"_s, u"count"_s, u"total"_s, u"remarks"_s,
                    u"createdTime"_s, u"see"_s, u"dele"_s},
        .copyCells = {9},
        .actions = {{101, u"see"_s}, {102, u"dele"_s}},
        .keys = addSoftwareKey,
        .keysFirst = true,
        .rowAction = recordRowAction,
        .firstPageButtons = {u"search"_s, u"new"_s},
        .loaded = wireSoftwareFilter,
    });
    return page;
}
