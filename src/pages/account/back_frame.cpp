#include "pages/account/back_frame.h"

#include "app/layers.h"
#include "app/powers.h"
#include "app/routes.h"
#include "app/views.h"
#include "toolkit/events.h"

#include <QAbstractButton>

namespace {

Element &frame()
{
    static Element element;
    return element;
}

Element &menuContainer()
{
    static Element element;
    return element;
}

// Entries that need a power to be shown.
bool withheldByPowers(const QString &caption)
{
    if (caption == QStringLiteral("留言列表"))
        return !hasPower(QStringLiteral("msg"));
    if (caption == QStringLiteral("在线列表"))
        return !hasPower(QStringLiteral("online"));
    return false;
}

void menuClick(QWidget *entry)
{
    const QString jump = elementPropertyText(entry, QStringLiteral("jump"));
    if (jump.isEmpty())
        return;
    QString error;
    if (!navigate(QStringLiteral("back"), jump, true, &error))
        showTips(error, TipError, true);
}

} // namespace

void buildMenu(QWidget *container, const QString &parent,
               const std::function<void(QWidget *)> &onClick)
{
    QString firstPath;
    for (const Route &route : routeTable()) {
        if (route.parent != parent || withheldByPowers(route.caption))
            continue;
        Element entry;
        if (route.path.isEmpty()) {
            if (!loadView(container, entry, QStringLiteral("backMenuClass.xml")) || !entry)
                return;
            entry->setEnabled(false);
            setElementText(entry, route.caption);
            continue;
        }
        if (!loadView(container, entry, QStringLiteral("backMenuTemp.xml")) || !entry)
            return;
        setElementText(entry, route.caption);
        setElementProperty(entry, QStringLiteral("jump"), route.path);
        if (firstPath.isEmpty() && !route.path.contains(QLatin1String("http"))) {
            firstPath = route.path;
            if (auto *button = qobject_cast<QAbstractButton *>(entry.data()))
                button->setChecked(true);
        }
        QWidget *handle = entry;
        registerEvent(handle, Event::Click, [onClick, handle] { onClick(handle); });
    }
    if (firstPath.isEmpty())
        return;
    QString error;
    if (!navigate(parent, firstPath, true, &error))
        showTips(error, TipError, true);
}

void loadBackFrame()
{
    if (isLive(frame()))
        unloadBackFrame();
    loadViewSilently(hostOf(QStringLiteral("main")), frame(), QStringLiteral("back.xml"));
    menuContainer() = elementByName(QStringLiteral("@back:menuPart"));
    styleScrollBars(elementByName(QStringLiteral("@back:menu")));
    buildMenu(menuContainer(), QStringLiteral("back"), menuClick);
}

void unloadBackFrame()
{
    closePage(frame());
}

QWidget *backFrame()
{
    return isLive(frame()) ? frame().data() : nullptr;
}
