#include "pages/agents/recharge_cards.h"

#include "pages/shared/form_rows.h"
#include "shell/layers.h"
#include "shell/views.h"
#include "toolkit/events.h"
#include "toolkit/names.h"
#include "ui/card_text.h"
#include "ui/combo_fill.h"
#include "ui/form_layer.h"
#include "ui/list_page.h"
#include "ui/row_actions.h"

#include <QPlainTextEdit>

using namespace Qt::StringLiterals;

namespace {

RowsAction lockAction(int type)
{
    return {
        .action = u"setAgnetCardList"_s,
        .keys =
            [type](ListPage &page, int row, JsonDocument &body) {
                const qint64 id = page.row(row).getInt64(u"id"_s);
                if (id == 0)
                    return u"错误的卡密."_s;
                body.setInt64(u"data.cardid"_s, id);
                body.setInt(u"data.type"_s, type);
                return QString();
            },
    };
}

const RowsAction &removeCards()
{
    static const RowsAction remove{
        .action = u"delAgnetCardList"_s,
        .fields = u"id"_s,
        .questions = {u"确定删除?删除后将不可恢复!!"_s, u"删除后不可恢复,请再次确认!!!"_s},
    };
    return remove;
}

void cardRowAction(ListPage &page, QWidget *button, int, const QString &caption)
{
    static const RowsAction lock = lockAction(1);
    static const RowsAction unlock = lockAction(0);
    if (caption == u"锁定"_s)
        runRowsAction(page, lock, button);
    if (caption == u"解锁"_s)
        runRowsAction(page, unlock, button);
    if (caption == u"删除"_s)
        runRowsAction(page, removeCards(), button);
}

const QList<FormField> &cardFields()
{
    static const QList<FormField> fields =
        QList<FormField>{
            moneyRow(u"price"_s, u"data.price"_s, {.min = 10, .max = 999999},
                     u"充值卡金额范围在0.1-9999.99之间."_s),
        } +
        cardBatchFields();
    return fields;
}

} // namespace

ListPage &rechargeCardPage()
{
    static ListPage page({
        .layout = u"agentCardSlist.xml"_s,
        .table = u"agentCardSlist"_s,
        .action = u"getAgnetCardList"_s,
        .columns = {u"id"_s, u"cdkey"_s, u"price"_s, u"state"_s, u"lifeUser"_s, u"lifeTime"_s,
                    u"remarks"_s, u"createdTime"_s, u"edit"_s, u"dele"_s},
        .copyCells = {2, 3, 4, 5, 6, 7, 8},
        .actions = {{101, u"edit"_s}, {102, u"dele"_s}},
        // The software and key filters are read by the card list's element names; this page
        // has none of them, so the request carries 0 and "" unless such elements are open.
        .keys =
            [](ListPage &, JsonDocument &body) {
                body.setInt64(u"appid"_s, comboValue(elementByName(u"@cardSlist:software"_s)));
                body.setText(u"cdkey"_s, editText(elementByName(u"@cardSlist:cdkey"_s)));
            },
        .keysFirst = true,
        .rowAction = cardRowAction,
        .firstPageButtons = {u"search"_s, u"new"_s},
        .loaded =
            [](ListPage &page) {
                registerEvent(page.named(u"add"_s), Event::Click,
                              [] { rechargeCardForm().open(); });
                registerEvent(page.named(u"delSet"_s), Event::Click,
                              [&page] { runRowsAction(page, removeCards()); });
            },
    });
    return page;
}

FormLayer &rechargeCardForm()
{
    static FormLayer form({
        .layout = u"agentCardSlistAdd.xml"_s,
        .table = u"agentCardSlistAdd"_s,
        .loading = ViewLoading::Direct,
        .action = u"addAgnetCardList"_s,
        .fields = cardFields(),
        .prepare =
            [](FormLayer &form) {
                if (auto *remarks = form.element<QPlainTextEdit>(u"remarks"_s))
                    remarks->setLineWrapMode(QPlainTextEdit::WidgetWidth);
            },
        .succeeded =
            [](FormLayer &form, const JsonDocument &reply) {
                form.close();
                rechargeCardPage().request(1);
                showTips(reply.getText(u"msg"_s));
                openCardText(reply.getText(u"data"_s));
            },
    });
    return form;
}
