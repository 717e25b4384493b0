#include "shell/side_menu.h"

#include "shell/settings.h"

#include <QSettings>

#include <algorithm>

namespace {
const char kKey[] = "window/menuFolded";
} // namespace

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
    if (!value.isValid())
        return std::nullopt;
    return value.toBool();
}

void keepMenuFold(bool folded)
{
    writeConfigValue(QLatin1String(kKey), folded);
}
