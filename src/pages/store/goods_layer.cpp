/*
 * Manages the goods of one category: a list layer plus an add and an edit form. The category id
 * comes in with the parameters the layer is opened with, and currentClass() reads it back for
 * listing, adding, editing and deleting. Each form has two dependent choosers: the software list
 * is requested first, and a chosen or restored software then triggers the request for its card
 * types. When editing, the stored ids wait as form values until those replies arrive. readGoods
 * gathers and checks the fields before sending.
 */
#include "pages/store/goods_layer.h"

#include "pages/store/store_rules.h"
#include "platform/gbk_text.h"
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

namespace {

// Id 0 stands for no choice in both choosers, and readGoods refuses it.
const ComboItems kNoSoftware{{QStringLiteral("请选择软件"), 0}};
const ComboItems kNoCardType{{QStringLiteral("请选择卡类"), 0}};

// Reads the category from the layer's own opening parameters, so the answer changes when the layer
// is opened for another category. The parameter is spelled "classId", while the request bodies
// here use "classid".
qint64 currentClass()
{
    return goodsLayer().parameters().getInt64(QStringLiteral("classId"));
}

const RowsAction &removeGoods()
{
    static const RowsAction action{
        .action = QStringLiteral("delMallGoodsList"),
        .fields = QStringLiteral("id"),
        .leadingKeys =
            [](ListPage &, JsonDocument &body) {
                // A goods delete names the category as well as the goods ids, unlike the category
                // and order deletes.
                body.setInt64(QStringLiteral("classid"), currentClass());
            },
        .questions = deleteQuestions(),
    };
    return action;
}

// The test is whether a goodsId value is stored. Only fillGoodsEdit stores one, so storing it in
// the add path would switch that form to the editing requests.
bool isEditing(FormLayer &form)
{
    return form.value(QStringLiteral("goodsId")).isValid();
}

// Card types of a software; the edit form asks "getAppCardsGroup" and then takes its stored card
// type again when the software offers it. A refusal leaves the placeholder alone, silently.
void requestCardTypes(FormLayer &form, qint64 appId, bool guarded)
{
    JsonDocument body = newSessionBody();
    body.setInt64(QStringLiteral("appid"), appId);
    // On the add form no cardsId is stored, so nothing is reselected. When editing, the value
    // stays stored, so switching to another software and back can restore the original card type.
    const QVariant stored = form.value(QStringLiteral("cardsId"));
    requestComboFill(
        form.element(QStringLiteral("cards")),
        {.action =
             isEditing(form) ? QStringLiteral("getAppCardsGroup") : QStringLiteral("getAppCards"),
         .body = body,
         .placeholders = kNoCardType,
         .reselect = stored.isValid() ? std::optional<qint64>(stored.toLongLong()) : std::nullopt,
         .guarded = guarded,
         .showMessage = false,
         .failure = [](QWidget *combo, const JsonDocument &) {
             // Clearing first removes the entries of the previously chosen software, so a card
             // type of another software cannot stay selected after a failure.
             clearCombo(combo);
             addComboItem(combo, kNoCardType[0].first, kNoCardType[0].second);
         }});
}

void softwareArrived(FormLayer &form);

// Runs for both forms and sets off a chain: the software request goes out here, its reply calls
// softwareArrived, and that asks for the card types when editing. The placeholders are added at
// once, so both choosers have an entry before any reply.
void prepareGoods(FormLayer &form)
{
    fillShelfStates(form.element(QStringLiteral("state")));
    QWidget *software = form.element(QStringLiteral("software"));
    addComboItem(software, kNoSoftware[0].first, kNoSoftware[0].second);
    addComboItem(form.element(QStringLiteral("cards")), kNoCardType[0].first,
                 kNoCardType[0].second);
    // The agent's choice (not the fills below) asks for the software's card types.
    registerEvent(software, Event::ComboSelectComplete,
                  [&form, software] { requestCardTypes(form, comboValue(software), true); });
    requestComboFill(
        software, {.action = QStringLiteral("getAppGroup"),
                   .body = newSessionBody(),
                   .placeholders = kNoSoftware,
                   .showMessage = false,
                   .failure = [](QWidget *combo, const JsonDocument &) { clearCombo(combo); },
                   .filled = [&form](QWidget *, const JsonDocument &) { softwareArrived(form); }});
}

// Only the category is stored. Leaving out goodsId is what marks the form as adding.
void fillGoodsAdd(FormLayer &form, const JsonDocument &parameters)
{
    form.setValue(QStringLiteral("classId"), parameters.getInt64(QStringLiteral("classId")));
}

void fillGoodsEdit(FormLayer &form, const JsonDocument &row)
{
    form.setText(QStringLiteral("title"), QStringLiteral("编辑商品"));
    form.setText(QStringLiteral("oper"), QStringLiteral("编辑"));
    // The ids are kept as form values because the choosers cannot show them yet: their entries
    // come with later replies. softwareArrived reads appId from here and requestCardTypes reads
    // cardsId.
    for (const char *key : {"classId", "goodsId", "appId", "cardsId"})
        form.setValue(QString::fromUtf8(key), row.getInt64(QString::fromUtf8(key)));
    selectComboValue(form.element(QStringLiteral("state")), row.getInt(QStringLiteral("state")));
    for (const char *key : {"name", "price", "count", "sort", "remarks"})
        form.setText(QString::fromUtf8(key), row.getText(QString::fromUtf8(key)));
}

// The stored software comes back once the software list has arrived, then its card types.
void softwareArrived(FormLayer &form)
{
    // When adding, there is no stored software to restore, so the placeholder stays until the
    // agent chooses. When editing, fillGoodsEdit must have stored goodsId before this reply is
    // handled, or the row would be taken for a new one.
    if (!isEditing(form))
        return;
    const qint64 appId = form.value(QStringLiteral("appId")).toLongLong();
    selectComboValue(form.element(QStringLiteral("software")), appId);
    // Asked for directly, since the ComboSelectComplete handler is meant for the agent's own
    // choice. This is also the only call with guarded set to false.
    requestCardTypes(form, appId, false);
}

// The body is filled completely before the checks, which run from software to remarks and stop at
// the first failure. With both choosers untouched, for example, the agent sees only the software
// message.
FormCheck readGoods(FormLayer &form, JsonDocument &body)
{
    body.setInt64(QStringLiteral("data.classid"),
                  form.value(QStringLiteral("classId")).toLongLong());
    if (isEditing(form))
        body.setInt64(QStringLiteral("data.goodsid"),
                      form.value(QStringLiteral("goodsId")).toLongLong());
    const qint64 appId = comboValue(form.element(QStringLiteral("software")));
    const qint64 cardsId = comboValue(form.element(QStringLiteral("cards")));
    const QString name = form.text(QStringLiteral("name"));
    const double price = leadingDouble(form.text(QStringLiteral("price")));
    const qint64 count = leadingInt64(form.text(QStringLiteral("count")));
    const qint64 sort = leadingInt64(form.text(QStringLiteral("sort")));
    const QString remarks = form.text(QStringLiteral("remarks"));
    body.setInt64(QStringLiteral("data.appid"), appId);
    body.setInt64(QStringLiteral("data.cardsid"), cardsId);
    body.setInt64(QStringLiteral("data.state"), comboValue(form.element(QStringLiteral("state"))));
    body.setText(QStringLiteral("data.name"), name);
    body.setDouble(QStringLiteral("data.price"), price);
    body.setInt64(QStringLiteral("data.count"), count);
    body.setInt64(QStringLiteral("data.sort"), sort);
    body.setText(QStringLiteral("data.remarks"), remarks);
    if (appId == 0)
        return FormCheck::fail(QStringLiteral("请选择软件."));
    // The card type depends on the software, so it is checked second; 0 is the placeholder's id.
    if (cardsId == 0)
        return FormCheck::fail(QStringLiteral("请选择卡类."));
    // Counted in GBK bytes: eight Chinese characters and four ASCII letters make 8 × 2 + 4 = 20
    // and pass, and one more letter fails.
    if (isBlank(name) || gbkByteLength(name) > 20)
        return FormCheck::fail(QStringLiteral("请输入长度小于20位的商品名称."));
    // Whole cents from 0.01 to 9999.99, as the message says.
    if (price < 0.01 - 1e-7 || price > 9999.99 + 1e-7)
        return FormCheck::fail(QStringLiteral("请输入范围值在0.01-9999.99之间的销售价格."));
    // Zero is accepted, so goods can be saved with nothing to sell.
    if (count < 0 || count > 9999)
        return FormCheck::fail(QStringLiteral("请输入范围值在0-9999之间的销售数量."));
    return checkSortAndRemarks(sort, remarks);
}

// Both forms need a fill step here, unlike the category forms, because an added item must know its
// category too. goodsLayer is handed over as a function and is not called at this point.
FormSpec goodsFormSpec(const char *action, bool editing)
{
    return {
        .layout = QStringLiteral("classSlistGoodsForm.xml"),
        .table = QStringLiteral("classSlistGoodsForm"),
        .action = QString::fromUtf8(action),
        .prepare = prepareGoods,
        .fill = editing ? fillGoodsEdit : fillGoodsAdd,
        .read = readGoods,
        .succeeded = reloadListThenClose(goodsLayer),
    };
}

void goodsRowAction(ListPage &page, QWidget *button, int row, const QString &caption)
{
    if (caption == QStringLiteral("复制链接")) {
        // The tip claims success, so it is shown only when copyText reports that the copy worked.
        if (copyText(page.cell(row, QStringLiteral("url"))))
            showTips(QStringLiteral("已为您自动将商品网址复制到剪辑板."), TipTips, true);
    } else if (caption == QStringLiteral("编辑")) {
        JsonDocument parameters = JsonDocument::newObject();
        // The goods table has no category column, so the id comes from the layer. The software and
        // card type ids do come from the row.
        parameters.setInt64(QStringLiteral("classId"), currentClass());
        parameters.setInt64(QStringLiteral("goodsId"),
                            leadingInt64(page.cell(row, QStringLiteral("id"))));
        parameters.setInt64(QStringLiteral("appId"),
                            leadingInt64(page.cell(row, QStringLiteral("appId"))));
        parameters.setInt64(QStringLiteral("cardsId"),
                            leadingInt64(page.cell(row, QStringLiteral("cardsId"))));
        parameters.setText(QStringLiteral("name"), page.cell(row, QStringLiteral("name")));
        parameters.setInt(QStringLiteral("state"),
                          shelfStateOfText(page.cell(row, QStringLiteral("state"))));
        // The price travels as the cell's text, so the form gets the listed digits without a
        // detour through floating point.
        parameters.setText(QStringLiteral("price"), page.cell(row, QStringLiteral("price")));
        parameters.setInt64(QStringLiteral("count"),
                            leadingInt64(page.cell(row, QStringLiteral("count"))));
        parameters.setInt64(QStringLiteral("sort"),
                            leadingInt64(page.cell(row, QStringLiteral("sort"))));
        parameters.setText(QStringLiteral("remarks"), page.cell(row, QStringLiteral("remarks")));
        goodsEditForm().open(parameters.toJson());
    } else if (caption == QStringLiteral("删除")) {
        runRowsAction(page, removeGoods(), button);
    }
}

void wireGoodsButtons(ListPage &page)
{
    // The name was put into the parameters by the category row that opened this layer.
    setElementText(page.named(QStringLiteral("title")),
                   QStringLiteral("商品配置 - ") +
                       page.parameters().getText(QStringLiteral("name")));
    registerEvent(page.named(QStringLiteral("add")), Event::Click, [] {
        JsonDocument parameters = JsonDocument::newObject();
        // Read at the click, not when the handler is registered, so the form gets the category the
        // layer is showing then.
        parameters.setInt64(QStringLiteral("classId"), currentClass());
        goodsAddForm().open(parameters.toJson());
    });
    registerEvent(page.named(QStringLiteral("delSet")), Event::Click,
                  [&page] { runRowsAction(page, removeGoods()); });
}

} // namespace

