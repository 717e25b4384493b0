#include "pages/software/messages.h"

#include "pages/shared/form_rows.h"
#include "pages/shared/software_filter.h"
#include "shell/views.h"
#include "ui/form_layer.h"
#include "ui/list_page.h"
#include "ui/row_actions.h"

using namespace Qt::StringLiterals;

namespace {

const RowsAction kRemove = removeRowsAction(u"delAppMessageList"_s);

// The viewer shows the text as the row lists it; the service is not asked.
FormLayer &viewer()
{
    static FormLayer form({
        .table = u"softAppMessageForm"_s,
        .fill =
            [](FormLayer &form, const JsonDocument &parameters) {
                showLongText(form.element(u"data"_s), parameters.getText(u"data"_s));
            },
    });
    return form;
}

} // namespace

ListPage &messagesPage()
{
    static ListPage page({
        .table = u"softAppMessage"_s,
        .action = u"getAppMessageList"_s,
        .columns =
            u"id appId appName version user contact data createdTime edit dele"_s.split(u' '),
        .copyCells = {2, 3, 4, 5, 6},
        .actions = {{101, u"edit"_s}, {102, u"dele"_s}},
        .keyFields = {softwareKey()},
        .rowCommands = {{u"查看"_s,
                         [](ListPage &page, int row, QWidget *) {
                             JsonDocument parameters = JsonDocument::newObject();
                             parameters.setText(u"data"_s, page.row(row).getText(u"data"_s));
                             viewer().open(parameters);
                         }},
                        {u"删除"_s, kRemove}},
        .firstPageButtons = {u"search"_s, u"new"_s},
        .buttons = {onCheckedRows(u"delSet"_s, kRemove)},
    });
    return page;
}

QWidget *messageViewer()
{
    return viewer().root();
}
