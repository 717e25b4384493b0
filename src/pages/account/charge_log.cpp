#include "pages/account/charge_log.h"

#include "ui/list_page.h"

using namespace Qt::StringLiterals;

ListPage &chargeLogPage()
{
    // No row actions: the log has only copy cells.
    static ListPage page({
        .layout = u"chargeSlist.xml"_s,
        .table = u"chargeSlist"_s,
        .action = u"getChargeLog"_s,
        .columns = {u"id"_s, u"createdTime"_s, u"lastPrice"_s, u"price"_s, u"backPrice"_s,
                    u"remarks"_s},
        .copyCells = {2, 3, 4, 5, 6},
    });
    return page;
}
