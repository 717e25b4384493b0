/*
 * Turns Qt events and widget signals into numbered element events and runs the handlers registered
 * for them. The first registration on an element creates an EventHub as its child, which keeps the
 * handlers and starts listening for an event when it is first asked for. Filtered Qt events,
 * signals and direct fireEvent calls all end in EventHub::fire, which stops at the first handler
 * that returns true. For a filtered event that result goes back to Qt and consumes it; for a
 * signal it has no effect.
 */
#include "toolkit/events.h"

#include "toolkit/element.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMap>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSet>
#include <QTextEdit>
#include <QWheelEvent>
#include <vector>

namespace {

// Owned by its element through the QObject parent, so handlers, connections and filter go when the
// element is destroyed.
class EventHub : public QObject
{
  public:
    explicit EventHub(QWidget *element) : QObject(element), element_(element)
    {
        setObjectName(QStringLiteral("_orvEvents"));
    }

    void add(Event event, EventHandler handler)
    {
        // Wiring happens once per event number, however many handlers follow; a second connection
        // would run every handler twice for one click.
        const int n = int(event);
        if (!wired_.contains(n))
            wire(event);
        handlers_[n].push_back(std::move(handler));
    }

    // Drops only the handlers. The number stays in wired_, so a later add reuses the existing
    // connection or filter.
    void remove(Event event) { handlers_.remove(int(event)); }

    bool fire(EventArgs &args)
    {
        const auto it = handlers_.constFind(int(args.event));
        if (it == handlers_.constEnd())
            return false;
        // With the copy, a handler added during this pass first runs at the next fire, and one
        // removed during it still runs now.
        const std::vector<EventHandler> copy = *it; // handlers may register or destroy
        QPointer<QWidget> guard(element_);
        for (const EventHandler &h : copy) {
            // A handler may have ended the element; reporting true also keeps the caller from
            // going on with it.
            if (!isLive(guard))
                return true;
            if (h && h(args))
                return true;
        }
        return false;
    }

  protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (!isLive(element_))
            return false;
        switch (e->type()) {
        case QEvent::MouseButtonPress: {
            auto *me = static_cast<QMouseEvent *>(e);
            if (me->button() == Qt::LeftButton)
                return dispatchMouse(Event::LeftButtonDown, 10, me);
            return false;
        }
        case QEvent::MouseButtonRelease: {
            auto *me = static_cast<QMouseEvent *>(e);
            if (me->button() == Qt::LeftButton)
                return dispatchMouse(Event::LeftButtonUp, 11, me);
            if (me->button() == Qt::RightButton)
                return dispatchMouse(Event::RightButtonUp, 13, me);
            return false;
        }
        // Qt sends the second press of a double click as this type, so the pair gives one
        // LeftButtonDown, one DoubleClick and two LeftButtonUp.
        case QEvent::MouseButtonDblClick: {
            auto *me = static_cast<QMouseEvent *>(e);
            if (me->button() == Qt::LeftButton)
                return dispatchMouse(Event::DoubleClick, 14, me);
            return false;
        }
        case QEvent::FocusOut: {
            EventArgs a = base(Event::FocusLost, e);
            return dispatchWithMessage(a, 32);
        }
        case QEvent::KeyPress: {
            auto *ke = static_cast<QKeyEvent *>(e);
            EventArgs a = base(Event::KeyDown, e);
            a.key = ke->key();
            a.modifiers = ke->modifiers();
            a.text = ke->text();
            // A handled KeyDown, or a handled message 39, suppresses the Char event for the same
            // key press.
            if (dispatchWithMessage(a, 39))
                return true;
            // Keys without printable text stop at KeyDown: "a" goes on to Char, while Return,
            // whose text is a carriage return, does not. Char goes straight to its own handlers,
            // without a Message.
            if (!ke->text().isEmpty() && ke->text().at(0).isPrint()) {
                EventArgs c = base(Event::Char, e);
                c.text = ke->text();
                c.key = ke->key();
                c.modifiers = ke->modifiers();
                return fire(c);
            }
            return false;
        }
        case QEvent::Wheel: {
            auto *we = static_cast<QWheelEvent *>(e);
            EventArgs a = base(Event::MouseWheel, e);
            // Qt counts 120 units for a standard wheel notch, so an angle of -240 becomes -2
            // steps.
            a.delta = we->angleDelta().y() / 120;
            a.pos = we->position().toPoint();
            a.modifiers = we->modifiers();
            return fire(a);
        }
        default:
            return false;
        }
    }

  private:
    EventArgs base(Event event, QEvent *e) const
    {
        EventArgs a;
        a.element = element_;
        a.event = event;
        a.qtEvent = e;
        return a;
    }

