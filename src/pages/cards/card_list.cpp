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

namespace {

const QString kBadCard = QStringLiteral("错误的卡密.");

// Refund buttons show only for an agent with the refund power, decided when the page loads.
bool refundAllowed = false;

// Lock (1), unlock (0) and refund name one card by the id of its row; id 0 is refused.
std::function<QString(ListPage &, int, JsonDocument &)> cardKeys(std::optional<int> lockType)
{
    return [lockType](ListPage &page, int row, JsonDocument &body) {
        const qint64 id = page.row(row).getInt64(QStringLiteral("id"));
        if (id == 0)
            return kBadCard;
        body.setInt64(QStringLiteral("data.cardid"), id);
        if (lockType)
            body.setInt(QStringLiteral("data.type"), *lockType);
        return QString();
    };
}

const RowsAction &lockAction()
{
    static const RowsAction action{.action = QStringLiteral("setAppCardList"), .keys = cardKeys(1)};
    return action;
}

const RowsAction &unlockAction()
{
    static const RowsAction action{.action = QStringLiteral("setAppCardList"), .keys = cardKeys(0)};
    return action;
}

const RowsAction &refundAction()
{
    static const RowsAction action{
        .action = QStringLiteral("outAppCardList"),
        .keys = cardKeys(std::nullopt),
        .questions = {QStringLiteral("确定退卡?退卡后卡密将删除,购卡金额则会返回到余额")}};
    return action;
}

// Sent at once whatever else runs, with the loading layer shown after it.
const RowsAction &deleteAction()
{
    static const RowsAction action{.action = QStringLiteral("delAppCardList"),
                                   .fields = QStringLiteral("id"),
                                   .questions = {QStringLiteral("确定删除?")},
                                   .guard = Guard::SendThenLoading};
    return action;
}

void rowAction(ListPage &page, QWidget *button, int, const QString &caption)
{
    if (caption == QStringLiteral("锁定"))
        runRowsAction(page, lockAction(), button);
    else if (caption == QStringLiteral("解锁"))
        runRowsAction(page, unlockAction(), button);
    else if (caption == QStringLiteral("退卡"))
        runRowsAction(page, refundAction(), button);
    else if (caption == QStringLiteral("删除"))
        runRowsAction(page, deleteAction(), button);
}

void loaded(ListPage &page)
{
    refundAllowed = hasPower(QStringLiteral("outCard"));
    registerEvent(page.named(QStringLiteral("screen")), Event::Click,
                  [] { cardFilterLayer().open(); });
    registerEvent(page.named(QStringLiteral("delSet")), Event::Click,
                  [&page] { runRowsAction(page, deleteAction()); });
    fillSoftwareChooser(page.named(QStringLiteral("software")));
}

// Without a filter document: the quick software and card key, every group, type and state.
void quickKeys(ListPage &page, JsonDocument &body)
{
    body.setInt64(QStringLiteral("appid"), comboValue(page.named(QStringLiteral("software"))));
    auto *cdkey = qobject_cast<QLineEdit *>(page.named(QStringLiteral("cdkey")));
    body.setText(QStringLiteral("cdkey"), cdkey ? cdkey->text() : QString());
    body.setInt64(QStringLiteral("groupid"), -1);
    body.setInt64(QStringLiteral("cardsid"), -1);
    body.setInt(QStringLiteral("state"), -1);
}

} // namespace

ListPage &cardListPage()
{
    static ListPage page({
        .layout = QStringLiteral("cardSlist.xml"),
        .table = QStringLiteral("cardSlist"),
        .action = QStringLiteral("getAppCardList"),
        .columns = QStringLiteral("id appId appName bossName cdkey cardsName groupName time tally "
                                  "open state user remarks createdTime edit out dele")
                       .split(u' '),
        .copyCells = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13},
        .actions = {{101, QStringLiteral("edit")},
                    {102, QStringLiteral("dele")},
                    {103, QStringLiteral("out")}},
        .processed = {{103, QStringLiteral("out")}},
        .keys = quickKeys,
        .keysFirst = true,
        .rowAction = rowAction,
        .processCell =
            [](QWidget *refund, int, const QString &) {
                if (!refundAllowed)
                    showElement(refund, false);
            },
        .firstPageButtons = {QStringLiteral("search"), QStringLiteral("new")},
        .loaded = loaded,
    });
    return page;
}
