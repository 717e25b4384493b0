#include "pages/account/home_page.h"

#include "shell/layers.h"
#include "shell/routes.h"
#include "shell/views.h"
#include "ui/form_layer.h"
#include "ui/view_page.h"

using namespace Qt::StringLiterals;

FormLayer &renewalLayer()
{
    static FormLayer form({
        .layout = QStringLiteral("homeRenew.xml"),
        .table = QStringLiteral("homeRenew"),
        .loading = ViewLoading::Direct,
        .action = QStringLiteral("addHomeRenew"),
        // Sent as typed, spaces kept; measured without them.
        .fields = {textRow(u"cdkey"_s, u"data.cdkey"_s,
                           {.minBytes = 32, .maxBytes = 36, .spacesIgnored = true},
                           u"请输入正确的充值卡."_s)},
        .succeeded =
            [](FormLayer &form, const JsonDocument &reply) {
                showTips(reply.getText(QStringLiteral("msg")));
                homeDashboard().requestInfo();
                form.close();
            },
    });
    return form;
}

namespace {

void homeLinkClick(ViewPage &, const QString &, QWidget *element)
{
    const QString caption = buttonText(element);
    if (caption == QStringLiteral("充值"))
        openRenewal();
    else if (caption == QStringLiteral("充值记录"))
        navigate(QStringLiteral("back"), QStringLiteral("personal/charge"));
    else if (caption == QStringLiteral("调用接口API"))
        navigate(QStringLiteral("back"), QStringLiteral("system/inlet/api")); // no such page
}

} // namespace

ViewPage &homeDashboard()
{
    static ViewPage page({
        .layout = QStringLiteral("home.xml"),
        .table = QStringLiteral("homeDev"),
        .scrollViews = {QStringLiteral("body")},
        .clicks = {QStringLiteral("rene"), QStringLiteral("renewLog"), QStringLiteral("loginLog"),
                   QStringLiteral("api"), QStringLiteral("qq1"), QStringLiteral("qq2")},
        .clicked = homeLinkClick,
        .infoAction = QStringLiteral("getHomeInfo"),
        .fills = {{QStringLiteral("app"), QStringLiteral("data.app"), Shown::Integer},
                  {QStringLiteral("user"), QStringLiteral("data.user"), Shown::Integer},
                  {QStringLiteral("online"), QStringLiteral("data.online"), Shown::Integer},
                  {QStringLiteral("agent"), QStringLiteral("data.agent"), Shown::Integer},
                  {QStringLiteral("balance"), QStringLiteral("data.balance"), Shown::Money}},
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
