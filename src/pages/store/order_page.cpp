#include "pages/store/order_page.h"

#include "pages/store/order_watch.h"
#include "pages/store/store_rules.h"
#include "shell/layers.h"
#include "shell/session_body.h"
#include "shell/views.h"
#include "ui/card_text.h"
#include "ui/combo_fill.h"
#include "ui/list_page.h"
#include "ui/number_text.h"
#include "ui/row_actions.h"

using namespace Qt::StringLiterals;

namespace {

const RowsAction kRemove = removeRowsAction(u"delMallOrderList"_s, Guard::SendThenLoading);

// Completing by hand: the order id after two questions, sent whatever else runs.
const RowsAction kComplete{
    .action = u"setMallOrderList"_s,
    .keys = rowKeys({rowKey(u"data.orderid"_s)}),
    .questions = {u"确定补单?请确定订单已经付款且监控未正常通知!!"_s,
                  u"补单后用户可查询订单,请再次确认!!!"_s},
    .guard = Guard::SendThenLoading,
};

// The order's delivered keys in the card text dialog.
void viewOrder(ListPage &page, int row, QWidget *)
{
    JsonDocument body = newSessionBody();
    body.setInt64(u"data.orderid"_s, page.row(row).getInt64(u"id"_s));
    sendFor(page.element(), u"getMallOrderInfo"_s, body,
            {.success = [](const JsonDocument &reply) { openCardText(reply.getText(u"data"_s)); }},
            Guard::SendThenLoading);
}

} // namespace

ListPage &orderPage()
{
    static ListPage page({
        .table = u"orderSlist"_s,
        .action = u"getMallOrderList"_s,
        .columns = u"id appId cardsId mentName orderId orderType type state price pricePay feePay "
                   u"ip remarks createdTime edit dele"_s.split(u' '),
        .copyCells = {2, 3, 4, 5, 6, 7, 8, 9, 10},
        .actions = {{101, u"edit"_s}, {102, u"dele"_s}},
        // The filters are read afresh at every request, paging included. "全部账户" is the only
        // account entry: the account filter always sends 0.
        .keyFields = {chooserKey(u"mentid"_s, u"ment"_s, ComboItems{{u"全部账户"_s, 0}}),
                      chooserKey(u"type"_s, u"type"_s, {u"全部类型"_s, u"支付宝"_s, u"微信"_s}),
                      chooserKey(u"state"_s, u"state"_s,
                                 {{u"全部状态"_s, -1}, {u"未支付"_s, 0}, {u"已完成"_s, 1}}),
                      textKey(u"name"_s, u"name"_s)},
        .rowCommands = {{u"补单"_s, kComplete}, {u"查看"_s, viewOrder}, {u"删除"_s, kRemove}},
        .firstPageButtons = {u"search"_s, u"new"_s},
        .buttons = {onCheckedRows(u"delSet"_s, kRemove)},
        .loaded = [](ListPage &) { newOrdersSeen(); },
    });
    return page;
}
