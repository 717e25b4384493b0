/*
 * Describes the charge list as data for the shared list page: request action, columns and copy
 * cells are given once, on the first call, and later calls return that same page.
 */
#include "pages/account/charge_log.h"

#include "ui/list_page.h"

ListPage &chargeLogPage()
{
    // No row actions: the log has only copy cells.
    static ListPage page({
        .layout = QStringLiteral("chargeSlist.xml"),
        .table = QStringLiteral("chargeSlist"),
        .action = QStringLiteral("getChargeLog"),
        .columns = {QStringLiteral("id"), QStringLiteral("createdTime"),
                    QStringLiteral("lastPrice"), QStringLiteral("price"),
                    QStringLiteral("backPrice"), QStringLiteral("remarks")},
        .copyCells = {2, 3, 4, 5, 6},
    });
    return page;
}
