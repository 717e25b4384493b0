#include "pages/cards/card_list.h"
#include "pages/shared/software_filter.h"

#include "shell/powers.h"
#include "toolkit/element.h"
#include "toolkit/events.h"
#include "ui/combo_fill.h"
#include "ui/filter_layer.h"
#include "ui/list_page.h"
#include "ui/row_actions.h"

#include <QLineEdit>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

const QString kBadCard = u"错误的卡密."_s;

// Refund buttons show only for an agent with the refund power, decided when the page loads.
bool refundAllowed = false;

// Lock (1), unlock (0) and refund name one card by the id of its row; id 0 is refused.
std::function<QString(ListPage &, int, JsonDocument &)> cardKeys(std::optional<int> lockType)
{
    return [lockType](ListPage &page, int row, JsonDocument &body) {
        const qint64 id = page.row(row).getInt64(u"id"_s);
        if (id == 0)
            return kBadCard;
        body.setInt64(u"data.cardid"_s, id);
        if (lockType)
            body.setInt(u"data.type"_s, *lockType);
        return QString();
    };
}

const RowsAction &lockAction()
{
    static const RowsAction action{.action = u"setAppCardList"_s, .keys = cardKeys(1)};
    return action;
}

const RowsAction &unlockAction()
{
    static const RowsAction action{.action = u"setAppCardList"_s, .keys = cardKeys(0)};
    return action;
}

const RowsAction &refundAction()
{
    static const RowsAction action{
        .action = u"outAppCardList"_s,
        .keys = cardKeys(std::nullopt),
        .questions = {u"确定退卡?退卡后卡密将删除,购卡金额则会返回到余额"_s}};
    return action;
}

// Sent at once whatever else runs, with the loading layer shown after it.
const RowsAction &deleteAction()
{
    static const RowsAction action{.action = u"delAppCardList"_s,
                                   .fields = u"id"_s,
                                   .questions = {u"确定删除?"_s},
                                   .guard = Guard::SendThenLoading};
    return action;
}

void rowAction(ListPage &page, QWidget *button, int, const QString &caption)
{
    if (caption == u"锁定"_s)
        runRowsAction(page, lockAction(), button);
    else if (caption == u"解锁"_s)
        runRowsAction(page, unlockAction(), button);
    else if (caption == u"退卡"_s)
        runRowsAction(page, refundAction(), button);
    else if (caption == u"删除"_s)
        runRowsAction(page, deleteAction(), button);
}

void loaded(ListPage &page)
{
    refundAllowed = hasPower(u"outCard"_s);
    registerEvent(page.named(u"screen"_s), Event::Click, [] { cardFilterLayer().open(); });
    registerEvent(page.named(u"delSet"_s), Event::Click,
                  [&page] { runRowsAction(page, deleteAction()); });
    fillSoftwareChooser(page.named(u"software"_s));
}

// Without a filter document: the quick software and card key, every group, type and state.
void quickKeys(ListPage &page, JsonDocument &body)
{
    body.setInt64(u"appid"_s, comboValue(page.named(u"software"_s)));
    auto *cdkey = qobject_cast<QLineEdit *>(page.named(u"cdkey"_s));
    body.setText(u"cdkey"_s, cdkey ? cdkey->text() : QString());
    body.setInt64(u"groupid"_s, -1);
    body.setInt64(u"cardsid"_s, -1);
    body.setInt(u"state"_s, -1);
}

} // namespace

ListPage &cardListPage()
{
    static ListPage page({
        .layout = u"cardSlist.xml"_s,
        .table = u"cardSlist"_s,
        .action = u"getAppCardList"_s,
        .columns = QStringLiteral("id appId appName bossName cdkey cardsName groupName time tally "
                                  "open state user remarks createdTime edit out dele")
                       .split(u' '),
        .copyCells = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13},
        .actions = {{101, u"edit"_s}, {102, u"dele"_s}, {103, u"out"_s}},
        .processed = {{103, u"out"_s}},
        .keys = quickKeys,
        .keysFirst = true,
        .rowAction = rowAction,
        .processCell =
            [](QWidget *refund, int, const QString &) {
                if (!refundAllowed)
                    showElement(refund, false);
            },
        .firstPageButtons = {u"search"_s, u"new"_s},
        .loaded = loaded,
    });
    return page;
}