    bool dispatchMouse(Event event, int message, QMouseEvent *me)
    {
        EventArgs a = base(event, me);
        // The event may come from a scroll area's viewport, whose origin can differ from the
        // element's; going through global coordinates gives element coordinates in both cases.
        a.pos = element_->mapFromGlobal(me->globalPosition().toPoint());
        a.modifiers = me->modifiers();
        return dispatchWithMessage(a, message);
    }

    // The message procedure (event 1) sees every message first, then the specific event.
    bool dispatchWithMessage(EventArgs &a, int message)
    {
        QPointer<QWidget> guard(element_);
        // A separate copy, so what a message handler changes in its arguments does not reach the
        // specific event's handlers.
        EventArgs m = a;
        m.event = Event::Message;
        m.message = message;
        if (fire(m))
            return true;
        if (!isLive(guard))
            return true;
        return fire(a);
    }

    // Chooses the source by event: a signal for Click and EditChanged, the shared filter for input
    // events. On an element of another class Click and EditChanged connect nothing, and then run
    // only through fireEvent.
    void wire(Event event)
    {
        wired_.insert(int(event));
        switch (event) {
        case Event::Click:
            if (auto *b = qobject_cast<QAbstractButton *>(element_))
                QObject::connect(b, &QAbstractButton::clicked, this, [this] {
                    EventArgs a = base(Event::Click, nullptr);
                    fire(a);
                });
            break;
        case Event::EditChanged:
            if (auto *e = qobject_cast<QLineEdit *>(element_))
                QObject::connect(e, &QLineEdit::textChanged, this, [this] {
                    EventArgs a = base(Event::EditChanged, nullptr);
                    // QPlainTextEdit does not derive from QTextEdit, so each needs its own cast
                    // and connection.
                    fire(a);
                });
            else if (auto *e = qobject_cast<QPlainTextEdit *>(element_))
                QObject::connect(e, &QPlainTextEdit::textChanged, this, [this] {
                    EventArgs a = base(Event::EditChanged, nullptr);
                    fire(a);
                });
            else if (auto *e = qobject_cast<QTextEdit *>(element_))
                QObject::connect(e, &QTextEdit::textChanged, this, [this] {
                    EventArgs a = base(Event::EditChanged, nullptr);
                    fire(a);
                });
            break;
        case Event::Message:
        case Event::MouseWheel:
        case Event::LeftButtonDown:
        case Event::LeftButtonUp:
        case Event::RightButtonUp:
        case Event::DoubleClick:
        case Event::FocusLost:
        case Event::KeyDown:
        case Event::Char:
            // One filter serves all these events, whichever is registered first.
            if (!filtering_) {
                filtering_ = true;
                element_->installEventFilter(this);
                // Qt delivers a scroll area's mouse events to its viewport, so a filter on the
                // element alone would miss them.
                if (auto *area = qobject_cast<QAbstractScrollArea *>(element_))
                    area->viewport()->installEventFilter(this);
            }
            break;
        default:
            break; // fired by the component itself (fireEvent)
        }
    }

    QWidget *element_;
    QMap<int, std::vector<EventHandler>> handlers_;
    QSet<int> wired_;
    bool filtering_ = false;
};

EventHub *hubOf(QWidget *element, bool create)
{
    if (!element)
        return nullptr;
    // The search stays with direct children, as a nested element's hub has the same name. The cast
    // relies on that name being used for nothing but an EventHub.
    auto *hub = static_cast<EventHub *>(
        element->findChild<QObject *>(QStringLiteral("_orvEvents"), Qt::FindDirectChildrenOnly));
    if (!hub && create)
        hub = new EventHub(element);
    return hub;
}

} // namespace

bool registerEvent(QWidget *element, Event event, EventHandler handler)
{
    if (!isLive(element) || !handler)
        return false;
    hubOf(element, true)->add(event, std::move(handler));
    return true;
}

bool registerEvent(QWidget *element, Event event, std::function<void()> handler)
{
    // Checked before wrapping: the lambda below makes a non-empty EventHandler even around an
    // empty function, which the other overload would accept.
    if (!handler)
        return false;
    return registerEvent(element, event, EventHandler([h = std::move(handler)](EventArgs &) {
                             h();
                             return false;
                         }));
}

void removeEvents(QWidget *element, Event event)
{
    if (EventHub *hub = hubOf(element, false))
        hub->remove(event);
}

bool fireEvent(QWidget *element, EventArgs &args)
{
    if (!isLive(element))
        return false;
    EventHub *hub = hubOf(element, false);
    if (!hub)
        return false;
    // Handlers get the caller's own args, so what they write there is visible to later handlers
    // and to the caller.
    if (!args.element)
        args.element = element;
    return hub->fire(args);
}

bool fireEvent(QWidget *element, Event event)
{
    EventArgs a;
    a.element = element;
    a.event = event;
    return fireEvent(element, a);
}
