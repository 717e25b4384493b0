/*
 * Works out whether the side menu is folded and how wide it is, and keeps a live menu in that
 * form. sideMenuFit is plain arithmetic on the window width and the user's choice. MenuFitter
 * applies its result at the start, on each resize of the frame and after each click, which also
 * stores the new choice.
 */
#include "shell/side_menu.h"

#include "shell/settings.h"
#include "toolkit/element.h"

#include <QAbstractButton>
#include <QEvent>
#include <QPointer>
#include <QSettings>

#include <algorithm>

namespace {
const char kKey[] = "window/menuFolded";
} // namespace

// Between its limits the width follows the window: 1300 gives 1300 - 1132 = 168, while 1280 or
// less gives 148 and 1332 or more gives 200.
SideMenuFit sideMenuFit(int windowWidth, std::optional<bool> chosenFold)
{
    return {.folded = chosenFold.value_or(windowWidth < kFoldMenuBelow),
            .width = std::clamp(windowWidth - kPagesRoomBesideMenu, kNarrowSideMenuWidth,
                                kSideMenuWidth)};
}

std::optional<bool> keptMenuFold()
{
    const QString path = settings().configPath;
    if (path.isEmpty())
        return std::nullopt;
    const QVariant value = QSettings(path, QSettings::IniFormat).value(QLatin1String(kKey));
    // An absent key differs from a stored false: nullopt lets the window width decide, false keeps
    // the menu open.
    if (!value.isValid())
        return std::nullopt;
    return value.toBool();
}

void keepMenuFold(bool folded)
{
    writeConfigValue(QLatin1String(kKey), folded);
}

namespace {

class MenuFitter : public QObject
{
  public:
    MenuFitter(QWidget *frame, QWidget *menu, QAbstractButton *fold)
        : QObject(frame), frame_(frame), menu_(menu), fold_(fold), chosen_(keptMenuFold())
    {
        frame->installEventFilter(this);
        connect(fold, &QAbstractButton::clicked, this, [this] {
            // Flips the form now shown, not the last choice: at width 1100 with no choice made the
            // menu is folded, so the first click stores false.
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
        // isHidden is the menu's own flag; isVisible would also be false while the frame itself is
        // not shown yet.
        if (menu_->isHidden() != form.folded)
            menu_->setVisible(!form.folded);
        fold_->setText(form.folded ? QStringLiteral("›") : QStringLiteral("‹"));
        fold_->setToolTip(form.folded ? QStringLiteral("展开菜单") : QStringLiteral("收起菜单"));
        fold_->setAccessibleName(fold_->toolTip());
    }

    QWidget *frame_;
    Element menu_;
    QPointer<QAbstractButton> fold_;
    std::optional<bool> chosen_;
};

} // namespace

void fitSideMenu(QWidget *frame, QWidget *menu, QWidget *fold)
{
    // The fitter is a child of the frame and is deleted with it.
    if (auto *handle = qobject_cast<QAbstractButton *>(fold); handle && frame && menu)
        new MenuFitter(frame, menu, handle);
}
