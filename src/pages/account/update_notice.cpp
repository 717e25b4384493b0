#include "pages/account/update_notice.h"

#include "shell/external_links.h"
#include "shell/layers.h"
#include "shell/settings.h"
#include "shell/views.h"
#include "toolkit/events.h"
#include "ui/reply.h"

using namespace Qt::StringLiterals;

namespace {

Element &notice()
{
    static Element element;
    return element;
}

void updateNoticeClick(QWidget *element)
{
    if (element == elementByName(u"@mainUpdate:out"_s))
        closeUpdateNotice();
    else if (element == elementByName(u"@mainUpdate:oper"_s))
        offerAddress(downloadAddress());
}

} // namespace

void openUpdateNotice(const QString &releaseText)
{
    closeUpdateNotice();
    if (!loadView(hostOf(u"main"_s), notice(), u"mainUpdate.xml"_s))
        return;
    showLongText(elementByName(u"@mainUpdate:data"_s), releaseText);
    for (const char *name : {"@mainUpdate:out", "@mainUpdate:oper"}) {
        QWidget *button = elementByName(QString::fromLatin1(name));
        registerEvent(button, Event::Click, [button] { updateNoticeClick(button); });
    }
}

void closeUpdateNotice()
{
    // The widget may already be gone, so only a live one is destroyed; the reference is cleared
    // either way.
    if (isLive(notice()))
        destroyElement(notice());
    notice() = nullptr;
}

QWidget *updateNotice()
{
    return isLive(notice()) ? notice().data() : nullptr;
}

bool offerUpdate(const JsonDocument &reply, bool sayWhenCurrent)
{
    const QString serviceVersion = reply.getText(u"data.ver"_s);
    if (serviceVersion.isEmpty())
        return false;
    if (serviceVersion != settings().clientVersion) {
        openUpdateNotice(reply.getText(u"data.data"_s));
        return true;
    }
    if (sayWhenCurrent)
        showTips(u"当前为最新版本,无需更新"_s);
    return false;
}

JsonDocument versionCheckBody()
{
    JsonDocument body;
    body.load();
    body.setText(u"ver"_s, settings().clientVersion);
    return body;
}

void checkVersion()
{
    // Sent without the loading layer: another request may hold it.
    sendFor(nullptr, u"getClientInfo"_s, versionCheckBody(),
            {.success = [](const JsonDocument &reply) { offerUpdate(reply, true); }}, Guard::None);
}
