#include "app/main_menu.h"

#include "app/external_links.h"
#include "app/layers.h"
#include "app/routes.h"
#include "app/settings.h"
#include "app/update_notice.h"
#include "net/reply.h"
#include "net/web_access.h"
#include "toolkit/names.h"
#include "ui/more_popup.h"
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

bool offerUpdate(const QString &serviceVersion, const QString &releaseText, bool sayWhenCurrent)
{
    if (serviceVersion.isEmpty())
        return false;
    if (serviceVersion != settings().clientVersion) {
        openUpdateNotice(releaseText);
        return true;
    }
    if (sayWhenCurrent)
        showTips(QStringLiteral("当前为最新版本,无需更新"));
    return false;
}

void checkVersion()
{
    JsonDocument body;
    body.load();
    body.setText(QStringLiteral("ver"), settings().clientVersion);
    sendRequest(QStringLiteral("getClientInfo"), body.toJson(),
                replyHandler({
                    .success =
                        [](const JsonDocument &reply) {
                            offerUpdate(reply.getText(QStringLiteral("data.ver")),
                                        reply.getText(QStringLiteral("data.data")), true);
                        },
                    .hideLoading = false, // sent without one; another request may own it
                }));
}
