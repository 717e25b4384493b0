#include "pages/agents/recharge_cards.h"

#include "pages/shared/form_rows.h"
#include "shell/layers.h"
#include "shell/views.h"
#include "ui/card_text.h"
#include "ui/combo_fill.h"
#include "ui/form_layer.h"
#include "ui/list_page.h"
#include "ui/row_actions.h"

using namespace Qt::StringLiterals;

namespace {

RowsAction lockAction(int type)
{
    return {.action = u"setAgnetCardList"_s,
            .keys = rowKeys({rowKey(u"data.cardid"_s), fixedKey(u"data.type"_s, type)},
                            u"错误的卡密."_s)};
}

const RowsAction kRemove = removeRowsAction(u"delAgnetCardList"_s);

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
        .table = u"agentCardSlist"_s,
        .action = u"getAgnetCardList"_s,
        .columns =
            u"id cdkey price state lifeUser lifeTime remarks createdTime edit dele"_s.split(u' '),
        .copyCells = {2, 3, 4, 5, 6, 7, 8},
        .actions = {{101, u"edit"_s}, {102, u"dele"_s}},
        // The software and key filters are read by the card list's element names; this page
        // has none of them, so the request carries 0 and "" unless such elements are open.
        .keyFields = {chooserKey(u"appid"_s, u"@cardSlist:software"_s),
                      textKey(u"cdkey"_s, u"@cardSlist:cdkey"_s)},
        .rowCommands = {{u"锁定"_s, lockAction(1)},
                        {u"解锁"_s, lockAction(0)},
                        {u"删除"_s, kRemove}},
        .firstPageButtons = {u"search"_s, u"new"_s},
        .buttons = {opens(u"add"_s, rechargeCardForm), onCheckedRows(u"delSet"_s, kRemove)},
    });
    return page;
}

FormLayer &rechargeCardForm()
{
    static FormLayer form({
        .table = u"agentCardSlistAdd"_s,
        .loading = ViewLoading::Direct,
        .action = u"addAgnetCardList"_s,
        .fields = cardFields(),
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
