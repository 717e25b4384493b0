/*
 * Runs the form that creates cards for one software. Opening it stores the software's id and
 * requests the card types, whose reply fills the combo later. On sending, readCreation checks the
 * input and builds the body, and a successful reply closes the form and opens the returned card
 * text. There is one static form, shared by the two functions at the end.
 */
#include "pages/software/card_creation.h"

#include "platform/gbk_text.h"
#include "shell/layers.h"
#include "shell/session_body.h"
#include "toolkit/element.h"
#include "ui/card_text.h"
#include "ui/combo_fill.h"
#include "ui/form_layer.h"
#include "ui/number_text.h"
#include "ui/reply.h"

#include <QPlainTextEdit>

namespace {

const QString kNoCardTypes = QStringLiteral("请选择卡类(没有卡类?请联系上级授权)");

// The card types of the software: a placeholder (which says so when there are none), then the
// types. A failure of any kind is quiet and leaves only the placeholder for "none".
void requestCardTypes(FormLayer &form)
{
    QWidget *combo = form.element(QStringLiteral("cards"));
    JsonDocument body = newSessionBody();
    body.setInt64(QStringLiteral("appid"), form.value(QStringLiteral("appId")).toLongLong());
    // The callbacks hold their own copy of the target, since they run after this function has
    // returned.
    const Element target(combo);
    sendFor(combo, QStringLiteral("getAppCards"), body,
            {
                .success =
                    [target](const JsonDocument &reply) {
                        // The placeholder differs for an empty reply, but its number is 0 in both
                        // cases, which readCreation refuses as no choice.
                        const bool any = reply.countOf(QStringLiteral("data")) > 0;
                        fillComboFromReply(
                            target, reply,
                            {{any ? QStringLiteral("请选择卡类") : kNoCardTypes, 0}});
                    },
                .failure =
                    [target](const JsonDocument &) {
                        // Whatever the combo held is dropped, so types from an earlier opening
                        // cannot be chosen after a failure.
                        clearCombo(target);
                        addComboItem(target, kNoCardTypes, 0);
                    },
                .showMessage = false,
                .showUnreachable = false,
            },
            Guard::None);
}

// Body is written after the last check, so a refused form leaves it untouched. The checks run in
// order and the first failure gives the message.
FormCheck readCreation(FormLayer &form, JsonDocument &body)
{
    const qint64 cardsId = comboValue(form.element(QStringLiteral("cards")));
    // The checks and the request both use the text returned by withoutSpaces, not the text as
    // typed.
    const QString head = withoutSpaces(form.text(QStringLiteral("head")));
    const qint64 count = leadingInt64(form.text(QStringLiteral("count")));
    const QString remarks = form.text(QStringLiteral("remarks"));
    if (cardsId == 0)
        return FormCheck::fail(QStringLiteral("请选择卡类.如果没有请联系上级授权卡类."));
    // Anything outside ASCII is refused first, so the length check below amounts to at most four
    // characters. An empty head passes both.
    for (const QChar c : head)
        if (c.unicode() >= 0x80)
            return FormCheck::fail(QStringLiteral("自定义头不能包含中文"));
    if (gbkByteLength(head) > 4)
        return FormCheck::fail(QStringLiteral("自定义头长度范围在1-4位之间."));
    if (count < 1 || count > 100)
        return FormCheck::fail(QStringLiteral("生成数量范围在1-100之间."));
    if (gbkByteLength(remarks) > 400)
        return FormCheck::fail(QStringLiteral("请输入长度小于400的卡密备注."));
    body.setInt64(QStringLiteral("data.appid"), form.value(QStringLiteral("appId")).toLongLong());
    body.setInt64(QStringLiteral("data.cardsid"), cardsId);
    body.setText(QStringLiteral("data.head"), head);
    // The range check has limited count to 1 to 100, so narrowing it to int loses nothing.
    body.setInt(QStringLiteral("data.count"), int(count));
    body.setText(QStringLiteral("data.remarks"), remarks);
    return {};
}

FormLayer &creation()
{
    static FormLayer form({
        .layout = QStringLiteral("softAppCardAdd.xml"),
        .table = QStringLiteral("softAppCardAdd"),
        .action = QStringLiteral("addAppCard"),
        .prepare =
            [](FormLayer &form) {
                form.setText(QStringLiteral("title"), QStringLiteral("添加卡密"));
                form.setText(QStringLiteral("oper"), QStringLiteral("添加"));
                if (auto *remarks = form.element<QPlainTextEdit>(QStringLiteral("remarks")))
                    remarks->setLineWrapMode(QPlainTextEdit::WidgetWidth);
                // Until the reply comes, the combo holds this item with number 0, so sending too
                // early stops at the card type check.
                addComboItem(form.element(QStringLiteral("cards")), kNoCardTypes, 0);
            },
        .fill =
            [](FormLayer &form, const JsonDocument &parameters) {
                // The id has to be stored before the request, because requestCardTypes reads it
                // back from the form.
                form.setValue(QStringLiteral("appId"),
                              parameters.getInt64(QStringLiteral("appId")));
                requestCardTypes(form);
            },
        .read = readCreation,
        .succeeded =
            [](FormLayer &form, const JsonDocument &reply) {
                // The form is closed before the tip and the card text appear. "msg" supplies the
                // tip, "data" the text to open.
                form.close();
                showTips(reply.getText(QStringLiteral("msg")));
                openCardText(reply.getText(QStringLiteral("data")));
            },
    });
    return form;
}

} // namespace

// The text is JSON and must carry "appId", which the fill hook reads for the card types and the
// later request.
void openCardCreation(const QString &parameterText)
{
    creation().open(parameterText);
}

// Asking for the root goes through creation, so this call builds the form object if nothing has
// used it yet.
QWidget *cardCreationForm()
{
    return creation().root();
}
