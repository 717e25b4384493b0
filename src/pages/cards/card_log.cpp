#include "pages/cards/card_log.h"
#include "pages/shared/software_filter.h"

#include "toolkit/events.h"
#include "ui/combo_fill.h"
#include "ui/filter_layer.h"
#include "ui/list_page.h"

#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {

QString quickText(ListPage &page, const QString &name)
{
    auto *box = qobject_cast<QLineEdit *>(page.named(name));
    return box ? box->text() : QString();
}

// Without a filter document: the quick software, card key and user, every card type.
void quickKeys(ListPage &page, JsonDocument &body)
{
    body.setInt64(u"appid"_s, comboValue(page.named(u"software"_s)));
    body.setText(u"cdkey"_s, quickText(page, u"cdkey"_s));
    body.setText(u"userName"_s, quickText(page, u"userName"_s));
    body.setInt64(u"cardsid"_s, -1);
}

void loaded(ListPage &page)
{
    registerEvent(page.named(u"screen"_s), Event::Click, [] { cardLogFilterLayer().open(); });
    fillSoftwareChooser(page.named(u"software"_s));
}

} // namespace

ListPage &cardLogPage()
{
    // Copy cells only: the rows have no actions.
    static ListPage page({
        .layout = u"cardSlistEmploy.xml"_s,
        .table = u"cardSlistEmploy"_s,
        .action = u"getAppCardLog"_s,
        .columns = QStringLiteral("id appId appName bossName cdkey cardsName user time tally open "
                                  "lifeTime lastExpireTime expireTime lastTally backTally remarks")
                       .split(u' '),
        .copyCells = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14},
        .rowHeight = 50,
        .keys = quickKeys,
        .keysFirst = true,
        .firstPageButtons = {u"search"_s, u"new"_s},
        .loaded = loaded,
    });
    return page;
}
