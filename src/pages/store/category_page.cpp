#include "pages/store/category_page.h"

#include "pages/store/goods_layer.h"
#include "pages/store/store_rules.h"
#include "shell/layers.h"
#include "shell/views.h"
#include "toolkit/events.h"
#include "ui/combo_fill.h"
#include "ui/form_layer.h"
#include "ui/list_page.h"
#include "ui/number_text.h"
#include "ui/row_actions.h"

using namespace Qt::StringLiterals;

namespace {

const RowsAction &removeCategories()
{
    static const RowsAction action{.action = u"delMallClassList"_s,
                                   .fields = u"id"_s,
                                   .questions = deleteQuestions(),
                                   .guard = Guard::SendThenLoading};
    return action;
}

void prepareCategory(FormLayer &form)
{
    fillShelfStates(form.element(u"state"_s));
}

QList<FormField> categoryFields(bool editing)
{
    QList<FormField> fields;
    if (editing)
        fields << keptId(u"classId"_s, u"data.classid"_s, u"id"_s);
    fields << textRow(u"name"_s, u"data.name"_s, {.maxBytes = 20, .blank = Blank::Fails},
                      u"请输入小于20位的分类名称."_s, u"name"_s)
           << chooserRow(u"state"_s, u"data.state"_s, u"state"_s);
    return fields + sortAndRemarksFields();
}

void categoryRowAction(ListPage &page, QWidget *button, int row, const QString &caption)
{
    if (caption == u"商品配置"_s) {
        JsonDocument parameters = JsonDocument::newObject();
        parameters.setInt64(u"classId"_s, page.row(row).getInt64(u"id"_s));
        parameters.setText(u"name"_s, page.row(row).getText(u"name"_s));
        goodsLayer().open(parameters);
    } else if (caption == u"编辑"_s) {
        JsonDocument parameters = page.row(row);
        parameters.setInt(u"state"_s, shelfStateOfText(parameters.getText(u"state"_s)));
        categoryEditForm().open(parameters);
    } else if (caption == u"删除"_s) {
        runRowsAction(page, removeCategories(), button);
    }
}

void wireCategoryButtons(ListPage &page)
{
    registerEvent(page.named(u"add"_s), Event::Click, [] { categoryAddForm().open(); });
    registerEvent(page.named(u"delSet"_s), Event::Click,
                  [&page] { runRowsAction(page, removeCategories()); });
}

// The adding and the editing form are two forms of one layout.
FormSpec categoryFormSpec(const char *action, bool editing);

} // namespace

ListPage &categoryPage()
{
    static ListPage page({
        .layout = u"classSlist.xml"_s,
        .table = u"classSlist"_s,
        .action = u"getMallClassList"_s,
        .columns = {u"id"_s, u"name"_s, u"state"_s, u"url"_s, u"sort"_s, u"remarks"_s,
                    u"createdTime"_s, u"goods"_s, u"edit"_s, u"dele"_s},
        .copyCells = {2, 3, 4, 5, 6, 7},
        .actions = {{101, u"edit"_s}, {102, u"dele"_s}, {103, u"goods"_s}},
        .keys =
            [](ListPage &page, JsonDocument &body) {
                body.setText(u"name"_s, editText(page.named(u"name"_s)));
            },
        .keysFirst = true,
        .rowAction = categoryRowAction,
        .firstPageButtons = {u"search"_s, u"new"_s},
        .loaded = wireCategoryButtons,
    });
    return page;
}

namespace {

FormSpec categoryFormSpec(const char *action, bool editing)
{
    return {
        .layout = u"classSlistForm.xml"_s,
        .table = u"classSlistForm"_s,
        .action = QString::fromUtf8(action),
        .fields = categoryFields(editing),
        .prepare = prepareCategory,
        .fill = editing ? [](FormLayer &form,
                             const JsonDocument &) { showEditing(form, u"编辑分类"_s); }
                        : decltype(FormSpec::fill)(nullptr),
        .succeeded = reloadListThenClose(categoryPage),
    };
}

} // namespace

FormLayer &categoryAddForm()
{
    static FormLayer form(categoryFormSpec("addMallClassList", false));
    return form;
}

FormLayer &categoryEditForm()
{
    static FormLayer form(categoryFormSpec("setMallClassList", true));
    return form;
}
