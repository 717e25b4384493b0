#include "pages/account/back_frame.h"

#include "pages/shared/global_search.h"
#include "pages/store/order_watch.h"
#include "shell/layers.h"
#include "shell/powers.h"
#include "shell/routes.h"
#include "shell/views.h"
#include "toolkit/element.h"
#include "toolkit/events.h"
#include "ui/view_page.h"

#include <QAbstractButton>

using namespace Qt::StringLiterals;

namespace {

bool openPage(const QString &path)
{
    QString error;
    if (navigate(u"back"_s, path, true, &error))
        return true;
    showTips(error, TipError, true);
    return false;
}

void menuClick(QWidget *entry)
{
    const QString jump = elementPropertyText(entry, u"jump"_s);
    if (!jump.isEmpty())
        openPage(jump);
}

} // namespace

void buildMenu(QWidget *container, const QString &parent,
               const std::function<void(QWidget *)> &onClick)
{
    QString firstPath;
    for (const Route &route : routeTable()) {
        if (route.parent != parent || (!route.power.isEmpty() && !hasPower(route.power)))
            continue;
        Element entry;
        if (route.path.isEmpty()) {
            if (!loadView(container, entry, u"backMenuClass.xml"_s) || !entry)
                return;
            entry->setEnabled(false);
            setElementText(entry, route.caption);
            continue;
        }
        if (!loadView(container, entry, u"backMenuTemp.xml"_s) || !entry)
            return;
        setElementText(entry, route.caption);
        setElementProperty(entry, u"jump"_s, route.path);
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

// A frame whose layout is missing still builds its menu, into no container: the first entry
// then says that its parent is missing, rather than the window staying blank without a word.
class BackFrame : public ViewPage
{
  public:
    using ViewPage::ViewPage;
    void load() override
    {
        ViewPage::load();
        if (!isOpen())
            buildMenu(nullptr, u"back"_s, menuClick);
    }
    void unload() override
    {
        ViewPage::unload();
        showGlobalSearch(false);
    }
};

ViewPage &backFrameView()
{
    static BackFrame frame({
        .layout = u"back.xml"_s,
        .table = u"back"_s,
        .parent = u"main"_s,
        .loading = ViewLoading::Direct,
        .scrollViews = {u"menu"_s},
        .loaded =
            [](ViewPage &frame) {
                buildMenu(frame.named(u"menuPart"_s), u"back"_s, menuClick);
                watchNewOrders(frame.element());
                showGlobalSearch(true);
            },
    });
    return frame;
}

QWidget *backFrame()
{
    return backFrameView().element();
}

QWidget *menuEntryOf(const QString &path)
{
    for (QWidget *entry : childElements(backFrameView().named(u"menuPart"_s)))
        if (elementPropertyText(entry, u"jump"_s) == path)
            return entry;
    return nullptr;
}

bool openMenuPage(const QString &path)
{
    if (auto *entry = qobject_cast<QAbstractButton *>(menuEntryOf(path)))
        entry->setChecked(true);
    return openPage(path);
}
