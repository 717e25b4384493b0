#include "pages/payments/record_page.h"

#include "pages/payments/account_page.h"
#include "pages/store/store_rules.h"
#include "shell/views.h"
#include "toolkit/events.h"
#include "ui/combo_fill.h"
#include "ui/list_page.h"
#include "ui/row_actions.h"

using namespace Qt::StringLiterals;

namespace {

const RowsAction &removeRecords()
{
    static const RowsAction action{.action = u"delPayRecordList"_s,
                                   .fields = u"id"_s,
                                   .questions = deleteQuestions(),
                                   .guard = Guard::SendThenLoading};
    return action;
}

void recordRowAction(ListPage &page, QWidget *button, int row, const QString &caption)
{
    if (caption == u"删除"_s)
        runRowsAction(page, removeRecords(), button);
    else // "固码配置" and "编辑" open what an account row would (the service sends neither)
        accountRowAction(page, button, row, caption);
}

void prepareRecords(ListPage &page)
{
    addComboCaptions(page.named(u"type"_s), {u"全部"_s, u"支付宝"_s, u"微信"_s});
    registerEvent(page.named(u"delSet"_s), Event::Click,
                  [&page] { runRowsAction(page, removeRecords()); });
}

} // namespace

ListPage &recordPage()
{
    static ListPage page({
        .layout = u"recordSlist.xml"_s,
        .table = u"recordSlist"_s,
        .action = u"getPayRecordList"_s,
        .columns = {u"id"_s, u"type"_s, u"state"_s, u"money"_s, u"remarks"_s, u"createdTime"_s,
                    u"edit"_s, u"dele"_s},
        .copyCells = {2, 3, 4, 5, 6},
        .actions = {{101, u"edit"_s}, {102, u"dele"_s}},
        // Both filters are read at every request, paging included.
        .keys =
            [](ListPage &page, JsonDocument &body) {
                body.setInt64(u"type"_s, comboValue(page.named("type")));
                body.setText(u"name"_s, editText(page.named(u"name"_s)));
            },
        .keysFirst = true,
        .rowAction = recordRowAction,
        .firstPageButtons = {u"search"_s, u"new"_s},
        .loaded = prepareRecords,
    });
    return page;
}
