#include "pages/cards/card_log.h"
#include "pages/shared/software_filter.h"

#include "toolkit/events.h"
#include "ui/combo_fill.h"
#include "ui/filter_layer.h"
#include "ui/list_page.h"

#include <QLineEdit>

namespace {

QString quickText(ListPage &page, const QString &name)
{
    auto *box = qobject_cast<QLineEdit *>(page.named(name));
    return box ? box->text() : QString();
}

// Without a filter document: the quick software, card key and user, every card type.
void quickKeys(ListPage &page, JsonDocument &body)
{
    body.setInt64(QStringLiteral("appid"), comboValue(page.named(QStringLiteral("software"))));
    body.setText(QStringLiteral("cdkey"), quickText(page, QStringLiteral("cdkey")));
    body.setText(QStringLiteral("userName"), quickText(page, QStringLiteral("userName")));
    body.setInt64(QStringLiteral("cardsid"), -1);
}

void loaded(ListPage &page)
{
    registerEvent(page.named(QStringLiteral("screen")), Event::Click,
                  [] { cardLogFilterLayer().open(); });
    fillSoftwareChooser(page.named(QStringLiteral("software")));
}

} // namespace

ListPage &cardLogPage()
{
    // Copy cells only: the rows have no actions.
    static ListPage page({
        .layout = QStringLiteral("cardSlistEmploy.xml"),
        .table = QStringLiteral("cardSlistEmploy"),
        .action = QStringLiteral("getAppCardLog"),
        .columns = QStringLiteral("id appId appName bossName cdkey cardsName user time tally open "
                                  "lifeTime lastExpireTime expireTime lastTally backTally remarks")
                       .split(u' '),
        .copyCells = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14},
        .rowHeight = 50,
        .keys = quickKeys,
        .keysFirst = true,
        .firstPageButtons = {QStringLiteral("search"), QStringLiteral("new")},
        .loaded = loaded,
    });
    return page;
}
