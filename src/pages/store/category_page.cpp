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
    static const RowsAction action{.action = QStringLiteral("delMallClassList"),
                                   .fields = QStringLiteral("id"),
                                   .questions = deleteQuestions(),
                                   .guard = Guard::SendThenLoading};
    return action;
}

void prepareCategory(FormLayer &form)
{
    fillShelfStates(form.element(QStringLiteral("state")));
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
    if (caption == QStringLiteral("商品配置")) {
        JsonDocument parameters = JsonDocument::newObject();
        parameters.setInt64(QStringLiteral("classId"),
                            page.row(row).getInt64(QStringLiteral("id")));
        parameters.setText(QStringLiteral("name"), page.row(row).getText(QStringLiteral("name")));
        goodsLayer().open(parameters);
    } else if (caption == QStringLiteral("编辑")) {
        JsonDocument parameters = page.row(row);
        parameters.setInt(QStringLiteral("state"),
                          shelfStateOfText(parameters.getText(QStringLiteral("state"))));
        categoryEditForm().open(parameters);
    } else if (caption == QStringLiteral("删除")) {
        runRowsAction(page, removeCategories(), button);
    }
}

void wireCategoryButtons(ListPage &page)
{
    registerEvent(page.named(QStringLiteral("add")), Event::Click,
                  [] { categoryAddForm().open(); });
    registerEvent(page.named(QStringLiteral("delSet")), Event::Click,
                  [&page] { runRowsAction(page, removeCategories()); });
}

// The adding and the editing form are two forms of one layout.
FormSpec categoryFormSpec(const char *action, bool editing);

} // namespace

ListPage &categoryPage()
{
    static ListPage page({
        .layout = QStringLiteral("classSlist.xml"),
        .table = QStringLiteral("classSlist"),
        .action = QStringLiteral("getMallClassList"),
        .columns = {QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("state"),
                    QStringLiteral("url"), QStringLiteral("sort"), QStringLiteral("remarks"),
                    QStringLiteral("createdTime"), QStringLiteral("goods"), QStringLiteral("edit"),
                    QStringLiteral("dele")},
        .copyCells = {2, 3, 4, 5, 6, 7},
        .actions = {{101, QStringLiteral("edit")},
                    {102, QStringLiteral("dele")},
                    {103, QStringLiteral("goods")}},
        .keys =
            [](ListPage &page, JsonDocument &body) {
                body.setText(QStringLiteral("name"), editText(page.named(QStringLiteral("name"))));
            },
        .keysFirst = true,
        .rowAction = categoryRowAction,
        .firstPageButtons = {QStringLiteral("search"), QStringLiteral("new")},
        .loaded = wireCategoryButtons,
    });
    return page;
}

namespace {

FormSpec categoryFormSpec(const char *action, bool editing)
{
    return {
        .layout = QStringLiteral("classSlistForm.xml"),
        .table = QStringLiteral("classSlistForm"),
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
