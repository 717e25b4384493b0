#include "pages/store/order_page.h"

#include "pages/store/order_watch.h"
#include "pages/store/store_rules.h"
#include "shell/layers.h"
#include "shell/session_body.h"
#include "shell/views.h"
#include "toolkit/events.h"
#include "ui/card_text.h"
#include "ui/combo_fill.h"
#include "ui/list_page.h"
#include "ui/number_text.h"
#include "ui/row_actions.h"

using namespace Qt::StringLiterals;

namespace {

const RowsAction &removeOrders()
{
    static const RowsAction action{.action = u"delMallOrderList"_s,
                                   .fields = u"id"_s,
                                   .questions = deleteQuestions(),
                                   .guard = Guard::SendThenLoading};
    return action;
}

// Completing by hand: the order id (column 0) after two questions, sent whatever else runs.
const RowsAction &completeOrder()
{
    static const RowsAction action{
        .action = u"setMallOrderList"_s,
        .keys =
            [](ListPage &page, int row, JsonDocument &body) {
                body.setInt64(u"data.orderid"_s, page.row(row).getInt64(u"id"_s));
                return QString();
            },
        .questions = {u"确定补单?请确定订单已经付款且监控未正常通知!!"_s,
                      u"补单后用户可查询订单,请再次确认!!!"_s},
        .guard = Guard::SendThenLoading,
    };
    return action;
}

// The order's delivered keys in the card text dialog.
void viewOrder(ListPage &page, int row)
{
    JsonDocument body = newSessionBody();
    body.setInt64(u"data.orderid"_s, page.row(row).getInt64(u"id"_s));
    sendFor(page.element(), u"getMallOrderInfo"_s, body,
            {.success = [](const JsonDocument &reply) { openCardText(reply.getText(u"data"_s)); }},
            Guard::SendThenLoading);
}

void orderRowAction(ListPage &page, QWidget *button, int row, const QString &caption)
{
    if (caption == u"补单"_s)
        runRowsAction(page, completeOrder(), button);
    else if (caption == u"查看"_s)
        viewOrder(page, row);
    else if (caption == u"删除"_s)
        runRowsAction(page, removeOrders(), button);
}

void prepareOrders(ListPage &page)
{
    newOrdersSeen();
    // "全部账户" is the only account entry: the account filter always sends 0.
    addComboItem(page.named(u"ment"_s), u"全部账户"_s, 0);
    addComboCaptions(page.named(u"type"_s), {u"全部类型"_s, u"支付宝"_s, u"微信"_s});
    addComboItems(page.named(u"state"_s),
                  {{u"全部状态"_s, -1}, {u"未支付"_s, 0}, {u"已完成"_s, 1}});
    registerEvent(page.named(u"delSet"_s), Event::Click,
                  [&page] { runRowsAction(page, removeOrders()); });
}

} // namespace

ListPage &orderPage()
{
    static ListPage page({
        .layout = u"orderSlist.xml"_s,
        .table = u"orderSlist"_s,
        .action = u"getMallOrderList"_s,
        .columns = {u"id"_s, u"appId"_s, u"cardsId"_s, u"mentName"_s, u"orderId"_s, u"orderType"_s,
                    u"type"_s, u"state"_s, u"price"_s, u"pricePay"_s, u"feePay"_s, u"ip"_s,
                    u"remarks"_s, u"createdTime"_s, u"edit"_s, u"dele"_s},
        .copyCells = {2, 3, 4, 5, 6, 7, 8, 9, 10},
        .actions = {{101, u"edit"_s}, {102, u"dele"_s}},
        // The filters are read afresh at every request, paging included.
        .keys =
            [](ListPage &page, JsonDocument &body) {
                body.setInt64(u"mentid"_s, comboValue(page.named("ment")));
                body.setInt64(u"type"_s, comboValue(page.named("type")));
                body.setInt64(u"state"_s, comboValue(page.named("state")));
                body.setText(u"name"_s, editText(page.named(u"name"_s)));
            },
        .keysFirst = true,
        .rowAction = orderRowAction,
        .firstPageButtons = {u"search"_s, u"new"_s},
        .loaded = prepareOrders,
    });
    return page;
}
