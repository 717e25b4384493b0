#include "toolkit/element.h"

#include "toolkit/element_layout.h"
#include "toolkit/idle_work.h"
#include "toolkit/names.h"
#include "toolkit/widget_table.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTextEdit>

namespace {
// What the layout dialect gives an element besides its widget's own state: its id, whether it
// stays above its siblings, and its layout specs (read for every child at every layout).
struct ElementData
{
    int id = 0;
    bool topmost = false;
    QString width, height;
};

WidgetTable<ElementData> &elementData()
{
    static auto *table = new WidgetTable<ElementData>;
    return *table;
}

// Only requests a new layout pass, which runs later from the event loop: right after a setter
// returns, the element still has its old geometry.
void relayoutParent(QWidget *element)
{
    if (QWidget *p = element->parentWidget())
        if (QLayout *l = p->layout())
            l->invalidate();
    element->updateGeometry();
}

// The parent's layout keeps its children's specs parsed.
void refreshSpecsInParent(QWidget *element)
{
    if (QWidget *p = element->parentWidget())
        if (auto *layout = dynamic_cast<ElementLayout *>(p->layout()))
            layout->refreshSpecs(element);
}

// Destroyed elements waiting for their deletion (isLive asks for every ancestor on every call).
WidgetTable<bool> &deadElements()
{
    static auto *dead = new WidgetTable<bool>;
    return *dead;
}

// Unregistered and hidden: nothing finds or shows the element any more.
void markDead(QWidget *element)
{
    // hide() comes last because it can run event handlers at once, and those must already find the
    // element dead and without a name.
    unregisterElementNames(element);
    deadElements().insert(element, true);
    element->hide();
}

// Retired elements waiting for an idle moment, the oldest first.
QList<QPointer<QWidget>> &retired()
{
    static QList<QPointer<QWidget>> waiting;
    waiting.removeIf([](const QPointer<QWidget> &w) { return w.isNull(); });
    return waiting;
}

// Deletes elements once their window has painted again, after that paint's picture (the page
// shown in their place) is on screen. Listens to the program's events only while something
// waits.
class TeardownAfterPaint : public QObject
{
  public:
    static TeardownAfterPaint &instance()
    {
        static auto *teardown = new TeardownAfterPaint;
        return *teardown;
    }

    void add(QWidget *element)
    {
        if (waiting_.isEmpty())
            QCoreApplication::instance()->installEventFilter(this);
        waiting_.append(Waiting{element, element->window()});
    }

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        const QWidget *window = static_cast<QWidget *>(watched)->window();
        QList<QPointer<QWidget>> due;
        waiting_.removeIf([&](const Waiting &w) {
            if (!w.element)
                return true;
            if (w.window != window)
                return false;
            due.append(w.element);
            return true;
        });
        if (waiting_.isEmpty())
            QCoreApplication::instance()->removeEventFilter(this);
        // Queued: the paint's picture goes to the screen at the end of this turn.
        if (!due.isEmpty())
            QMetaObject::invokeMethod(
                this,
                [due] {
                    for (const QPointer<QWidget> &element : due)
                        if (element)
                            element->deleteLater();
                },
                Qt::QueuedConnection);
        return false;
    }

  private:
    struct Waiting
    {
        QPointer<QWidget> element;
        QPointer<QWidget> window;
    };
    QList<Waiting> waiting_;
};
} // namespace

bool isLive(const QWidget *element)
{
    const WidgetTable<bool> &dead = deadElements();
    if (dead.isEmpty())
        return element != nullptr;
    // Only the root of a destroyed tree is in the table. For a button in a panel of a retired
    // page, the walk goes button, panel, page and stops there with false.
    for (const QWidget *w = element; w; w = w->parentWidget()) {
        if (dead.contains(w))
            return false;
    }
    return element != nullptr;
}

void destroyElement(QWidget *element)
{
    // An element already retired, or inside a retired one, is left to that pending deletion.
    if (!isLive(element))
        return;
    markDead(element);
    element->deleteLater();
}

void makeAccessibleAhead(QWidget *element)
{
#if QT_CONFIG(accessibility)
    if (!isLive(element))
        return;
    // Called for its side effect: Qt caches the interface it creates, so the result is not needed.
    QAccessible::queryAccessibleInterface(element);
    const auto inside = element->findChildren<QWidget *>();
    for (QWidget *w : inside)
        QAccessible::queryAccessibleInterface(w);
#else
    Q_UNUSED(element);
#endif
}

void retireElement(QWidget *element)
{
    if (!isLive(element))
        return;
    // Its own windows (an open menu or popup) go with it at once: nothing of it stays on screen
    // or takes input while it waits. Closed first, while the focus can still go back into it.
    const auto children = element->findChildren<QWidget *>();
    for (QWidget *w : children)
        if (w->isWindow() && w->isVisible())
            w->close();
    markDead(element);
    QList<QPointer<QWidget>> &waiting = retired();
    waiting.append(element);
    // The oldest goes once what replaced it is on screen, not before the next page's paint.
    while (waiting.size() > kMostRetired)
        TeardownAfterPaint::instance().add(waiting.takeFirst());
    whenIdle(element, [element] {
        retired().removeAll(element);
        element->deleteLater();
    });
}

