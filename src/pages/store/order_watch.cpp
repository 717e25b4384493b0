#include "pages/store/order_watch.h"

#include "pages/account/back_frame.h"
#include "shell/session_body.h"
#include "shell/settings.h"
#include "toolkit/element.h"
#include "ui/reply.h"
#include "json/json_document.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QSystemTrayIcon>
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

// The badge sits at the right end of its menu entry, vertically centred.
class BadgeFollower : public QObject
{
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            place(static_cast<QWidget *>(watched));
        return false;
    }

  public:
    static void place(QWidget *entry)
    {
        auto *badge = entry->findChild<QLabel *>(u"newOrders"_s, Qt::FindDirectChildrenOnly);
        if (!badge)
            return;
        badge->adjustSize();
        const QSize size(std::max(badge->width(), badge->height()), badge->height());
        badge->resize(size);
        badge->move(entry->width() - size.width() - 12, (entry->height() - size.height()) / 2);
    }
};

void showBadge(int count)
{
    QWidget *entry = menuEntryOf(kOrderPath);
    if (!entry)
        return;
    auto *badge = entry->findChild<QLabel *>(u"newOrders"_s, Qt::FindDirectChildrenOnly);
    if (count <= 0) {
        delete badge;
        entry->setAccessibleDescription(QString());
        return;
    }
    if (!badge) {
        badge = new QLabel(entry);
        badge->setObjectName(u"newOrders"_s);
        badge->setProperty("styleClass", u"menuBadge"_s);
        badge->setAlignment(Qt::AlignCenter);
        badge->setAttribute(Qt::WA_TransparentForMouseEvents);
        entry->installEventFilter(new BadgeFollower(badge));
    }
    const QString text = count > 99 ? u"99+"_s : QString::number(count);
    badge->setText(text);
    const QString said = u"%1个新订单"_s.arg(count);
    badge->setAccessibleName(said);
    entry->setAccessibleDescription(said);
    BadgeFollower::place(entry);
    badge->show();
}

void notify(int count)
{
    if (!QSystemTrayIcon::isSystemTrayAvailable() || !QSystemTrayIcon::supportsMessages())
        return;
    static QPointer<QSystemTrayIcon> tray;
    if (!tray) {
        tray = new QSystemTrayIcon(QApplication::windowIcon(), qApp);
        tray->setToolTip(settings().title);
    }
    tray->show();
    tray->showMessage(settings().title, u"商城有%1个新订单"_s.arg(count));
}

void look()
{
    Watch &w = watch();
    if (!isLive(w.frame))
        return;
    // The order page's own first request with every filter at "all".
    JsonDocument body = newSessionBody();
    body.setInt64(u"mentid"_s, 0);
    body.setInt64(u"type"_s, 0);
    body.setInt64(u"state"_s, -1);
    body.setText(u"name"_s, QString());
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
                     notify(fresh);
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
