#include "pages/payments/record_page.h"

#include "pages/payments/account_page.h"
#include "pages/shared/form_rows.h"
#include "shell/views.h"
#include "ui/list_page.h"
#include "ui/row_actions.h"

using namespace Qt::StringLiterals;

namespace {

const RowsAction kRemove = removeRowsAction(u"delPayRecordList"_s, Guard::SendThenLoading);

} // namespace

ListPage &recordPage()
{
    static ListPage page({
        .table = u"recordSlist"_s,
        .action = u"getPayRecordList"_s,
        .columns = u"id type state money remarks createdTime edit dele"_s.split(u' '),
        .copyCells = {2, 3, 4, 5, 6},
        .actions = {{101, u"edit"_s}, {102, u"dele"_s}},
        // Both filters are read at every request, paging included.
        .keyFields = {chooserKey(u"type"_s, u"type"_s, {u"全部"_s, u"支付宝"_s, u"微信"_s}),
                      textKey(u"name"_s, u"name"_s)},
        // "固码配置" and "编辑" open what an account row would (the service sends neither).
        .rowCommands = QList<RowCommand>{{u"删除"_s, kRemove}} + accountOpenings(),
        .firstPageButtons = {u"search"_s, u"new"_s},
        .buttons = {onCheckedRows(u"delSet"_s, kRemove)},
    });
    return page;
}
