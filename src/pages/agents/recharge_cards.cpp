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
        .action = QStringLiteral("setAgnetCardList"),
        .keys =
            [type](ListPage &page, int row, JsonDocument &body) {
                const qint64 id = page.row(row).getInt64(QStringLiteral("id"));
                if (id == 0)
                    return QStringLiteral("错误的卡密.");
                body.setInt64(QStringLiteral("data.cardid"), id);
                body.setInt(QStringLiteral("data.type"), type);
                return QString();
            },
    };
}

const RowsAction &removeCards()
{
    static const RowsAction remove{
        .action = QStringLiteral("delAgnetCardList"),
        .fields = QStringLiteral("id"),
        .questions = {QStringLiteral("确定删除?删除后将不可恢复!!"),
                      QStringLiteral("删除后不可恢复,请再次确认!!!")},
    };
    return remove;
}

void cardRowAction(ListPage &page, QWidget *button, int, const QString &caption)
{
    static const RowsAction lock = lockAction(1);
    static const RowsAction unlock = lockAction(0);
    if (caption == QStringLiteral("锁定"))
        runRowsAction(page, lock, button);
    if (caption == QStringLiteral("解锁"))
        runRowsAction(page, unlock, button);
    if (caption == QStringLiteral("删除"))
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
        .layout = QStringLiteral("agentCardSlist.xml"),
        .table = QStringLiteral("agentCardSlist"),
        .action = QStringLiteral("getAgnetCardList"),
        .columns = {QStringLiteral("id"), QStringLiteral("cdkey"), QStringLiteral("price"),
                    QStringLiteral("state"), QStringLiteral("lifeUser"), QStringLiteral("lifeTime"),
                    QStringLiteral("remarks"), QStringLiteral("createdTime"),
                    QStringLiteral("edit"), QStringLiteral("dele")},
        .copyCells = {2, 3, 4, 5, 6, 7, 8},
        .actions = {{101, QStringLiteral("edit")}, {102, QStringLiteral("dele")}},
        // The software and key filters are read by the card list's element names; this page
        // has none of them, so the request carries 0 and "" unless such elements are open.
        .keys =
            [](ListPage &, JsonDocument &body) {
                body.setInt64(QStringLiteral("appid"),
                              comboValue(elementByName(QStringLiteral("@cardSlist:software"))));
                body.setText(QStringLiteral("cdkey"),
                             editText(elementByName(QStringLiteral("@cardSlist:cdkey"))));
            },
        .keysFirst = true,
        .rowAction = cardRowAction,
        .firstPageButtons = {QStringLiteral("search"), QStringLiteral("new")},
        .loaded =
            [](ListPage &page) {
                registerEvent(page.named(QStringLiteral("add")), Event::Click,
                              [] { rechargeCardForm().open(); });
                registerEvent(page.named(QStringLiteral("delSet")), Event::Click,
                              [&page] { runRowsAction(page, removeCards()); });
            },
    });
    return page;
}

FormLayer &rechargeCardForm()
{
    static FormLayer form({
        .layout = QStringLiteral("agentCardSlistAdd.xml"),
        .table = QStringLiteral("agentCardSlistAdd"),
        .loading = ViewLoading::Direct,
        .action = QStringLiteral("addAgnetCardList"),
        .fields = cardFields(),
        .prepare =
            [](FormLayer &form) {
                if (auto *remarks = form.element<QPlainTextEdit>(QStringLiteral("remarks")))
                    remarks->setLineWrapMode(QPlainTextEdit::WidgetWidth);
            },
        .succeeded =
            [](FormLayer &form, const JsonDocument &reply) {
                form.close();
                rechargeCardPage().request(1);
                showTips(reply.getText(QStringLiteral("msg")));
                openCardText(reply.getText(QStringLiteral("data")));
            },
    });
    return form;
}
