#include "toolkit/parking.h"

#include "toolkit/element.h"
#include "toolkit/element_layout.h"
#include "toolkit/names.h"

#include <QList>
#include <QPointer>

namespace {

// The parked elements, the oldest first.
QList<QPointer<QWidget>> &parked()
{
    static QList<QPointer<QWidget>> elements;
    elements.removeIf([](const QPointer<QWidget> &w) { return !isLive(w.data()); });
    return elements;
}

// Lays the hidden element out where its parent will show it, top-down, as showing it would: a
// stacking parent gives it its whole area. (Elsewhere its place is known only once shown.)
void layOutAhead(QWidget *element)
{
    QWidget *parent = element->parentWidget();
    const auto *host = parent ? elementLayoutOf(parent) : nullptr;
    if (!host || host->mode() != ElementLayout::Stack)
        return;
    // The layout's own rectangle is unset until it runs again (the element's arrival asked for
    // that): the parent's inside is where it lays out.
    const QRect area = parent->contentsRect().marginsRemoved(host->padding());
    if (area.isEmpty())
        return;
    element->setGeometry(area);
    layOutHidden(element);
}

} // namespace

void parkElement(QWidget *element)
{
    if (!isLive(element) || isParked(element))
        return;
    element->hide();
    withdrawElementNames(element);
    element->ensurePolished();
    layOutAhead(element);
    makeAccessibleAhead(element);
    QList<QPointer<QWidget>> &elements = parked();
    elements.append(element);
    while (elements.size() > kMostParked)
        retireElement(elements.takeFirst());
}

bool takeParkedElement(QWidget *element)
{
    QList<QPointer<QWidget>> &elements = parked();
    if (!element || !elements.removeOne(element))
        return false;
    restoreElementNames(element);
    // The newest of its parent's children again, so that it lies over those shown since.
    if (QWidget *parent = element->parentWidget())
        if (ElementLayout *layout = elementLayoutOf(parent)) {
            layout->removeWidget(element);
            addChildElement(parent, element);
        }
    return true;
}

bool isParked(const QWidget *element)
{
    if (!element)
        return false;
    for (const QPointer<QWidget> &w : parked())
        if (w == element)
            return true;
    return false;
}

int parkedCount()
{
    return int(parked().size());
}
