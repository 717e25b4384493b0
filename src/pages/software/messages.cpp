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

namespace {

const RowsAction removeMessages{
    .action = QStringLiteral("delAppMessageList"),
    .fields = QStringLiteral("id"),
    .questions = deleteQuestions(),
};

// The viewer shows the text as the row lists it; the service is not asked.
FormLayer &viewer()
{
    static FormLayer form({
        .layout = QStringLiteral("softAppMessageForm.xml"),
        .table = QStringLiteral("softAppMessageForm"),
        .fill =
            [](FormLayer &form, const JsonDocument &parameters) {
                auto *box = form.element<QPlainTextEdit>(QStringLiteral("data"));
                if (!box)
                    return;
                box->setReadOnly(true);
                box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
                styleScrollBars(box);
                box->setPlainText(
                    shownText(parameters.getText(QStringLiteral("data")), kShownNoticeChars));
            },
    });
    return form;
}

void messageRowAction(ListPage &page, QWidget *button, int row, const QString &caption)
{
    if (caption == QStringLiteral("查看")) {
        JsonDocument parameters = JsonDocument::newObject();
        parameters.setText(QStringLiteral("data"), page.row(row).getText(QStringLiteral("data")));
        viewer().open(parameters);
    } else if (caption == QStringLiteral("删除")) {
        runRowsAction(page, removeMessages, button);
    }
}

void wireMessagesPage(ListPage &page)
{
    wireSoftwareFilter(page);
    registerEvent(page.named(QStringLiteral("delSet")), Event::Click,
                  [&page] { runRowsAction(page, removeMessages); });
}

} // namespace

ListPage &messagesPage()
{
    static ListPage page({
        .layout = QStringLiteral("softAppMessage.xml"),
        .table = QStringLiteral("softAppMessage"),
        .action = QStringLiteral("getAppMessageList"),
        .columns = {QStringLiteral("id"), QStringLiteral("appId"), QStringLiteral("appName"),
                    QStringLiteral("version"), QStringLiteral("user"), QStringLiteral("contact"),
                    QStringLiteral("data"), QStringLiteral("createdTime"), QStringLiteral("edit"),
                    QStringLiteral("dele")},
        .copyCells = {2, 3, 4, 5, 6},
        .actions = {{101, QStringLiteral("edit")}, {102, QStringLiteral("dele")}},
        .keys = addSoftwareKey,
        .keysFirst = true,
        .rowAction = messageRowAction,
        .firstPageButtons = {QStringLiteral("search"), QStringLiteral("new")},
        .loaded = wireMessagesPage,
    });
    return page;
}

QWidget *messageViewer()
{
    return viewer().root();
}
