#pragma once
// Element events under the system's event numbers. Handlers are std::functions registered per
// element and event; they run on the UI thread in registration order and never for a dead
// element. A handler that returns true marks the event handled (the rest are skipped and the
// Qt event is consumed).
#include <QPoint>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <functional>

class QEvent;

enum class Event : int {
    Message = 1, // element message procedure: EventArgs::message carries the message
    Paint = 2,
    MouseWheel = 9,
    LeftButtonDown = 10,
    LeftButtonUp = 11,
    RightButtonUp = 13,
    DoubleClick = 14,
    FocusLost = 32,
    Click = 34, // button click (after a check/radio button changed its state)
    KeyDown = 39,
    Char = 41, // character typed
    ComboSelectChanged = 71,
    ComboPopup = 72,
    ComboSelectComplete = 74,
    ListTemplateCreated = 82, // list-box row template created
    EditChanged = 182,        // edit text changed
};

struct EventArgs
{
    QWidget *element = nullptr;
    Event event = Event::Message;
    int message = 0; // for Event::Message: the event number of the message (10, 11, 13, 14, 32, 39)
    int key = 0;     // Qt::Key for key events
    QString text;    // typed text for Event::Char
    Qt::KeyboardModifiers modifiers;
    QPoint pos;                // mouse position in the element
    int delta = 0;             // wheel steps (positive away from the user)
    int row = -1;              // list/combo events: the row or item index
    QVariant value;            // anything else a firing component hands over
    QEvent *qtEvent = nullptr; // the underlying Qt event, if any
};

using EventHandler = std::function<bool(EventArgs &)>;

// Registers a handler. Returns false for a null or dead element.
bool registerEvent(QWidget *element, Event event, EventHandler handler);
// Convenience for handlers that need no arguments and never mark the event handled.
bool registerEvent(QWidget *element, Event event, std::function<void()> handler);
// Removes every handler of that event from the element.
void removeEvents(QWidget *element, Event event);

// Runs the element's handlers for args.event (components such as list and combo boxes fire
// their own events this way). Returns true when a handler marked it handled.
bool fireEvent(QWidget *element, EventArgs &args);
bool fireEvent(QWidget *element, Event event);
