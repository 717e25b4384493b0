#include "pages/cards/card_list.h"
#include "pages/shared/software_filter.h"

#include "shell/powers.h"
#include "toolkit/element.h"
#include "ui/combo_fill.h"
#include "ui/filter_layer.h"
#include "ui/list_page.h"
#include "ui/row_actions.h"

using namespace Qt::StringLiterals;

namespace {

// Refund buttons show only for an agent with the refund power, decided when the page loads.
bool refundAllowed = false;

// Lock (1), unlock (0) and refund name one card by the id of its row; id 0 is refused.
RowsAction cardAction(const QString &action, QList<PageKey> keys, QStringList questions = {})
{
    return {.action = action,
            .keys = rowKeys(QList<PageKey>{rowKey(u"data.cardid"_s)} + keys, u"错误的卡密."_s),
            .questions = std::move(questions)};
}

// Sent at once whatever else runs, with the loading layer shown after it.
const RowsAction kDelete{.action = u"delAppCardList"_s,
                         .fields = u"id"_s,
                         .questions = {u"确定删除?"_s},
                         .guard = Guard::SendThenLoading};

} // namespace

ListPage &cardListPage()
{
    static ListPage page({
        .table = u"cardSlist"_s,
        .action = u"getAppCardList"_s,
        .columns = u"id appId appName bossName cdkey cardsName groupName time tally open state "
                   u"user remarks createdTime edit out dele"_s.split(u' '),
        .copyCells = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13},
        .actions = {{101, u"edit"_s}, {102, u"dele"_s}, {103, u"out"_s}},
        .processed = {{103, u"out"_s}},
        // Without a filter document: the quick software and card key, every group, type and
        // state.
        .keyFields = {softwareKey(), textKey(u"cdkey"_s, u"cdkey"_s), fixedKey(u"groupid"_s, -1),
                      fixedKey(u"cardsid"_s, -1), fixedKey(u"state"_s, -1)},
        .rowCommands = {{u"锁定"_s, cardAction(u"setAppCardList"_s, {fixedKey(u"data.type"_s, 1)})},
                        {u"解锁"_s, cardAction(u"setAppCardList"_s, {fixedKey(u"data.type"_s, 0)})},
                        {u"退卡"_s,
                         cardAction(u"outAppCardList"_s, {},
                                    {u"确定退卡?退卡后卡密将删除,购卡金额则会返回到余额"_s})},
                        {u"删除"_s, kDelete}},
        .processCell =
            [](QWidget *refund, int, const QString &) {
                if (!refundAllowed)
                    showElement(refund, false);
            },
        .firstPageButtons = {u"search"_s, u"new"_s},
        .buttons = {opens(u"screen"_s, cardFilterLayer), onCheckedRows(u"delSet"_s, kDelete)},
        .loaded = [](ListPage &) { refundAllowed = hasPower(u"outCard"_s); },
    });
    return page;
}
