#pragma once
// Form layers: every dialog in which the agent edits or creates something. A form is a
// layout loaded over the whole window into "@main:body" with three buttons by fixed names,
// "@<table>:out" (close mark), "@<table>:cancel" and "@<table>:oper" (submit). The flow is
// the same for every form and lives here once:
//
//   open     close an open instance, load the layout, wire out/cancel/oper (Enter in a
//            one-line field submits, Escape closes), prepare the fields, fill them from the
//            field table (parameter document) and the page's fill (an info request), give
//            the first field the keyboard
//   submit   read the table's fields into a body after "user" and the token, check them in
//            order (the first failure is shown and nothing is sent), the page's own read,
//            ask where asked, the loading-layer guard, send
//   reply    hide the loading layer; a closed form ignores it; success runs the page's
//            follow-up (which decides the order of toast, refresh and close); a refusal
//            shows "msg" and keeps the form open with its entries
//
// A page states only what differs, its fields as a table (ui/form_fields.h):
//
//     FormLayer password({
//         .layout = "userSlistPwd.xml", .table = "userSlistPwd", .action = "setAppAgentPwd",
//         .fields = {
//             {.element = "agentId", .key = "data.agentid", .kind = FieldKind::Int64,
//              .source = "agentId", .kept = true},
//             {.element = "pwd", .key = "data.pwd", .rule = {.minBytes = 6, .maxBytes = 16},
//              .message = "请输入6-16位的代理商密码."},
//         },
//         .succeeded = showMessageAndClose,
//     });
#include "shell/views.h"
#include "ui/form_fields.h"
#include "json/json_document.h"

#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <functional>

class FormLayer;

// The outcome of reading and checking the fields.
struct FormCheck
{
    QString message;       // empty: every check passed
    int icon = 0;          // tips icon when iconForm
    bool iconForm = false; // plain form unless the page says otherwise

    bool passed() const { return message.isEmpty(); }
    static FormCheck fail(const QString &message, int icon = 0, bool iconForm = false)
    {
        return {message, icon, iconForm};
    }
};

struct FormSpec
{
    QString layout; // file in the views folder; empty: table + ".xml"
    QString table;  // name table of the layout
    ViewLoading loading = ViewLoading::Loader;
    QString action; // the submit action

    // The fields in wire order: filled at opening from the parameter document (and by the page
    // from an info reply, fillFields), read into the body and checked at submit.
    QList<FormField> fields{};
    // Element names in the order their checks run, where it differs from the wire order.
    QStringList checkOrder{};

    // Opening, after the buttons are wired: make the fields ready (titles, wrap, combos ...).
    std::function<void(FormLayer &form)> prepare{};
    // Opening, last: fill the fields from the parsed parameter document, or send an info
    // request (requestInfo). Forms for new records leave this empty.
    std::function<void(FormLayer &form, const JsonDocument &parameters)> fill{};
    // Submit, after the table's fields passed: what the table cannot say (rules across fields,
    // files), read into body and checked in order; a failure ends the submit with its message.
    std::function<FormCheck(FormLayer &form, JsonDocument &body)> read{};
    // Submit, after the checks: the question to ask before sending (empty: none). The body is
    // sent on yes, while this opening of the form lasts.
    std::function<QString(FormLayer &form)> question{};
    // Submit, when set: what oper does with the checked body instead of sending it (a filter
    // layer stores it, the card text dialog copies its text).
    std::function<void(FormLayer &form, const JsonDocument &body)> submitted{};
    // The cancel button, when set: what it does instead of closing the form (a filter layer
    // clears its filter).
    std::function<void(FormLayer &form)> cancelled{};
    // Reply with status 200: the page's follow-up, in the order its page wants (typically a
    // toast of "msg", a reload and close()).
    std::function<void(FormLayer &form, const JsonDocument &reply)> succeeded{};
    // Any other status, after "msg" has been shown; the form stays open.
    std::function<void(FormLayer &form, const JsonDocument &reply)> refused{};
};

// One per form kind, kept by its page for the life of the program (replies find it again).
class FormLayer
{
  public:
    explicit FormLayer(FormSpec spec);

    // Opens the form (replacing an open one of this kind) with an optional parameter
    // document. false when the layout did not load.
    bool open(const JsonDocument &parameters = JsonDocument());
    bool open(const QString &parameterText);
    void close();
    bool isOpen() const;
    QWidget *root() const; // the form element while open, else nullptr

    // Elements of the form by their short name ("cdkey" -> "@homeRenew:cdkey").
    QWidget *element(const QString &name) const;
    template <class T> T *element(const QString &name) const
    {
        return qobject_cast<T *>(element(name));
    }
    QString text(const QString &name) const; // an edit's text, a button's caption
    void setText(const QString &name, const QString &text);

    // The field table's fields from the document (an info reply): those it holds.
    void fillFields(const JsonDocument &document);

    // The parameter document handed to open(), kept while the form is open.
    const JsonDocument &parameters() const { return parameters_; }
    // Values the submit needs (ids from the parameters or an info reply), kept while open.
    QVariant value(const QString &key) const { return values_.value(key); }
    void setValue(const QString &key, const QVariant &value) { values_.insert(key, value); }

    // The click handler of out, cancel and oper.
    void click(QWidget *element);
    void submit();

    // Sends a request on behalf of the open form (an info request at opening): guarded by
    // the loading layer unless guarded is false; the reply is dropped once this opening of
    // the form has ended, and onSuccess gets it on status 200.
    void requestInfo(const QString &action, const JsonDocument &body,
                     std::function<void(const JsonDocument &reply)> onSuccess, bool guarded = true);

    const FormSpec &spec() const { return spec_; }

  private:
    QString fullName(const QString &name) const;
    void send(const JsonDocument &body);

    FormSpec spec_;
    QPointer<QWidget> root_;
    JsonDocument parameters_;
    QVariantMap values_;
};

// The usual end of a saved form: the reply's "msg", then the form closes.
void showMessageAndClose(FormLayer &form, const JsonDocument &reply);

// The editing twin of an adding form over the same layout: its own action, the record's id kept
// at index at of the fields (where the body wants it) and, at opening, its own title and "编辑"
// on the submit button before the adding form's fill.
FormSpec editingSpec(FormSpec adding, const QString &action, const FormField &id, int at,
                     const QString &title);
