/*
 * Lists the transfer records, filtered by payment type and a search text, and deletes them. The
 * page is a static built at first use; prepareRecords fills the type combo and wires the delete
 * button, and the keys hook reads both filters back into the request.
 */
#include "pages/payments/record_page.h"

#include "pages/payments/account_page.h"
#include "pages/store/store_rules.h"
#include "shell/views.h"
#include "toolkit/events.h"
#include "ui/combo_fill.h"
#include "ui/list_page.h"
#include "ui/row_actions.h"

namespace {

// Shared by the row's delete action and the "delSet" button. Its action name differs from that of
// the accounts, so the two deletions must not be swapped.
const RowsAction &removeRecords()
{
    static const RowsAction action{.action = QStringLiteral("delPayRecordList"),
                                   .fields = QStringLiteral("id"),
                                   .questions = deleteQuestions(),
                                   .guard = Guard::SendThenLoading};
    return action;
}

void recordRowAction(ListPage &page, QWidget *button, int row, const QString &caption)
{
    // Deletion has to be caught here: accountRowAction ignores that caption for any page but the
    // account list.
    if (caption == QStringLiteral("删除"))
        runRowsAction(page, removeRecords(), button);
    else // "固码配置" and "编辑" open what an account row would (the service sends neither)
        accountRowAction(page, button, row, caption);
}

void prepareRecords(ListPage &page)
{
    QWidget *type = page.named(QStringLiteral("type"));
    // The number 0 stands for all types, while 1 and 2 match the account types of
    // fillAccountTypes. The chosen number is sent as it is, so "全部" sends a type of 0 and the key
    // is not left out.
    addComboItem(type, QStringLiteral("全部"), 0);
    addComboItem(type, QStringLiteral("支付宝"), 1);
    addComboItem(type, QStringLiteral("微信"), 2);
    // The handler refers to the page, which is the static of recordPage and so outlives it.
    registerEvent(page.named(QStringLiteral("delSet")), Event::Click,
                  [&page] { runRowsAction(page, removeRecords()); });
}

} // namespace

ListPage &recordPage()
{
    static ListPage page({
        .layout = QStringLiteral("recordSlist.xml"),
        .table = QStringLiteral("recordSlist"),
        .action = QStringLiteral("getPayRecordList"),
        .columns = {QStringLiteral("id"), QStringLiteral("type"), QStringLiteral("state"),
                    QStringLiteral("money"), QStringLiteral("remarks"),
                    QStringLiteral("createdTime"), QStringLiteral("edit"), QStringLiteral("dele")},
        .copyCells = {2, 3, 4, 5, 6},
        .actions = {{101, QStringLiteral("edit")}, {102, QStringLiteral("dele")}},
        // Both filters are read at every request, paging included.
        .keys =
            [](ListPage &page, JsonDocument &body) {
                body.setInt64(QStringLiteral("type"), comboValue(page.named("type")));
                body.setText(QStringLiteral("name"), editText(page.named(QStringLiteral("name"))));
            },
        .keysFirst = true,
        .rowAction = recordRowAction,
        .firstPageButtons = {QStringLiteral("search"), QStringLiteral("new")},
        .loaded = prepareRecords,
    });
    return page;
}
