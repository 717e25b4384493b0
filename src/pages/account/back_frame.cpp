#include "pages/account/back_frame.h"

#include "shell/layers.h"
#include "shell/powers.h"
#include "shell/routes.h"
#include "shell/views.h"
#include "toolkit/events.h"
#include "ui/view_page.h"

#include <QAbstractButton>

namespace {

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
        if (route.parent != parent || (!route.power.isEmpty() && !hasPower(route.power)))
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
            buildMenu(nullptr, QStringLiteral("back"), menuClick);
    }
};

ViewPage &backFrameView()
{
    static BackFrame frame({
        .layout = QStringLiteral("back.xml"),
        .table = QStringLiteral("back"),
        .parent = QStringLiteral("main"),
        .loading = ViewLoading::Direct,
        .scrollViews = {QStringLiteral("menu")},
        .loaded =
            [](ViewPage &frame) {
                buildMenu(frame.named(QStringLiteral("menuPart")), QStringLiteral("back"),
                          menuClick);
            },
    });
    return frame;
}

QWidget *backFrame()
{
    return backFrameView().element();
}
