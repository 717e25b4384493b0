#include "ui/form_layer.h"

#include "shell/layers.h"
#include "shell/session_body.h"
#include "shell/views.h"
#include "toolkit/events.h"
#include "ui/reply.h"
#include "ui/typing_fields.h"

FormLayer::FormLayer(FormSpec spec) : spec_(std::move(spec))
{
    if (spec_.layout.isEmpty())
        spec_.layout = spec_.table + QStringLiteral(".xml");
}

QString FormLayer::fullName(const QString &name) const
{
    return QStringLiteral("@") + spec_.table + QStringLiteral(":") + name;
}

bool FormLayer::isOpen() const
{
    // root_ turns null when the widget is deleted elsewhere, so the form then counts as closed
    // even if close() never ran.
    return isLive(root_);
}

QWidget *FormLayer::root() const
{
    return isOpen() ? root_.data() : nullptr;
}

QWidget *FormLayer::element(const QString &name) const
{
    return isOpen() ? elementByName(fullName(name)) : nullptr;
}

QString FormLayer::text(const QString &name) const
{
    QWidget *e = element(name);
    const QString edit = editText(e);
    return edit.isEmpty() ? elementText(e) : edit;
}

void FormLayer::setText(const QString &name, const QString &text)
{
    QWidget *e = element(name);
    if (!setEditText(e, text))
        setElementText(e, text);
}

bool FormLayer::open(const QString &parameterText)
{
    JsonDocument parameters;
    if (!parameterText.isEmpty())
        parameters.parse(parameterText, true);
    return open(parameters);
}

void FormLayer::fillFields(const JsonDocument &document)
{
    if (isOpen())
        ::fillFields(*this, spec_.fields, document);
}

bool FormLayer::open(const JsonDocument &parameters)
{
    close();
    QWidget *host = hostOf(QStringLiteral("main"));
    Element loaded;
    if (!loadView(host, loaded, spec_.layout, spec_.loading) || !loaded)
        return false;
    root_ = loaded.data();

    for (const char *button : {"out", "cancel", "oper"}) {
        QWidget *e = element(QString::fromLatin1(button));
        registerEvent(e, Event::Click, [this, e] { click(e); });
    }
    // Enter in a one-line field submits, as the oper button does.
    submitOnEnter(root_, [this] { click(element(QStringLiteral("oper"))); });
    // Escape closes as the close mark does (cancel where a form has none).
    closeOnEscape(root_, [this] {
        QWidget *out = element(QStringLiteral("out"));
        click(out ? out : element(QStringLiteral("cancel")));
    });
    parameters_.clear();
    if (parameters.kindOf() != JsonDocument::Missing) {
        JsonDocument handed = parameters;
        parameters_ = handed.cloneAt(QString());
    }
    prepareFields(*this, spec_.fields);
    if (spec_.prepare)
        spec_.prepare(*this);
    fillFields(parameters_);
    if (spec_.fill)
        spec_.fill(*this, parameters_);
    // The first field takes the keyboard, so that the agent can type at once.
    takeKeyboard(root_);
    return true;
}

void FormLayer::close()
{
    if (isLive(root_))
        destroyElement(root_);
    root_ = nullptr;
    parameters_.clear();
    values_.clear();
}

void FormLayer::click(QWidget *clicked)
{
    // Looked up at each click: the element names belong to the open instance. A disabled
    // button is not clicked by Enter or Escape either.
    if (!clicked || !isOpen() || !clicked->isEnabled())
        return;
    // Tested before the plain close: with the hook set, cancel leaves the form open unless the
    // hook closes it, while out still closes.
    if (clicked == element(QStringLiteral("cancel")) && spec_.cancelled)
        spec_.cancelled(*this);
    else if (clicked == element(QStringLiteral("out")) ||
             clicked == element(QStringLiteral("cancel")))
        close();
    else if (clicked == element(QStringLiteral("oper")))
        submit();
}

void FormLayer::submit()
{
    if (!isOpen())
        return;
    JsonDocument body = newSessionBody();
    if (const QString fault = readFields(*this, spec_.fields, spec_.checkOrder, body);
        !fault.isEmpty()) {
        showTips(fault);
        return;
    }
    if (spec_.read) {
        const FormCheck check = spec_.read(*this, body);
        if (!check.passed()) {
            showTips(check.message, check.icon, check.iconForm);
            return;
        }
    }
    if (spec_.submitted) {
        spec_.submitted(*this, body);
        return;
    }
    const QString question = spec_.question ? spec_.question(*this) : QString();
    if (question.isEmpty())
        send(body);
    else
        ask(question, root_, [this, body] { send(body); });
}

void FormLayer::send(const JsonDocument &body)
{
    if (!isOpen())
        return;
    sendFor(root_, spec_.action, body,
            {
                .success =
                    [this](const JsonDocument &reply) {
                        if (spec_.succeeded)
                            spec_.succeeded(*this, reply);
                    },
                .failure =
                    [this](const JsonDocument &reply) {
                        if (spec_.refused)
                            spec_.refused(*this, reply);
                    },
            });
}

void FormLayer::requestInfo(const QString &action, const JsonDocument &body,
                            std::function<void(const JsonDocument &reply)> onSuccess, bool guarded)
{
    // On a closed form nothing is sent and onSuccess is not called.
    if (isOpen())
        sendFor(root_, action, body, {.success = std::move(onSuccess)},
                guarded ? Guard::Loading : Guard::None);
}

// close() empties the parameters and values, so a follow-up that needs them reads them before
// calling this.
void showMessageAndClose(FormLayer &form, const JsonDocument &reply)
{
    showTips(reply.getText(QStringLiteral("msg")));
    form.close();
}

FormSpec editingSpec(FormSpec adding, const QString &action, const FormField &id, int at,
                     const QString &title)
{
    FormSpec editing = std::move(adding);
    editing.action = action;
    editing.fields.insert(at, id);
    editing.fill = [fill = std::move(editing.fill), title](FormLayer &form,
                                                           const JsonDocument &parameters) {
        form.setText(QStringLiteral("title"), title);
        form.setText(QStringLiteral("oper"), QStringLiteral("编辑"));
        if (fill)
            fill(form, parameters);
    };
    return editing;
}
