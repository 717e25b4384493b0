#include "pages/cards/card_log.h"
#include "pages/shared/software_filter.h"

#include "ui/filter_layer.h"
#include "ui/list_page.h"

using namespace Qt::StringLiterals;

ListPage &cardLogPage()
{
    // Copy cells only: the rows have no actions.
    static ListPage page({
        .table = u"cardSlistEmploy"_s,
        .action = u"getAppCardLog"_s,
        .columns = u"id appId appName bossName cdkey cardsName user time tally open lifeTime "
                   u"lastExpireTime expireTime lastTally backTally remarks"_s.split(u' '),
        .copyCells = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14},
        .rowHeight = 50,
        // Without a filter document: the quick software, card key and user, every card type.
        .keyFields = {softwareKey(), textKey(u"cdkey"_s, u"cdkey"_s),
                      textKey(u"userName"_s, u"userName"_s), fixedKey(u"cardsid"_s, -1)},
        .firstPageButtons = {u"search"_s, u"new"_s},
        .buttons = {opens(u"screen"_s, cardLogFilterLayer)},
    });
    return page;
}
