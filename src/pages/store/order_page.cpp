#include "pages/store/order_page.h"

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

namespace {

const RowsAction &removeOrders()
{
    static const RowsAction action{.action = QStringLiteral("delMallOrderList"),
                                   .fields = QStringLiteral("id"),
                                   .questions = deleteQuestions(),
                                   .guard = Guard::SendThenLoading};
    return action;
}

// Completing by hand: the order id (column 0) after two questions, sent whatever else runs.
const RowsAction &completeOrder()
{
    static const RowsAction action{
        .action = QStringLiteral("setMallOrderList"),
        .keys =
            [](ListPage &page, int row, JsonDocument &body) {
                body.setInt64(QStringLiteral("data.orderid"),
                              page.row(row).getInt64(QStringLiteral("id")));
                return QString();
            },
        .questions = {QStringLiteral("确定补单?请确定订单已经付款且监控未正常通知!!"),
                      QStringLiteral("补单后用户可查询订单,请再次确认!!!")},
        .guard = Guard::SendThenLoading,
    };
    return action;
}

// The order's delivered keys in the card text dialog.
void viewOrder(ListPage &page, int row)
{
    JsonDocument body = newSessionBody();
    body.setInt64(QStringLiteral("data.orderid"), page.row(row).getInt64(QStringLiteral("id")));
    sendFor(page.element(), QStringLiteral("getMallOrderInfo"), body,
            {.success =
                 [](const JsonDocument &reply) {
                     openCardText(reply.getText(QStringLiteral("data")));
                 }},
            Guard::SendThenLoading);
}

void orderRowAction(ListPage &page, QWidget *button, int row, const QString &caption)
{
    if (caption == QStringLiteral("补单"))
        runRowsAction(page, completeOrder(), button);
    else if (caption == QStringLiteral("查看"))
        viewOrder(page, row);
    else if (caption == QStringLiteral("删除"))
        runRowsAction(page, removeOrders(), button);
}

void prepareOrders(ListPage &page)
{
    // "全部账户" is the only account entry: the account filter always sends 0.
    addComboItem(page.named(QStringLiteral("ment")), QStringLiteral("全部账户"), 0);
    QWidget *type = page.named(QStringLiteral("type"));
    addComboItem(type, QStringLiteral("全部类型"), 0);
    addComboItem(type, QStringLiteral("支付宝"), 1);
    addComboItem(type, QStringLiteral("微信"), 2);
    QWidget *state = page.named(QStringLiteral("state"));
    addComboItem(state, QStringLiteral("全部状态"), -1);
    addComboItem(state, QStringLiteral("未支付"), 0);
    addComboItem(state, QStringLiteral("已完成"), 1);
    registerEvent(page.named(QStringLiteral("delSet")), Event::Click,
                  [&page] { runRowsAction(page, removeOrders()); });
}

} // namespace

ListPage &orderPage()
{
    static ListPage page({
        .layout = QStringLiteral("orderSlist.xml"),
        .table = QStringLiteral("orderSlist"),
        .action = QStringLiteral("getMallOrderList"),
        .columns = {QStringLiteral("id"), QStringLiteral("appId"), QStringLiteral("cardsId"),
                    QStringLiteral("mentName"), QStringLiteral("orderId"),
                    QStringLiteral("orderType"), QStringLiteral("type"), QStringLiteral("state"),
                    QStringLiteral("price"), QStringLiteral("pricePay"), QStringLiteral("feePay"),
                    QStringLiteral("ip"), QStringLiteral("remarks"), QStringLiteral("createdTime"),
                    QStringLiteral("edit"), QStringLiteral("dele")},
        .copyCells = {2, 3, 4, 5, 6, 7, 8, 9, 10},
        .actions = {{101, QStringLiteral("edit")}, {102, QStringLiteral("dele")}},
        // The filters are read afresh at every request, paging included.
        .keys =
            [](ListPage &page, JsonDocument &body) {
                body.setInt64(QStringLiteral("mentid"), comboValue(page.named("ment")));
                body.setInt64(QStringLiteral("type"), comboValue(page.named("type")));
                body.setInt64(QStringLiteral("state"), comboValue(page.named("state")));
                body.setText(QStringLiteral("name"), editText(page.named(QStringLiteral("name"))));
            },
        .keysFirst = true,
        .rowAction = orderRowAction,
        .firstPageButtons = {QStringLiteral("search"), QStringLiteral("new")},
        .loaded = prepareOrders,
    });
    return page;
}
