/*
 * Shows at most one release notice, kept in a static element that opening, closing and the query
 * share. Both buttons lead to one click handler, which tells them apart by looking up their layout
 * names.
 */
#include "app/update_notice.h"

#include "app/external_links.h"
#include "app/views.h"
#include "toolkit/events.h"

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
    // The old notice goes first, since both would use the same "@mainUpdate" names and the lookups
    // below must find the new one.
    closeUpdateNotice();
    if (!loadView(hostOf(QStringLiteral("main")), notice(), QStringLiteral("mainUpdate.xml")))
        return;
    auto *data = elementByName<QPlainTextEdit>(QStringLiteral("@mainUpdate:data"));
    if (data) {
        styleScrollBars(data);
        data->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        data->setReadOnly(true);
        data->setPlainText(releaseText);
    }
    for (const char *name : {"@mainUpdate:out", "@mainUpdate:oper"}) {
        QWidget *button = elementByName(QString::fromLatin1(name));
        registerEvent(button, Event::Click, [button] { updateNoticeClick(button); });
    }
}

void closeUpdateNotice()
{
    // The element may already have been destroyed along with its host, so it is checked before
    // being destroyed here.
    if (isLive(notice()))
        destroyElement(notice());
    notice() = nullptr;
}

QWidget *updateNotice()
{
    return isLive(notice()) ? notice().data() : nullptr;
}
