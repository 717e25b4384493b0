#include "pages/account/charge_log.h"

#include "ui/list_page.h"

using namespace Qt::StringLiterals;

ListPage &chargeLogPage()
{
    // No row actions: the log has only copy cells.
    static ListPage page({
        .table = u"chargeSlist"_s,
        .action = u"getChargeLog"_s,
        .columns = u"id createdTime lastPrice price backPrice remarks"_s.split(u' '),
        .copyCells = {2, 3, 4, 5, 6},
    });
    return page;
}
