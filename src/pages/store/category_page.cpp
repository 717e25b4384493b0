#include "pages/store/category_page.h"

#include "pages/store/goods_layer.h"
#include "pages/store/store_rules.h"
#include "shell/layers.h"
#include "shell/views.h"
#include "ui/combo_fill.h"
#include "ui/form_layer.h"
#include "ui/list_page.h"
#include "ui/number_text.h"
#include "ui/row_actions.h"

using namespace Qt::StringLiterals;

namespace {

const RowsAction kRemove = removeRowsAction(u"delMallClassList"_s, Guard::SendThenLoading);

void prepareCategory(FormLayer &form)
{
    fillShelfStates(form.element(u"state"_s));
}

QList<FormField> categoryFields()
{
    return QList<FormField>{
               textRow(u"name"_s, u"data.name"_s, {.maxBytes = 20, .blank = Blank::Fails},
                       u"请输入小于20位的分类名称."_s, u"name"_s),
               chooserRow(u"state"_s, u"data.state"_s, u"state"_s),
           } +
           sortAndRemarksFields();
}

// The adding form; the editing form is its twin.
FormSpec categoryFormSpec();

} // namespace

ListPage &categoryPage()
{
    static ListPage page({
        .table = u"classSlist"_s,
        .action = u"getMallClassList"_s,
        .columns = u"id name state url sort remarks createdTime goods edit dele"_s.split(u' '),
        .copyCells = {2, 3, 4, 5, 6, 7},
        .actions = {{101, u"edit"_s}, {102, u"dele"_s}, {103, u"goods"_s}},
        .keyFields = {textKey(u"name"_s, u"name"_s)},
        .rowCommands =
            {
                opensOnRow(u"商品配置"_s, goodsLayer, {.renamed = {{u"classId"_s, u"id"_s}}}),
                opensOnRow(u"编辑"_s, categoryEditForm, {.adjust = shelfStateAsId}),
                {u"删除"_s, kRemove},
            },
        .firstPageButtons = {u"search"_s, u"new"_s},
        .buttons = {opens(u"add"_s, categoryAddForm), onCheckedRows(u"delSet"_s, kRemove)},
    });
    return page;
}

namespace {

FormSpec categoryFormSpec()
{
    return {
        .table = u"classSlistForm"_s,
        .action = u"addMallClassList"_s,
        .fields = categoryFields(),
        .prepare = prepareCategory,
        .succeeded = reloadListThenClose(categoryPage),
    };
}

} // namespace

FormLayer &categoryAddForm()
{
    static FormLayer form(categoryFormSpec());
    return form;
}

FormLayer &categoryEditForm()
{
    static FormLayer form(editingSpec(categoryFormSpec(), u"setMallClassList"_s,
                                      keptId(u"classId"_s, u"data.classid"_s, u"id"_s), 0,
                                      u"编辑分类"_s));
    return form;
}
