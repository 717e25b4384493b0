#include "pages/account/back_frame.h"

#include "pages/shared/global_search.h"
#include "pages/store/order_watch.h"
#include "shell/layers.h"
#include "shell/route_menu.h"
#include "shell/routes.h"
#include "shell/side_menu.h"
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

void buildMenu(QWidget *container)
{
    buildRouteMenu(container, {.parent = u"back"_s,
                               .groupView = u"backMenuClass.xml"_s,
                               .entryView = u"backMenuTemp.xml"_s,
                               .chosen = [](const QString &path) { openPage(path); }});
}

} // namespace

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
            buildMenu(nullptr);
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
        .table = u"back"_s,
        .parent = u"main"_s,
        .loading = ViewLoading::Direct,
        .scrollViews = {u"menu"_s},
        .loaded =
            [](ViewPage &frame) {
                buildMenu(frame.named(u"menuPart"_s));
                fitSideMenu(frame.element(), frame.named(u"menu"_s), frame.named(u"fold"_s));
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
    return routeMenuEntry(backFrameView().named(u"menuPart"_s), path);
}

bool openMenuPage(const QString &path)
{
    if (auto *entry = qobject_cast<QAbstractButton *>(menuEntryOf(path)))
        entry->setChecked(true);
    return openPage(path);
}
