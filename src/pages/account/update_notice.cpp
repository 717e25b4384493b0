#include "pages/account/update_notice.h"

#include "shell/external_links.h"
#include "shell/layers.h"
#include "shell/settings.h"
#include "shell/views.h"
#include "toolkit/events.h"
#include "toolkit/shown_text.h"
#include "ui/reply.h"

#include <QPlainTextEdit>

namespace {

Element &notice()
{
    static Element element;
    return element;
}

void updateNoticeClick(QWidget *element)
{
    if (element == elementByName(QStringLiteral("@mainUpdate:out")))
        closeUpdateNotice();
    else if (element == elementByName(QStringLiteral("@mainUpdate:oper")))
        offerAddress(downloadAddress());
}

} // namespace

void openUpdateNotice(const QString &releaseText)
{
    closeUpdateNotice();
    if (!loadView(hostOf(QStringLiteral("main")), notice(), QStringLiteral("mainUpdate.xml")))
        return;
    auto *data = elementByName<QPlainTextEdit>(QStringLiteral("@mainUpdate:data"));
    if (data) {
        styleScrollBars(data);
        data->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        data->setReadOnly(true);
        data->setPlainText(shownText(releaseText, kShownNoticeChars));
    }
    for (const char *name : {"@mainUpdate:out", "@mainUpdate:oper"}) {
        QWidget *button = elementByName(QString::fromLatin1(name));
        registerEvent(button, Event::Click, [button] { updateNoticeClick(button); });
    }
}

void closeUpdateNotice()
{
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
    const QString serviceVersion = reply.getText(QStringLiteral("data.ver"));
    if (serviceVersion.isEmpty())
        return false;
    if (serviceVersion != settings().clientVersion) {
        openUpdateNotice(reply.getText(QStringLiteral("data.data")));
        return true;
    }
    if (sayWhenCurrent)
        showTips(QStringLiteral("当前为最新版本,无需更新"));
    return false;
}

JsonDocument versionCheckBody()
{
    JsonDocument body;
    body.load();
    body.setText(QStringLiteral("ver"), settings().clientVersion);
    return body;
}

void checkVersion()
{
    // Sent without the loading layer: another request may hold it.
    sendFor(nullptr, QStringLiteral("getClientInfo"), versionCheckBody(),
            {.success = [](const JsonDocument &reply) { offerUpdate(reply, true); }}, Guard::None);
}
