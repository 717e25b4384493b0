#pragma once
// Fields as a table: a form or filter states its fields in the order they go on the wire, each
// with the element it is typed in, the body key it is sent as, its kind and the rule it is
// checked by (platform/field_rules.h, the rules the service reads with). The form flow fills
// the elements from the parameter document or the info reply, restores a filter, reads the
// body and checks it from the table; a page's own hook keeps only what no table says (powers,
// file choosers, rules across fields).
//
//     .fields = {
//         {.element = "userId", .key = "data.userid", .kind = FieldKind::Int64,
//          .source = "userId", .kept = true},
//         {.element = "email", .key = "data.email", .source = "data.email",
//          .rule = {.minBytes = 6, .maxBytes = 20, .blank = Blank::Passes},
//          .message = "请输入6-20位的用户邮箱."},
//     },
#include "platform/field_rules.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class FormLayer;
class JsonDocument;
class QWidget;

enum class FieldKind {
    Text,     // the text typed, sent as text
    Int64,    // the leading whole number of the text, sent as an integer
    Money,    // the leading number of the text, sent as a number, checked in cents
    Chooser,  // the id of a combo box's choice, sent as an integer
    Checked,  // the element id of the checked button of a group, sent as an integer
    Flag,     // a check box, sent as 1 when checked, else 0
    DateTime, // a date-time box with its picker, sent as text
};

// A check that holds only while a chooser of the same form has a value: any but 0, or one.
struct ChooserIs
{
    QString chooser; // empty: always
    std::optional<qint64> value{};
};

struct FormField
{
    QString element; // short name of the element; with kept, the name of a kept value
    QString key{};   // body path it is sent as; empty: only checked
    FieldKind kind = FieldKind::Text;
    QString source{};    // path the opening fills it from (parameters, info reply); empty: none
    FieldRule rule{};    // checked when there is a message
    QString message{};   // the toast of a failed check
    bool kept = false;   // a value the opening keeps (an id), not an element
    bool asText = false; // a number sent as the text typed (filters store what was typed)
    bool spacesDropped = false; // read, checked and sent with U+0020 and U+3000 removed
    ChooserIs when{};           // the check holds only then
    // A rule across fields, checked in the row's place instead of the rule (the price a
    // ceiling field allows).
    std::function<bool(FormLayer &form)> holds{};
};

// Makers of the common rows, one line a row: a text, a whole number or an amount checked by a
// rule, a chooser's id, and an id kept at opening (from the parameter or reply path source,
// else from the path of the same name).
FormField textRow(const QString &element, const QString &key, const FieldRule &rule,
                  const QString &message, const QString &source = {});
FormField intRow(const QString &element, const QString &key, const FieldRule &rule,
                 const QString &message, const QString &source = {});
FormField moneyRow(const QString &element, const QString &key, const FieldRule &rule,
                   const QString &message, const QString &source = {});
FormField chooserRow(const QString &element, const QString &key, const QString &source = {});
// A chooser that must have a choice (an id of 1 or more).
FormField requiredChooserRow(const QString &element, const QString &key, const QString &message);
// A date-time that must be given (while when holds).
FormField requiredTimeRow(const QString &element, const QString &key, const QString &message,
                          const ChooserIs &when = {}, const QString &source = {});
FormField keptId(const QString &name, const QString &key, const QString &source = {});
// A time criterion of a filter, each row sent under its element's name: the type chooser, the
// moment (required unless the type is 0) and the end of a range (required while the type is
// range).
QList<FormField> timeCriterionRows(const QString &type, const QString &moment, const QString &end,
                                   qint64 range, const QString &momentMessage,
                                   const QString &endMessage);

// A check of a typed text by the field's kind and rule (Text, DateTime: the text; Int64 and
// Money: its leading number, and a blank text by the rule's blank).
bool fieldTextFits(const FormField &field, const QString &text);

// The state button groups: each child's element id is the value (0 is a value too).
int checkedId(QWidget *group); // the first checked child's id; 0 when none
void checkId(QWidget *group, int id);

// Fills every field whose source (or, byKey, whose key) the document holds; an amount as a
// number shows with two decimals.
void fillFields(FormLayer &form, const QList<FormField> &fields, const JsonDocument &document,
                bool byKey = false);
// Writes every field with a key into the body in table order, then checks them in checkOrder
// (element names; the table's order when empty, or for those it leaves out): the first failure's
// message, or empty.
QString readFields(FormLayer &form, const QList<FormField> &fields, const QStringList &checkOrder,
                   JsonDocument &body);
// The same writing for elements outside a form layer (a view page's tab): every field with a key
// from the element element(name) finds; no field is kept.
void writeFields(const std::function<QWidget *(const QString &name)> &element,
                 const QList<FormField> &fields, JsonDocument &body);
// Opening: the date-time fields' pickers.
void prepareFields(FormLayer &form, const QList<FormField> &fields);
