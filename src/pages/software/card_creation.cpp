#include "pages/software/card_creation.h"

#include "pages/shared/form_rows.h"
#include "shell/layers.h"
#include "shell/session_body.h"
#include "toolkit/element.h"
#include "ui/card_text.h"
#include "ui/combo_fill.h"
#include "ui/form_layer.h"
#include "ui/reply.h"

using namespace Qt::StringLiterals;

namespace {

const QString kNoCardTypes = u"请选择卡类(没有卡类?请联系上级授权)"_s;

// The card types of the software: a placeholder (which says so when there are none), then the
// types. A failure of any kind is quiet and leaves only the placeholder for "none".
void requestCardTypes(FormLayer &form)
{
    JsonDocument body = newSessionBody();
    body.setInt64(u"appid"_s, form.value(u"appId"_s).toLongLong());
    requestComboFill(form.element(u"cards"_s), {.action = u"getAppCards"_s,
                                                .body = body,
                                                .placeholders = {{u"请选择卡类"_s, 0}},
                                                .nonePlaceholders = {{kNoCardTypes, 0}},
                                                .failure =
                                                    [](QWidget *combo, const JsonDocument &) {
                                                        setComboItems(combo, {{kNoCardTypes, 0}});
                                                    },
                                                .silent = true});
}

const QList<FormField> &creationFields()
{
    static const QList<FormField> fields =
        QList<FormField>{
            keptId(u"appId"_s, u"data.appid"_s),
            requiredChooserRow(u"cards"_s, u"data.cardsid"_s,
                               u"请选择卡类.如果没有请联系上级授权卡类."_s),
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
        .table = u"softAppCardAdd"_s,
        .action = u"addAppCard"_s,
        .fields = creationFields(),
        .prepare =
            [](FormLayer &form) {
                form.setText(u"title"_s, u"添加卡密"_s);
                form.setText(u"oper"_s, u"添加"_s);
                addComboItem(form.element(u"cards"_s), kNoCardTypes, 0);
            },
        .fill = [](FormLayer &form, const JsonDocument &) { requestCardTypes(form); },
        .succeeded =
            [](FormLayer &form, const JsonDocument &reply) {
                form.close();
                showTips(reply.getText(u"msg"_s));
                openCardText(reply.getText(u"data"_s));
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
