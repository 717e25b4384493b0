#include "app/main_menu.h"

#include "net/web_access.h"
#include "pages/account/update_notice.h"
#include "shell/external_links.h"
#include "shell/layers.h"
#include "shell/routes.h"
#include "shell/settings.h"
#include "toolkit/names.h"
#include "ui/more_popup.h"
#include "ui/reply.h"
#include "json/json_document.h"

QString mainMenuItems()
{
    return session().token.isEmpty() ? QStringLiteral("检测版本|关于我们")
                                     : QStringLiteral("检测版本|关于我们|退出登录");
}

void showMainMenu()
{
    mainMenuClick(elementByName(QStringLiteral("@main:mainSet")));
}

void mainMenuClick(QWidget *element)
{
    if (element && element == elementByName(QStringLiteral("@main:mainSet"))) {
        openMorePopup(element, QString(), mainMenuItems(), mainMenuClick);
        return;
    }
    QString caption;
    if (!isMorePopupItem(element, &caption))
        return;
    closeMorePopup();
    if (caption == QStringLiteral("退出登录")) {
        // Only the token goes; user and powers stay until the next login replaces them. The
        // cookies of the old session (its captcha) go with it.
        session().token.clear();
        clearSharedCookies();
        navigate(QStringLiteral("main"), QStringLiteral("login"));
    } else if (caption == QStringLiteral("检测版本")) {
        checkVersion();
    } else if (caption == QStringLiteral("关于我们")) {
        offerAddress(aboutAddress());
    }
}
