#include "pages/account/back_frame.h"

#include "shell/layers.h"
#include "shell/powers.h"
#include "shell/routes.h"
#include "shell/views.h"
#include "toolkit/events.h"
#include "ui/view_page.h"

#include <QAbstractButton>

using namespace Qt::StringLiterals;

namespace {

void menuClick(QWidget *entry)
{
    const QString jump = elementPropertyText(entry, u"jump"_s);
    if (jump.isEmpty())
        return;
    QString error;
    if (!navigate(u"back"_s, jump, true, &error))
        showTips(error, TipError, true);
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
            [](ViewPage &frame) { buildMenu(frame.named(u"menuPart"_s), u"back"_s, menuClick); },
    });
    return frame;
}

QWidget *backFrame()
{
    return backFrameView().element();
}
