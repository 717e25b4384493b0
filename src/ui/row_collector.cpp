/*
 * Turns list rows into objects at the end of the request's "data" array. Both entry points check
 * the list and parse the field spec, then leave each row to appendRow, which finds cells by column
 * name. The result is the length of the whole array, so elements already there count too.
 */
#include "ui/row_collector.h"

#include "toolkit/element.h"
#include "toolkit/list_box.h"
#include "ui/field_spec.h"
#include "ui/list_binding.h"
#include "ui/number_text.h"
#include "json/json_document.h"

namespace {
ListBoxElement *listBox(QWidget *list)
{
    return isLive(list) ? qobject_cast<ListBoxElement *>(list) : nullptr;
}

void appendRow(ListBoxElement *list, int row, const QList<FieldSpecKey> &keys,
               JsonDocument &request)
{
    JsonDocument item;
    item.load();
    for (const FieldSpecKey &key : keys) {
        const QString cell = list->cell(row, columnIndex(list, key.name));
        // item is an array of one object, the shape appendAll joins to "data": "id userName-"
        // gives [{"id":3,"userName":"demosub02"}].
        const QString path = QStringLiteral("[0].") + key.name;
        if (key.asText)
            item.setText(path, cell);
        else
            item.setInt64(path, leadingInt64(cell));
    }
    request.appendAll(QStringLiteral("data"), item);
}
} // namespace

int collectRow(QWidget *list, QWidget *element, const QString &fieldSpec, JsonDocument &request)
{
    ListBoxElement *box = listBox(list);
    if (!box)
        return 0;
    const int row = box->rowOf(element);
    if (row < 0 || row >= box->rowCount())
        return request.countOf(QStringLiteral("data"));
    appendRow(box, row, parseFieldSpec(fieldSpec), request);
    return request.countOf(QStringLiteral("data"));
}

int collectChecked(QWidget *list, const QString &fieldSpec, JsonDocument &request)
{
    ListBoxElement *box = listBox(list);
    if (!box)
        return 0;
    const QList<FieldSpecKey> keys = parseFieldSpec(fieldSpec);
    // A row counts as checked when its item data is 1.
    for (int row = 0; row < box->rowCount(); ++row)
        if (box->itemData(row) == 1)
            appendRow(box, row, keys, request);
    return request.countOf(QStringLiteral("data"));
}
