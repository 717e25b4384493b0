#include "pages/account/home_page.h"

#include "pages/account/home_charts.h"
#include "pages/users/expiry_attention.h"
#include "shell/layers.h"
#include "shell/routes.h"
#include "shell/views.h"
#include "toolkit/after_paint.h"
#include "toolkit/layout_loader.h"
#include "ui/form_layer.h"
#include "ui/view_page.h"

using namespace Qt::StringLiterals;

FormLayer &renewalLayer()
{
    static FormLayer form({
        .layout = u"homeRenew.xml"_s,
        .table = u"homeRenew"_s,
        .loading = ViewLoading::Direct,
        .action = u"addHomeRenew"_s,
        // Sent as typed, spaces kept; measured without them.
        .fields = {textRow(u"cdkey"_s, u"data.cdkey"_s,
                           {.minBytes = 32, .maxBytes = 36, .spacesIgnored = true},
                           u"请输入正确的充值卡."_s)},
        .succeeded =
            [](FormLayer &form, const JsonDocument &reply) {
                showTips(reply.getText(u"msg"_s));
                homeDashboard().requestInfo();
                form.close();
            },
    });
    return form;
}

namespace {

void homeLinkClick(ViewPage &, const QString &name, QWidget *element)
{
    if (name == u"expiring"_s) {
        openExpiringUsers();
        return;
    }
    const QString caption = buttonText(element);
    if (caption == u"充值"_s)
        openRenewal();
    else if (caption == u"充值记录"_s)
        navigate(u"back"_s, u"personal/charge"_s);
    else if (caption == u"调用接口API"_s)
        navigate(u"back"_s, u"system/inlet/api"_s); // no such page
}

void showExpiring(ViewPage &page, qint64 count)
{
    QWidget *shown = page.named(u"expiring"_s);
    if (!shown)
        return;
    setElementText(shown, QString::number(count));
    // The warning colour only while there is something to look at.
    setStyleProperty(shown, "alert", count > 0);
}

void readAfterFigures(ViewPage &page)
{
    countExpiringUsers(page.element(), [&page, current = page.thisOpening()](qint64 count) {
        if (current())
            showExpiring(page, count);
    });
    drawHomeCharts(page);
}

} // namespace

ViewPage &homeDashboard()
{
    static ViewPage page({
        .layout = u"home.xml"_s,
        .table = u"homeDev"_s,
        .scrollViews = {u"body"_s},
        .clicks = {u"rene"_s, u"renewLog"_s, u"loginLog"_s, u"api"_s, u"qq1"_s, u"qq2"_s,
                   u"expiring"_s},
        .clicked = homeLinkClick,
        .infoAction = u"getHomeInfo"_s,
        .fills = {{u"app"_s, u"data.app"_s, Shown::Integer},
                  {u"user"_s, u"data.user"_s, Shown::Integer},
                  {u"online"_s, u"data.online"_s, Shown::Integer},
                  {u"agent"_s, u"data.agent"_s, Shown::Integer},
                  {u"balance"_s, u"data.balance"_s, Shown::Money}},
        // What the figures leave out is asked for once they are painted, in the background.
        .filled =
            [](ViewPage &page, const JsonDocument &) {
                afterNextPaint(page.named(u"balance"_s), [&page, current = page.thisOpening()] {
                    if (current())
                        readAfterFigures(page);
                });
            },
    });
    return page;
}

QWidget *homePage()
{
    return homeDashboard().element();
}

void openRenewal()
{
    renewalLayer().open();
}

QWidget *renewalForm()
{
    return renewalLayer().root();
}
