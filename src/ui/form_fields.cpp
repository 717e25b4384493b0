#include "ui/form_fields.h"

#include "shell/views.h"
#include "toolkit/element.h"
#include "ui/combo_fill.h"
#include "ui/date_picker.h"
#include "ui/form_layer.h"
#include "ui/number_text.h"
#include "json/json_document.h"

#include <QAbstractButton>

namespace {

bool isNumber(FieldKind kind)
{
    return kind == FieldKind::Int64 || kind == FieldKind::Money || kind == FieldKind::Chooser ||
           kind == FieldKind::Checked || kind == FieldKind::Flag;
}

bool applies(FormLayer &form, const ChooserIs &when)
{
    if (when.chooser.isEmpty())
        return true;
    const qint64 value = comboValue(form.element(when.chooser));
    return when.value ? value == *when.value : value != 0;
}

// An edit's text, a button's caption.
QString textOf(QWidget *element)
{
    const QString edit = editText(element);
    return edit.isEmpty() ? elementText(element) : edit;
}

QString typed(QWidget *element, const FormField &field)
{
    const QString text = textOf(element);
    return field.spacesDropped ? withoutSpaces(text) : text;
}

int flagOf(QWidget *element)
{
    const auto *box = qobject_cast<QAbstractButton *>(element);
    return box && box->isChecked() ? 1 : 0;
}

bool fits(FormLayer &form, const FormField &field)
{
    if (field.holds)
        return field.holds(form);
    QWidget *element = form.element(field.element);
    if (field.kind == FieldKind::Chooser)
        return wholeFits(comboValue(element), field.rule);
    if (field.kind == FieldKind::Checked)
        return wholeFits(checkedId(element), field.rule);
    if (field.kind == FieldKind::Flag)
        return wholeFits(flagOf(element), field.rule);
    return fieldTextFits(field, typed(element, field));
}

void write(QWidget *element, const FormField &field, JsonDocument &body)
{
    switch (field.kind) {
    case FieldKind::Chooser:
        body.setInt64(field.key, comboValue(element));
        return;
    case FieldKind::Checked:
        body.setInt(field.key, checkedId(element));
        return;
    case FieldKind::Flag:
        body.setInt(field.key, flagOf(element));
        return;
    case FieldKind::Int64:
        if (!field.asText) {
            body.setInt64(field.key, leadingInt64(textOf(element)));
            return;
        }
        break;
    case FieldKind::Money:
        if (!field.asText) {
            body.setDouble(field.key, leadingDouble(textOf(element)));
            return;
        }
        break;
    case FieldKind::Text:
    case FieldKind::DateTime:
        break;
    }
    body.setText(field.key, typed(element, field));
}

void write(FormLayer &form, const FormField &field, JsonDocument &body)
{
    if (!field.kept)
        write(form.element(field.element), field, body);
    else if (isNumber(field.kind))
        body.setInt64(field.key, form.value(field.element).toLongLong());
    else
        body.setText(field.key, form.value(field.element).toString());
}

} // namespace

FormField textRow(const QString &element, const QString &key, const FieldRule &rule,
                  const QString &message, const QString &source)
{
    return {.element = element, .key = key, .source = source, .rule = rule, .message = message};
}

FormField intRow(const QString &element, const QString &key, const FieldRule &rule,
                 const QString &message, const QString &source)
{
    FormField row = textRow(element, key, rule, message, source);
    row.kind = FieldKind::Int64;
    return row;
}

FormField moneyRow(const QString &element, const QString &key, const FieldRule &rule,
                   const QString &message, const QString &source)
{
    FormField row = textRow(element, key, rule, message, source);
    row.kind = FieldKind::Money;
    return row;
}

FormField chooserRow(const QString &element, const QString &key, const QString &source)
{
    return {.element = element, .key = key, .kind = FieldKind::Chooser, .source = source};
}

FormField requiredChooserRow(const QString &element, const QString &key, const QString &message)
{
    return {.element = element,
            .key = key,
            .kind = FieldKind::Chooser,
            .rule = {.min = 1},
            .message = message};
}

