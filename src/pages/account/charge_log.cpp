#include "pages/account/charge_log.h"

#include "ui/list_page.h"

ListPage &chargeLogPage()
{
    // No row actions: the log has only copy cells.
    static ListPage page({
        .layout = QStringLiteral("chargeSlist.xml"),
        .table = QStringLiteral("chargeSlist"),
        .action = QStringLiteral("getChargeLog"),
        .columns = QStringLiteral("id createdTime lastPrice price backPrice remarks"),
        .copyCells = QStringLiteral("2 3 4 5 6"),
    });
    return page;
}

void loadChargeLog()
{
    chargeLogPage().load();
}

void unloadChargeLog()
{
    chargeLogPage().unload();
}
