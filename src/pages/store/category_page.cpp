/*
 * Shows the shop's categories as a list and supplies the forms for adding and editing them. A row
 * button leads by its caption to the goods layer, the edit form or the delete, with the needed
 * data copied from the row's cells. Both forms share one specification: prepareCategory fills the
 * state chooser, fillCategory loads a row when editing, readCategory builds and checks the
 * request, and success reloads the list and closes the form.
 */
#include "pages/store/category_page.h"

#include "pages/store/goods_layer.h"
#include "pages/store/store_rules.h"
#include "platform/gbk_text.h"
#include "shell/layers.h"
#include "shell/views.h"
#include "toolkit/events.h"
#include "ui/combo_fill.h"
#include "ui/form_layer.h"
#include "ui/list_page.h"
#include "ui/number_text.h"
#include "ui/row_actions.h"

namespace {

// Built on the first call, not at program start, so deleteQuestions() does not run while globals
// of other source files may still be uninitialised.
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

// Used by the edit form alone. The title and button texts change because the layout is shared with
// the add form. The classId stored here is what later makes readCategory send an id.
void fillCategory(FormLayer &form, const JsonDocument &row)
{
    form.setText(QStringLiteral("title"), QStringLiteral("编辑分类"));
    form.setText(QStringLiteral("oper"), QStringLiteral("编辑"));
    form.setValue(QStringLiteral("classId"), row.getInt64(QStringLiteral("classId")));
    form.setText(QStringLiteral("name"), row.getText(QStringLiteral("name")));
    form.setText(QStringLiteral("sort"), row.getText(QStringLiteral("sort")));
    form.setText(QStringLiteral("remarks"), row.getText(QStringLiteral("remarks")));
    // The selection needs the entries that prepareCategory puts into the chooser, so that step has
    // to come first.
    selectComboValue(form.element(QStringLiteral("state")), row.getInt(QStringLiteral("state")));
}

// All fields go into the body before anything is checked, so a rejected form still leaves a filled
// body; the returned FormCheck alone tells the caller of the failure. The name is checked before
// sort and remarks, so its message wins when several are wrong.
FormCheck readCategory(FormLayer &form, JsonDocument &body)
{
    const QVariant classId = form.value(QStringLiteral("classId"));
    // The add form has no fill step and is a separate object, so it holds no classId and its
    // request goes out without "data.classid".
    if (classId.isValid())
        body.setInt64(QStringLiteral("data.classid"), classId.toLongLong());
    const QString name = form.text(QStringLiteral("name"));
    const qint64 sort = leadingInt64(form.text(QStringLiteral("sort")));
    const QString remarks = form.text(QStringLiteral("remarks"));
    body.setText(QStringLiteral("data.name"), name);
    body.setInt64(QStringLiteral("data.state"), comboValue(form.element(QStringLiteral("state"))));
    body.setInt64(QStringLiteral("data.sort"), sort);
    body.setText(QStringLiteral("data.remarks"), remarks);
    // The limit counts GBK bytes, where a Chinese character takes two: ten of them make 20 and
    // pass, eleven make 22 and fail.
    if (isBlank(name) || gbkByteLength(name) > 20)
        return FormCheck::fail(QStringLiteral("请输入小于20位的分类名称."));
    return checkSortAndRemarks(sort, remarks);
}

void categoryRowAction(ListPage &page, QWidget *button, int row, const QString &caption)
{
    if (caption == QStringLiteral("商品配置")) {
        JsonDocument parameters = JsonDocument::newObject();
        parameters.setInt64(QStringLiteral("classId"),
                            leadingInt64(page.cell(row, QStringLiteral("id"))));
        // The goods layer builds its title from this name.
        parameters.setText(QStringLiteral("name"), page.cell(row, QStringLiteral("name")));
        goodsLayer().open(parameters);
    } else if (caption == QStringLiteral("编辑")) {
        JsonDocument parameters = JsonDocument::newObject();
        parameters.setInt64(QStringLiteral("classId"),
                            leadingInt64(page.cell(row, QStringLiteral("id"))));
        parameters.setText(QStringLiteral("name"), page.cell(row, QStringLiteral("name")));
        // The cell holds the state as display text, while the form's chooser selects by number, so
        // the text is mapped back.
        parameters.setInt(QStringLiteral("state"),
                          shelfStateOfText(page.cell(row, QStringLiteral("state"))));
        parameters.setInt64(QStringLiteral("sort"),
                            leadingInt64(page.cell(row, QStringLiteral("sort"))));
        parameters.setText(QStringLiteral("remarks"), page.cell(row, QStringLiteral("remarks")));
        categoryEditForm().open(parameters.toJson());
    } else if (caption == QStringLiteral("删除")) {
        runRowsAction(page, removeCategories(), button);
    }
}

void wireCategoryButtons(ListPage &page)
{
    registerEvent(page.named(QStringLiteral("add")), Event::Click,
                  [] { categoryAddForm().open(); });
    // Capturing the page by reference holds because it is a function-local static that lives until
    // the program exits.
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
                // The name filter is read when a request is being built, so it follows what the
                // box holds at that moment.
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

// The action and the editing flag have to agree: "setMallClassList" needs the id that only the
// fill step stores. With editing false, fill is nullptr and the form opens without row data.
FormSpec categoryFormSpec(const char *action, bool editing)
{
    return {
        .layout = QStringLiteral("classSlistForm.xml"),
        .table = QStringLiteral("classSlistForm"),
        .action = QString::fromUtf8(action),
        .prepare = prepareCategory,
        .fill = editing ? decltype(FormSpec::fill)(fillCategory) : nullptr,
        .read = readCategory,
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
