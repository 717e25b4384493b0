/*
 * Runs a page described by its spec: opening, wiring clicks, filling elements from the info reply,
 * and closing. load takes a page that was built while idle or else loads the layout, and unload
 * arranges for the next one to be built. page_ decides whether the page is open, and named finds
 * nothing without it, so it has to be set before wire runs.
 */
#include "ui/view_page.h"

#include "shell/session_body.h"
#include "shell/views.h"
#include "toolkit/events.h"
#include "toolkit/names.h"
#include "ui/number_text.h"
#include "ui/reply.h"
#include "ui/typing_fields.h"

ViewPage::ViewPage(ViewPageSpec spec) : spec_(std::move(spec))
{
    if (spec_.layout.isEmpty())
        spec_.layout = spec_.table + QStringLiteral(".xml");
}

QWidget *ViewPage::named(const QString &name) const
{
    return isOpen() ? elementByName(fullElementName(spec_.table, name)) : nullptr;
}

void ViewPage::load()
{
    if (isOpen())
        unload();
    // A page taken here was wired when it was built, so wire is skipped for it below; a second run
    // would register its clicks twice.
    page_ = parked_.take(spec_.parent);
    const bool built = isOpen();
    if (!built && !loadView(hostOf(spec_.parent), page_, spec_.layout, spec_.loading))
        return;
    // The info request travels while the page is wired, unless the page's own set-up comes first.
    const bool sendFirst = !spec_.loaded;
    if (sendFirst && !spec_.infoAction.isEmpty())
        requestInfo();
    if (!built)
        wire();
    if (spec_.loaded)
        spec_.loaded(*this);
    if (!spec_.submit.isEmpty()) {
        // Connected here and not in wire, so a parked page gets it at its opening too.
        submitOnEnter(page_, [this] {
            const Element button = named(spec_.submit);
            if (isLive(button) && button->isEnabled() && spec_.clicked)
                spec_.clicked(*this, spec_.submit, button);
        });
        // This runs after the page's set-up, so a field that loaded has filled is passed over for
        // the next empty one.
        if (QWidget *first = firstTypingField(page_, true))
            first->setFocus(Qt::OtherFocusReason);
    }
    // Sent last, so infoKeys can read what the set-up has put into the page.
    if (!sendFirst && !spec_.infoAction.isEmpty())
        requestInfo();
}

void ViewPage::wire()
{
    for (const QString &name : spec_.scrollViews)
        styleScrollBars(named(name));
    for (const QString &name : spec_.clicks) {
        const Element element = named(name);
        registerEvent(element, Event::Click, [this, name, element] {
            if (isLive(element) && spec_.clicked)
                spec_.clicked(*this, name, element);
        });
    }
}

void ViewPage::unload()
{
    // Read before closePage; closing a page that was not open builds no successor.
    const bool wasOpen = isOpen();
    closePage(page_);
    // The next visit takes a page built meanwhile, when the program has nothing else to do.
    if (!wasOpen)
        return;
    parked_.buildWhenIdle({
        .parent = spec_.parent,
        .layout = spec_.layout,
        .open = [this] { return isOpen(); },
        // Wired as an opening does, up to the page's own set-up; it finds the page's elements by
        // name, so the page counts as open meanwhile (no request, no reply).
        .wire =
            [this](QWidget *root) {
                page_ = root;
                wire();
                page_ = nullptr;
            },
    });
}

bool ViewPage::requestInfo()
{
    if (!isOpen() || spec_.infoAction.isEmpty())
        return false;
    JsonDocument body = newSessionBody();
    if (spec_.infoKeys)
        spec_.infoKeys(*this, body);
    return sendFor(page_, spec_.infoAction, body,
                   {.success = [this](const JsonDocument &reply) { infoReplied(reply); }});
}

void ViewPage::infoReplied(const JsonDocument &reply)
{
    for (const ElementFill &fill : spec_.fills)
        setElementText(named(fill.name), shownText(reply, fill.key, fill.shown));
    // Runs after the fills, so the page can overwrite what they wrote.
    if (spec_.filled)
        spec_.filled(*this, reply);
}

QString shownText(const JsonDocument &reply, const QString &key, Shown shown)
{
    // Text leaves the switch and is read below; a value of 0.5 shows as "0.50" under Money.
    switch (shown) {
    case Shown::Integer:
        return QString::number(reply.getInt64(key));
    case Shown::Money:
        return moneyText(reply.getDouble(key));
    case Shown::Text:
        break;
    }
    return reply.getText(key);
}
