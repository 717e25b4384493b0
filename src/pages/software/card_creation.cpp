#include "pages/software/card_creation.h"

#include "pages/shared/form_rows.h"
#include "shell/layers.h"
#include "shell/session_body.h"
#include "toolkit/element.h"
#include "ui/card_text.h"
#include "ui/combo_fill.h"
#include "ui/form_layer.h"
#include "ui/reply.h"

#include <QPlainTextEdit>

using namespace Qt::StringLiterals;

namespace {

const QString kNoCardTypes = QStringLiteral("请选择卡类(没有卡类?请联系上级授权)");

// The card types of the software: a placeholder (which says so when there are none), then the
// types. A failure of any kind is quiet and leaves only the placeholder for "none".
void requestCardTypes(FormLayer &form)
{
    QWidget *combo = form.element(QStringLiteral("cards"));
    JsonDocument body = newSessionBody();
    body.setInt64(QStringLiteral("appid"), form.value(QStringLiteral("appId")).toLongLong());
    const Element target(combo);
    sendFor(combo, QStringLiteral("getAppCards"), body,
            {
                .success =
                    [target](const JsonDocument &reply) {
                        const bool any = reply.countOf(QStringLiteral("data")) > 0;
                        fillComboFromReply(
                            target, reply,
                            {{any ? QStringLiteral("请选择卡类") : kNoCardTypes, 0}});
                    },
                .failure =
                    [target](const JsonDocument &) {
                        clearCombo(target);
                        addComboItem(target, kNoCardTypes, 0);
                    },
                .showMessage = false,
                .showUnreachable = false,
            },
            Guard::None);
}

const QList<FormField> &creationFields()
{
    static const QList<FormField> fields =
        QList<FormField>{
            keptId(u"appId"_s, u"data.appid"_s),
            {.element = u"cards"_s,
             .key = u"data.cardsid"_s,
             .kind = FieldKind::Chooser,
             .rule = {.min = 1},
             .message = u"请选择卡类.如果没有请联系上级授权卡类."_s},
            {.element = u"head"_s,
             .rule = {.asciiOnly = true},
             .message = u"自定义头不能包含中文"_s,
             .spacesDropped = true},
            {.element = u"head"_s,
             .key = u"data.head"_s,
             .rule = {.maxBytes = 4},
             .message = u"自定义头长度范围在1-4位之间."_s,
             .spacesDropped = true},
        } +
        cardBatchFields();
    return fields;
}

} // namespace

FormLayer &cardCreationLayer()
{
    static FormLayer form({
        .layout = QStringLiteral("softAppCardAdd.xml"),
        .table = QStringLiteral("softAppCardAdd"),
        .action = QStringLiteral("addAppCard"),
        .fields = creationFields(),
        .prepare =
            [](FormLayer &form) {
                form.setText(QStringLiteral("title"), QStringLiteral("添加卡密"));
                form.setText(QStringLiteral("oper"), QStringLiteral("添加"));
                if (auto *remarks = form.element<QPlainTextEdit>(QStringLiteral("remarks")))
                    remarks->setLineWrapMode(QPlainTextEdit::WidgetWidth);
                addComboItem(form.element(QStringLiteral("cards")), kNoCardTypes, 0);
            },
        .fill = [](FormLayer &form, const JsonDocument &) { requestCardTypes(form); },
        .succeeded =
            [](FormLayer &form, const JsonDocument &reply) {
                form.close();
                showTips(reply.getText(QStringLiteral("msg")));
                openCardText(reply.getText(QStringLiteral("data")));
            },
    });
    return form;
}

void openCardCreation(const JsonDocument &parameters)
{
    cardCreationLayer().open(parameters);
}

QWidget *cardCreationForm()
{
    return cardCreationLayer().root();
}
