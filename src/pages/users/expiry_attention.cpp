#include "pages/users/expiry_attention.h"

#include "pages/account/back_frame.h"
#include "pages/users/user_list.h"
#include "shell/session_body.h"
#include "toolkit/element.h"
#include "ui/date_time_text.h"
#include "ui/list_page.h"
#include "ui/reply.h"
#include "json/json_document.h"

#include <QStyle>

using namespace Qt::StringLiterals;

JsonDocument expiringUsersFilter(const QDateTime &now)
{
    JsonDocument filter = newSessionBody();
    filter.setInt64(u"appid"_s, 0);
    filter.setInt64(u"groupid"_s, -1);
    filter.setInt64(u"state"_s, -1);
    filter.setText(u"userName"_s, QString());
    filter.setInt64(u"timeType"_s, 3); // the range from expireTime to expireTimes
    filter.setText(u"expireTime"_s, momentText(now));
    filter.setText(u"expireTimes"_s, momentText(now.addDays(kExpiryWarningDays)));
    filter.setInt64(u"tallyType"_s, 0);
    for (const QString &key :
         {u"tally"_s, u"mac"_s, u"email"_s, u"phone"_s, u"qq"_s, u"open"_s, u"remarks"_s})
        filter.setText(key, QString());
    return filter;
}

void countExpiringUsers(QWidget *owner, std::function<void(qint64 count)> counted)
{
    JsonDocument body = expiringUsersFilter(nowToSecond());
    body.setInt(u"curr"_s, 1);
    body.setInt(u"limit"_s, 1);
    sendFor(
        owner, u"getAppUserList"_s, body,
        {.success = [counted](const JsonDocument &reply) { counted(reply.getInt64(u"count"_s)); },
         .showMessage = false,
         .showUnreachable = false},
        Guard::None);
}

void openExpiringUsers()
{
    userListPage().prepareNextOpening(
        [](ListPage &page) { page.setFilter(expiringUsersFilter(nowToSecond())); });
    openMenuPage(u"user/userSlist"_s);
}

Expiry expiryOf(const QString &expireTime, const QDateTime &now)
{
    const QDateTime moment = readMoment(expireTime);
    if (!moment.isValid())
        return Expiry::Far;
    if (moment < now)
        return Expiry::Passed;
    return moment <= now.addDays(kExpiryWarningDays) ? Expiry::Soon : Expiry::Far;
}

void markExpiryCell(QWidget *cell, int, const QString &text)
{
    if (!cell)
        return;
    const Expiry expiry = expiryOf(text, nowToSecond());
    const QString mark = expiry == Expiry::Passed ? u"passed"_s
                         : expiry == Expiry::Soon ? u"soon"_s
                                                  : QString();
    cell->setToolTip(expiry == Expiry::Passed ? u"已过期"_s
                     : expiry == Expiry::Soon ? u"%1天内到期"_s.arg(kExpiryWarningDays)
                                              : QString());
    if (elementPropertyText(cell, u"expiry"_s) == mark)
        return;
    setElementProperty(cell, u"expiry"_s, mark);
    cell->style()->unpolish(cell);
    cell->style()->polish(cell);
}
