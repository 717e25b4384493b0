/*
 * Builds the request for an action on list rows, asks its questions and sends it. The body is
 * filled in a fixed order, leading keys, rows, then page keys, and all of it before the first
 * question. The closure go holds copies of the action, the body and the refusal, so an answer
 * given later sends the rows as they stood at the click. pageKeys and rowKeys turn key tables into
 * the callbacks that the run calls while it fills the body.
 */
#include "ui/row_actions.h"

#include "shell/layers.h"
#include "shell/session_body.h"
#include "toolkit/list_box.h"
#include "ui/field_spec.h"
#include "ui/list_page.h"
#include "ui/row_collector.h"

namespace {

void send(ListPage &page, const RowsAction &action, const JsonDocument &body)
{
    // An answer may come after the page has closed, so this is checked again at the time of
    // sending.
    if (!page.isOpen())
        return;
    sendFor(page.element(), action.action, body,
            {.success =
                 [&page](const JsonDocument &reply) {
                     page.request(1);
                     showTips(reply.getText(QStringLiteral("msg")));
                 }},
            action.guard);
}

} // namespace

void runRowsAction(ListPage &page, const RowsAction &action, QWidget *button)
{
    QWidget *list = page.list();
    if (!page.isOpen() || !list)
        return;
    // A key that the columns lack is reported but does not stop the action.
    for (const FieldSpecKey &key : parseFieldSpec(action.fields))
        if (!action.missingFieldsReadFirst && !page.spec().columns.contains(key.name))
            reportSpecError(page.spec().table, key.name);

    JsonDocument body = newSessionBody();
    if (action.leadingKeys)
        action.leadingKeys(page, body);
    if (!action.fields.isEmpty()) {
        const int rows = button ? collectRow(list, button, action.fields, body)
                                : collectChecked(list, action.fields, body);
        if (rows == 0) {
            showTips(QString::fromUtf8(kNothingChosenMessage));
            return;
        }
    }
    // The row is read now: by the time the questions are answered it may show another record.
    QString refusal;
    if (action.keys) {
        auto *box = qobject_cast<ListBoxElement *>(list);
        // -1 stands for no single row: either no button was given or the list is not a
        // ListBoxElement.
        const int row = button && box ? box->rowOf(button) : -1;
        refusal = action.keys(page, row, body);
        if (!refusal.isEmpty() && !action.askBeforeRefusing) {
            showTips(refusal);
            return;
        }
    }

    const QStringList &questions = action.questions;
    // page is held by reference and must outlive the open question.
    auto go = [&page, action, body, refusal] {
        if (refusal.isEmpty())
            send(page, action, body);
        else
            showTips(refusal);
    };
    if (questions.isEmpty())
        go();
    else if (questions.size() == 1)
        ask(questions[0], page.element(), go);
    else
        askTwice(questions[0], questions[1], page.element(), go);
}

std::function<void(ListPage &page, JsonDocument &body)> pageKeys(QList<PageKey> keys)
{
    return [keys = std::move(keys)](ListPage &page, JsonDocument &body) {
        writePageKeys(page, keys, body);
    };
}

std::function<QString(ListPage &page, int row, JsonDocument &body)> rowKeys(QList<PageKey> keys,
                                                                            const QString &refusal)
{
    return [keys = std::move(keys), refusal](ListPage &page, int row, JsonDocument &body) {
        // With an empty refusal the result is empty in both cases, so the request goes out even
        // when a row key was not known.
        const bool known = writePageKeys(page, keys, body, row);
        return known ? QString() : refusal;
    };
}
