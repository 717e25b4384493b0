#include "pages/account/back_frame.h"

#include "pages/shared/global_search.h"
#include "pages/store/order_watch.h"
#include "shell/layers.h"
#include "shell/powers.h"
#include "shell/routes.h"
#include "shell/side_menu.h"
#include "shell/views.h"
#include "toolkit/element.h"
#include "toolkit/events.h"
#include "ui/view_page.h"

#include <QAbstractButton>
#include <QEvent>
#include <QPointer>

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

// Gives the side menu the form the frame's width calls for (shell/side_menu.h), again whenever
// the frame is resized; its fold handle folds and unfolds it, and the choice is kept.
class MenuFitter : public QObject
{
  public:
    MenuFitter(QWidget *frame, QWidget *menu, QAbstractButton *fold)
        : QObject(frame), frame_(frame), menu_(menu), fold_(fold), chosen_(keptMenuFold())
    {
        frame->installEventFilter(this);
        connect(fold, &QAbstractButton::clicked, this, [this] {
            chosen_ = !sideMenuFit(frame_->width(), chosen_).folded;
            keepMenuFold(*chosen_);
            fit();
        });
        fit();
    }

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == frame_ && event->type() == QEvent::Resize)
            fit();
        return QObject::eventFilter(watched, event);
    }

  private:
    void fit()
    {
        if (!isLive(menu_) || !isLive(fold_))
            return;
        const SideMenuFit form = sideMenuFit(frame_->width(), chosen_);
        const QString width = QString::number(form.width);
        if (layoutWidth(menu_) != width)
            setLayoutWidth(menu_, width);
        if (menu_->isHidden() != form.folded)
            menu_->setVisible(!form.folded);
        fold_->setText(form.folded ? u"›"_s : u"‹"_s);
        fold_->setToolTip(form.folded ? u"展开菜单"_s : u"收起菜单"_s);
        fold_->setAccessibleName(fold_->toolTip());
    }

    QWidget *frame_;
    Element menu_;
    QPointer<QAbstractButton> fold_;
    std::optional<bool> chosen_;
};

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
                if (auto *fold = qobject_cast<QAbstractButton *>(frame.named(u"fold"_s)))
                    if (QWidget *menu = frame.named(u"menu"_s))
                        new MenuFitter(frame.element(), menu, fold);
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
