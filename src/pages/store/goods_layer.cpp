#include "pages/store/goods_layer.h"

#include "pages/store/store_rules.h"
#include "shell/external_links.h"
#include "shell/layers.h"
#include "shell/session_body.h"
#include "toolkit/element.h"
#include "toolkit/events.h"
#include "ui/combo_fill.h"
#include "ui/form_layer.h"
#include "ui/list_page.h"
#include "ui/number_text.h"
#include "ui/row_actions.h"

using namespace Qt::StringLiterals;

namespace {

const ComboItems kNoSoftware{{u"请选择软件"_s, 0}};
const ComboItems kNoCardType{{u"请选择卡类"_s, 0}};

const RowsAction kRemove{
    .action = u"delMallGoodsList"_s,
    .fields = u"id"_s,
    .leadingKeys = pageKeys({parameterKey(u"classid"_s, u"classId"_s)}),
    .questions = deleteQuestions(),
};

bool isEditing(FormLayer &form)
{
    return form.value(u"goodsId"_s).isValid();
}

// Card types of a software; the edit form asks "getAppCardsGroup" and then takes its stored card
// type again when the software offers it. A refusal leaves the placeholder alone, silently.
void requestCardTypes(FormLayer &form, qint64 appId, bool guarded)
{
    JsonDocument body = newSessionBody();
    body.setInt64(u"appid"_s, appId);
    const QVariant stored = form.value(u"cardsId"_s);
    requestComboFill(
        form.element(u"cards"_s),
        {.action = isEditing(form) ? u"getAppCardsGroup"_s : u"getAppCards"_s,
         .body = body,
         .placeholders = kNoCardType,
         .reselect = stored.isValid() ? std::optional<qint64>(stored.toLongLong()) : std::nullopt,
         .guarded = guarded,
         .showMessage = false,
         .failure = [](QWidget *combo, const JsonDocument &) {
             setComboItems(combo, kNoCardType);
         }});
}

void softwareArrived(FormLayer &form);

void prepareGoods(FormLayer &form)
{
    fillShelfStates(form.element(u"state"_s));
    QWidget *software = form.element(u"software"_s);
    addComboItem(software, kNoSoftware[0].first, kNoSoftware[0].second);
    addComboItem(form.element(u"cards"_s), kNoCardType[0].first, kNoCardType[0].second);
    // The agent's choice (not the fills below) asks for the software's card types.
    registerEvent(software, Event::ComboSelectComplete,
                  [&form, software] { requestCardTypes(form, comboValue(software), true); });
    requestComboFill(
        software, {.action = u"getAppGroup"_s,
                   .body = newSessionBody(),
                   .placeholders = kNoSoftware,
                   .showMessage = false,
                   .failure = [](QWidget *combo, const JsonDocument &) { clearCombo(combo); },
                   .filled = [&form](QWidget *, const JsonDocument &) { softwareArrived(form); }});
}

// The stored software comes back once the software list has arrived, then its card types.
void softwareArrived(FormLayer &form)
{
    if (!isEditing(form))
        return;
    const qint64 appId = form.value(u"appId"_s).toLongLong();
    selectComboValue(form.element(u"software"_s), appId);
    requestCardTypes(form, appId, false);
}

QList<FormField> goodsFields()
{
    return QList<FormField>{
               keptId(u"classId"_s, u"data.classid"_s),
               // The stored software and card type, taken again once their choosers are filled.
               {.element = u"appId"_s, .source = u"appId"_s, .kept = true},
               {.element = u"cardsId"_s, .source = u"cardsId"_s, .kept = true},
               requiredChooserRow(u"software"_s, u"data.appid"_s, u"请选择软件."_s),
               requiredChooserRow(u"cards"_s, u"data.cardsid"_s, u"请选择卡类."_s),
               chooserRow(u"state"_s, u"data.state"_s, u"state"_s),
               textRow(u"name"_s, u"data.name"_s, {.maxBytes = 20, .blank = Blank::Fails},
                       u"请输入长度小于20位的商品名称."_s, u"name"_s),
               moneyRow(u"price"_s, u"data.price"_s, {.min = 1, .max = 999999},
                        u"请输入范围值在0.01-9999.99之间的销售价格."_s, u"price"_s),
               intRow(u"count"_s, u"data.count"_s, {.min = 0, .max = 9999},
                      u"请输入范围值在0-9999之间的销售数量."_s, u"count"_s),
           } +
           sortAndRemarksFields();
}

FormSpec goodsFormSpec()
{
    return {
        .table = u"classSlistGoodsForm"_s,
        .action = u"addMallGoodsList"_s,
        .fields = goodsFields(),
        .prepare = prepareGoods,
        .succeeded = reloadListThenClose(goodsLayer),
    };
}

} // namespace

ListPage &goodsLayer()
{
    static ListPage layer({
        .table = u"classSlistGoods"_s,
        .action = u"getMallGoodsList"_s,
        .columns = u"id appId cardsId name state price count sort url remarks createdTime link "
                   u"edit dele"_s.split(u' '),
        .copyCells = {2, 3, 4, 5, 6, 7, 8},
        .actions = {{101, u"edit"_s}, {102, u"dele"_s}, {103, u"link"_s}},
        .parent = u"main"_s,
        .titlePrefix = u"商品配置 - "_s,
        .keyFields = {parameterKey(u"classid"_s, u"classId"_s)},
        .rowCommands =
            {
                {u"复制链接"_s,
                 [](ListPage &page, int row, QWidget *) {
                     if (copyText(page.row(row).getText(u"url"_s)))
                         showTips(u"已为您自动将商品网址复制到剪辑板."_s, TipTips, true);
                 }},
                // The row itself, its state as the id the chooser holds.
                opensOnRow(u"编辑"_s, goodsEditForm,
                           {.carried = {u"classId"_s}, .adjust = shelfStateAsId}),
                {u"删除"_s, kRemove},
            },
        .firstPageButtons = {u"new"_s},
        .buttons = {opensWith(u"add"_s, goodsAddForm, {u"classId"_s}),
                    onCheckedRows(u"delSet"_s, kRemove)},
    });
    return layer;
}

FormLayer &goodsAddForm()
{
    static FormLayer form(goodsFormSpec());
    return form;
}

FormLayer &goodsEditForm()
{
    static FormLayer form(editingSpec(goodsFormSpec(), u"setMallGoodsList"_s,
                                      keptId(u"goodsId"_s, u"data.goodsid"_s, u"id"_s), 1,
                                      u"编辑商品"_s));
    return form;
}