// The keys callback reaches this function again through currentClass(). That works only once the
// static has been constructed, so the callback must not run during construction: re-entering a
// static's initialisation is undefined behaviour.
ListPage &goodsLayer()
{
    static ListPage layer({
        .layout = QStringLiteral("classSlistGoods.xml"),
        .table = QStringLiteral("classSlistGoods"),
        .action = QStringLiteral("getMallGoodsList"),
        .columns = {QStringLiteral("id"), QStringLiteral("appId"), QStringLiteral("cardsId"),
                    QStringLiteral("name"), QStringLiteral("state"), QStringLiteral("price"),
                    QStringLiteral("count"), QStringLiteral("sort"), QStringLiteral("url"),
                    QStringLiteral("remarks"), QStringLiteral("createdTime"),
                    QStringLiteral("link"), QStringLiteral("edit"), QStringLiteral("dele")},
        .copyCells = {2, 3, 4, 5, 6, 7, 8},
        .actions = {{101, QStringLiteral("edit")},
                    {102, QStringLiteral("dele")},
                    {103, QStringLiteral("link")}},
        .parent = QStringLiteral("main"),
        .keys =
            [](ListPage &, JsonDocument &body) {
                body.setInt64(QStringLiteral("classid"), currentClass());
            },
        .keysFirst = true,
        .rowAction = goodsRowAction,
        .firstPageButtons = {QStringLiteral("new")},
        .loaded = wireGoodsButtons,
    });
    return layer;
}

// The add and edit forms are separate objects, so a goodsId stored while editing never reaches the
// add form.
FormLayer &goodsAddForm()
{
    static FormLayer form(goodsFormSpec("addMallGoodsList", false));
    return form;
}

FormLayer &goodsEditForm()
{
    static FormLayer form(goodsFormSpec("setMallGoodsList", true));
    return form;
}