FormField requiredTimeRow(const QString &element, const QString &key, const QString &message,
                          const ChooserIs &when, const QString &source)
{
    return {.element = element,
            .key = key,
            .kind = FieldKind::DateTime,
            .source = source,
            .rule = {.blank = Blank::Fails},
            .message = message,
            .when = when};
}

FormField keptId(const QString &name, const QString &key, const QString &source)
{
    return {.element = name,
            .key = key,
            .kind = FieldKind::Int64,
            .source = source.isEmpty() ? name : source,
            .kept = true};
}

QList<FormField> timeCriterionRows(const QString &type, const QString &moment, const QString &end,
                                   qint64 range, const QString &momentMessage,
                                   const QString &endMessage)
{
    return {chooserRow(type, type), requiredTimeRow(moment, moment, momentMessage, {type}),
            requiredTimeRow(end, end, endMessage, {type, range})};
}

bool fieldTextFits(const FormField &field, const QString &text)
{
    if (field.kind != FieldKind::Int64 && field.kind != FieldKind::Money)
        return textFits(text, field.rule);
    if (isBlank(text) && field.rule.blank != Blank::Counted)
        return field.rule.blank == Blank::Passes;
    return field.kind == FieldKind::Int64 ? wholeFits(leadingInt64(text), field.rule)
                                          : moneyFits(leadingDouble(text), field.rule);
}

int checkedId(QWidget *group)
{
    for (QWidget *child : childElements(group))
        if (auto *button = qobject_cast<QAbstractButton *>(child); button && button->isChecked())
            return elementId(child);
    return 0;
}

void checkId(QWidget *group, int id)
{
    for (QWidget *child : childElements(group))
        if (auto *button = qobject_cast<QAbstractButton *>(child); button && elementId(child) == id)
            button->setChecked(true);
}

void fillFields(FormLayer &form, const QList<FormField> &fields, const JsonDocument &document,
                bool byKey)
{
    for (const FormField &field : fields) {
        const QString &path = byKey ? field.key : field.source;
        if (path.isEmpty() || !document.exists(path))
            continue;
        if (field.kept) {
            form.setValue(field.element, isNumber(field.kind) ? QVariant(document.getInt64(path))
                                                              : QVariant(document.getText(path)));
            continue;
        }
        QWidget *element = form.element(field.element);
        if (field.kind == FieldKind::Chooser)
            selectComboValue(element, document.getInt64(path));
        else if (field.kind == FieldKind::Checked)
            checkId(element, document.getInt(path));
        else if (auto *box = qobject_cast<QAbstractButton *>(element);
                 box && field.kind == FieldKind::Flag)
            box->setChecked(document.getInt64(path) != 0);
        else if (field.kind == FieldKind::Money && document.kindOf(path) != JsonDocument::String)
            form.setText(field.element, QString::number(document.getDouble(path), 'f', 2));
        else
            form.setText(field.element, document.getText(path));
    }
}

QString readFields(FormLayer &form, const QList<FormField> &fields, const QStringList &checkOrder,
                   JsonDocument &body)
{
    for (const FormField &field : fields)
        if (!field.key.isEmpty())
            write(form, field, body);
    // The named elements first, in their order, then the rest in the table's.
    QList<const FormField *> order;
    for (const QString &name : checkOrder)
        for (const FormField &field : fields)
            if (field.element == name)
                order << &field;
    for (const FormField &field : fields)
        if (!checkOrder.contains(field.element))
            order << &field;
    for (const FormField *field : order)
        if (!field->message.isEmpty() && !field->kept && applies(form, field->when) &&
            !fits(form, *field))
            return field->message;
    return {};
}

void writeFields(const std::function<QWidget *(const QString &name)> &element,
                 const QList<FormField> &fields, JsonDocument &body)
{
    for (const FormField &field : fields)
        if (!field.key.isEmpty() && !field.kept)
            write(element(field.element), field, body);
}

void prepareFields(FormLayer &form, const QList<FormField> &fields)
{
    QStringList attached; // a field checked twice has one picker
    for (const FormField &field : fields)
        if (field.kind == FieldKind::DateTime && !field.kept && !attached.contains(field.element)) {
            attachDatePicker(form.element(field.element));
            attached << field.element;
        }
}
