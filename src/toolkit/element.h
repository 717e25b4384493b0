#pragma once
// Elements are QWidgets. Handles are QPointer<QWidget>; an element destroyed by the program
// is dead at once (unregistered, hidden, deleted later), so isLive() is false right after
// destroyElement() even inside the handler of the button that was destroyed.
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

using Element = QPointer<QWidget>;

// True while the element exists, was not destroyed by destroyElement() and no ancestor was.
bool isLive(const QWidget *element);
template <class T> bool isLive(const QPointer<T> &element)
{
    return isLive(element.data());
}

// Unregisters the element and its descendants from the name tables, hides it and deletes it
// once control returns to the event loop. Does nothing for a null or dead element.
void destroyElement(QWidget *element);
// The same for a page that was left: dead at once (unregistered, hidden), deleted at an idle
// moment (toolkit/idle_work.h) so that the next page's click, reply and paint do not wait for
// it. At most kMostRetired wait; one more has the oldest deleted once its window has painted
// again (the page shown in its place is on screen first).
void retireElement(QWidget *element);
inline constexpr int kMostRetired = 2;
// Elements retired and not deleted yet.
int retiredCount();

// Qt makes a widget's accessibility interface the first time the widget is shown or hidden,
// whether or not an assistive tool listens. Made here for an element built ahead of its showing
// and everything in it, so that showing it later makes none.
void makeAccessibleAhead(QWidget *element);

// The widget that holds an element's children (a scroll view's content, otherwise itself).
QWidget *contentOf(QWidget *element);

// Direct child elements in creation order (through contentOf()).
QList<QWidget *> childElements(QWidget *element);

// Element IDs (the layout attribute id="N") are looked up among direct children.
void setElementId(QWidget *element, int id);
int elementId(const QWidget *element); // 0 when none
QWidget *childById(QWidget *parent, int id);

// Showing an element; a hidden element takes no room in its parent's layout.
void showElement(QWidget *element, bool show);

// Topmost children of a stacking host stay above the other children.
void setTopmost(QWidget *element, bool topmost);
bool isTopmost(const QWidget *element);

// Dynamic properties with the system's names ("映射表", "jump", "data", ...).
void setElementProperty(QWidget *element, const QString &name, const QVariant &value);
QVariant elementProperty(const QWidget *element, const QString &name);
QString elementPropertyText(const QWidget *element, const QString &name);

// The visible text of an element: a shape text's text, a button's caption, an edit's text.
// Empty for null/dead elements and elements without text.
QString elementText(const QWidget *element);
bool setElementText(QWidget *element, const QString &text);

// Size specs of an element inside its parent's layout: "120" (pixels), "fill", "auto",
// ":2" or "2*" (a weight). Changing a spec re-lays out the parent.
void setLayoutWidth(QWidget *element, const QString &spec);
void setLayoutHeight(QWidget *element, const QString &spec);
QString layoutWidth(const QWidget *element);
QString layoutHeight(const QWidget *element);