int retiredCount()
{
    return int(retired().size());
}

QWidget *contentOf(QWidget *element)
{
    if (auto *scroll = qobject_cast<QScrollArea *>(element))
        return scroll->widget() ? scroll->widget() : element;
    return element;
}

QList<QWidget *> childElements(QWidget *element)
{
    QList<QWidget *> result;
    QWidget *content = contentOf(element);
    if (!content)
        return result;
    // The layout's item order is used because raise() moves a widget to the end of children(),
    // which would lose the creation order in a stacking host.
    if (QLayout *layout = content->layout()) {
        for (int i = 0; i < layout->count(); ++i)
            if (QWidget *w = layout->itemAt(i)->widget())
                result.append(w);
        return result;
    }
    for (QObject *o : content->children())
        if (o->isWidgetType())
            result.append(static_cast<QWidget *>(o));
    return result;
}

void setElementId(QWidget *element, int id)
{
    if (element)
        elementData()[element].id = id;
}

int elementId(const QWidget *element)
{
    return element ? elementData().value(element).id : 0;
}

QWidget *childById(QWidget *parent, int id)
{
    // An id of 0 means none; without this test the first child lacking an id would match.
    if (!isLive(parent) || id == 0)
        return nullptr;
    // A destroyed child can stay in the layout until it is deleted. If it and its replacement both
    // have id 3, the dead one is passed over.
    for (QWidget *child : childElements(parent))
        if (elementId(child) == id && isLive(child))
            return child;
    return nullptr;
}

void showElement(QWidget *element, bool show)
{
    // A dead element waits hidden for its deletion, and a late call must not bring it back on
    // screen.
    if (isLive(element))
        element->setVisible(show);
}

void setTopmost(QWidget *element, bool topmost)
{
    if (!isLive(element))
        return;
    // Stored before restack(), which reads the flag through isTopmost(). Clearing the flag does
    // not lower the element; restack() raises the remaining topmost children above it.
    elementData()[element].topmost = topmost;
    if (topmost)
        element->raise();
    if (QWidget *p = element->parentWidget())
        if (auto *layout = dynamic_cast<ElementLayout *>(p->layout()))
            layout->restack();
}

bool isTopmost(const QWidget *element)
{
    return element && elementData().value(element).topmost;
}

void setElementProperty(QWidget *element, const QString &name, const QVariant &value)
{
    // Setter and getter must encode the name alike, as UTF-8, or names such as "映射表" would not be
    // found again. An invalid value removes a dynamic property.
    if (element)
        element->setProperty(name.toUtf8().constData(), value);
}

QVariant elementProperty(const QWidget *element, const QString &name)
{
    return element ? element->property(name.toUtf8().constData()) : QVariant();
}

QString elementPropertyText(const QWidget *element, const QString &name)
{
    return elementProperty(element, name).toString();
}

QString elementText(const QWidget *element)
{
    if (!isLive(element))
        return {};
    if (auto *label = qobject_cast<const QLabel *>(element))
        return label->text();
    if (auto *button = qobject_cast<const QAbstractButton *>(element))
        return button->text();
    if (auto *edit = qobject_cast<const QLineEdit *>(element))
        return edit->text();
    if (auto *edit = qobject_cast<const QPlainTextEdit *>(element))
        return edit->toPlainText();
    if (auto *edit = qobject_cast<const QTextEdit *>(element))
        return edit->toPlainText();
    return {};
}

bool setElementText(QWidget *element, const QString &text)
{
    if (!isLive(element))
        return false;
    if (auto *label = qobject_cast<QLabel *>(element))
        label->setText(text);
    else if (auto *button = qobject_cast<QAbstractButton *>(element))
        button->setText(text);
    else if (auto *edit = qobject_cast<QLineEdit *>(element))
        edit->setText(text);
    else if (auto *edit = qobject_cast<QPlainTextEdit *>(element))
        edit->setPlainText(text);
    else if (auto *edit = qobject_cast<QTextEdit *>(element))
        edit->setPlainText(text);
    else
        return false;
    // A new text can change the size hint, and with it the room an "auto" element needs.
    relayoutParent(element);
    return true;
}

void setLayoutWidth(QWidget *element, const QString &spec)
{
    if (!element)
        return;
    // The table must hold the new spec before the refresh, which parses it back out through
    // layoutWidth(). Otherwise a change from "120" to "fill" would still be laid out as 120
    // pixels.
    elementData()[element].width = spec;
    refreshSpecsInParent(element);
    relayoutParent(element);
}

void setLayoutHeight(QWidget *element, const QString &spec)
{
    if (!element)
        return;
    elementData()[element].height = spec;
    refreshSpecsInParent(element);
    relayoutParent(element);
}

// Returns the spec as it was set, unparsed; SizeSpec::parse reads an empty one as "auto".
QString layoutWidth(const QWidget *element)
{
    return element ? elementData().value(element).width : QString();
}

QString layoutHeight(const QWidget *element)
{
    return element ? elementData().value(element).height : QString();
}
