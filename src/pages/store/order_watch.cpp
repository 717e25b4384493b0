#include "pages/store/order_watch.h"

#include "pages/account/back_frame.h"
#include "pages/store/order_page.h"
#include "shell/desktop_notice.h"
#include "shell/session_body.h"
#include "shell/settings.h"
#include "toolkit/element.h"
#include "ui/count_badge.h"
#include "ui/list_page.h"
#include "ui/page_keys.h"
#include "ui/reply.h"
#include "json/json_document.h"

#include <QPointer>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

const QString kOrderPath = u"store/order"_s;

struct Watch
{
    QPointer<QWidget> frame;
    QPointer<QTimer> timer;
    qint64 newest = -1; // -1: no look has succeeded yet
    int unseen = 0;
};

Watch &watch()
{
    static Watch w;
    return w;
}

void showBadge(int count)
{
    showCountBadge(menuEntryOf(kOrderPath), u"newOrders"_s, count, u"%1个新订单"_s.arg(count));
}

void look()
{
    Watch &w = watch();
    if (!isLive(w.frame))
        return;
    // The order page's own first request with every filter at "all".
    JsonDocument body = newSessionBody();
    writeOpeningKeys(orderPage().spec().keyFields, body);
    body.setInt(u"curr"_s, 1);
    body.setInt(u"limit"_s, 10);
    sendFor(w.frame, u"getMallOrderList"_s, body,
            {.success =
                 [](const JsonDocument &reply) {
                     Watch &w = watch();
                     qint64 newest = w.newest;
                     int fresh = 0;
                     for (int i = 0; i < reply.countOf(u"data"_s); ++i) {
                         const qint64 id = reply.getInt64(u"data[%1].id"_s.arg(i));
                         if (w.newest >= 0 && id > w.newest)
                             ++fresh;
                         newest = std::max(newest, id);
                     }
                     const bool first = w.newest < 0;
                     w.newest = std::max<qint64>(newest, 0);
                     if (first || fresh == 0)
                         return;
                     w.unseen += fresh;
                     showBadge(w.unseen);
                     notifyDesktop(u"商城有%1个新订单"_s.arg(fresh));
                 },
             .showMessage = false,
             .showUnreachable = false},
            Guard::None);
}

} // namespace

void watchNewOrders(QWidget *frame)
{
    Watch &w = watch();
    delete w.timer;
    w = Watch{};
    w.frame = frame;
    const int seconds = settings().orderPollSeconds;
    if (!frame || seconds <= 0)
        return;
    w.timer = new QTimer(frame);
    w.timer->setInterval(seconds * 1000);
    QObject::connect(w.timer, &QTimer::timeout, look);
    w.timer->start();
    look();
}

void newOrdersSeen()
{
    watch().unseen = 0;
    showBadge(0);
}

int newOrderCount()
{
    return watch().unseen;
}
