#include "pages/software/messages.h"

#include "pages/shared/form_rows.h"
#include "pages/shared/software_filter.h"
#include "shell/views.h"
#include "toolkit/events.h"
#include "toolkit/shown_text.h"
#include "ui/form_layer.h"
#include "ui/list_page.h"
#include "ui/row_actions.h"

#include <QPlainTextEdit>

using namespace Qt::StringLiterals;

namespace {

const RowsAction removeMessages{
    .action = u"delAppMessageList"_s,
    .fields = u"id"_s,
    .questions = deleteQuestions(),
};

// The viewer shows the text as the row lists it; the service is not asked.
FormLayer &viewer()
{
    static FormLayer form({
        .layout = u"softAppMessageForm.xml"_s,
        .table = u"softAppMessageForm"_s,
        .fill =
            [](FormLayer &form, const JsonDocument &parameters) {
                auto *box = form.element<QPlainTextEdit>(u"data"_s);
                if (!box)
                    return;
                box->setReadOnly(true);
                box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
                styleScrollBars(box);
                box->setPlainText(shownText(parameters.getText(u"data"_s), kShownNoticeChars));
            },
    });
    return form;
}

void messageRowAction(ListPage &page, QWidget *button, int row, const QString &caption)
{
    if (caption == u"查看"_s) {
        JsonDocument parameters = JsonDocument::newObject();
        parameters.setText(u"data"_s, page.row(row).getText(u"data"_s));
        viewer().open(parameters);
    } else if (caption == u"删除"_s) {
        runRowsAction(page, removeMessages, button);
    }
}

void wireMessagesPage(ListPage &page)
{
    wireSoftwareFilter(page);
    registerEvent(page.named(u"delSet"_s), Event::Click,
                  [&page] { runRowsAction(page, removeMessages); });
}

} // namespace

ListPage &messagesPage()
{
    static ListPage page({
        .layout = u"softAppMessage.xml"_s,
        .table = u"softAppMessage"_s,
        .action = u"getAppMessageList"_s,
        .columns = {u"id"_s, u"appId"_s, u"appName"_s, u"version"_s, u"user"_s, u"contact"_s,
                    u"data"_s, u"createdTime"_s, u"edit"_s, u"dele"_s},
        .copyCells = {2, 3, 4, 5, 6},
        .actions = {{101, u"edit"_s}, {102, u"dele"_s}},
        .keys = addSoftwareKey,
        .keysFirst = true,
        .rowAction = messageRowAction,
        .firstPageButtons = {u"search"_s, u"new"_s},
        .loaded = wireMessagesPage,
    });
    return page;
}

QWidget *messageViewer()
{
    return viewer().root();
}
