#include "pages/account/home_page.h"

#include "app/layers.h"
#include "app/request_body.h"
#include "app/routes.h"
#include "app/views.h"
#include "net/reply.h"
#include "platform/gbk_text.h"
#include "toolkit/events.h"
#include "ui/form_layer.h"

namespace {

Element &page()
{
    static Element element;
    return element;
}

FormCheck readRenewal(FormLayer &form, JsonDocument &body)
{
    const QString card = form.text(QStringLiteral("cdkey"));
    const int bytes = gbkByteLength(withoutSpaces(card));
    if (bytes < 32 || bytes > 36)
        return FormCheck::fail(QStringLiteral("请输入正确的充值卡."));
    body.setText(QStringLiteral("data.cdkey"), card); // as typed, spaces kept
    return {};
}

FormLayer &renewal()
{
    static FormLayer form({
        .layout = QStringLiteral("homeRenew.xml"),
        .table = QStringLiteral("homeRenew"),
        .loading = FormLoading::Direct,
        .action = QStringLiteral("addHomeRenew"),
        .read = readRenewal,
        .succeeded =
            [](FormLayer &form, const JsonDocument &reply) {
                showTips(reply.getText(QStringLiteral("msg")));
                requestHomeInfo();
                form.close();
            },
    });
    return form;
}

void homeLinkClick(QWidget *element)
{
    const QString caption = buttonText(element);
    if (caption == QStringLiteral("充值"))
        openRenewal();
    else if (caption == QStringLiteral("充值记录"))
        navigate(QStringLiteral("back"), QStringLiteral("personal/charge"));
    else if (caption == QStringLiteral("调用接口API"))
        navigate(QStringLiteral("back"),
                 QStringLiteral("system/inlet/api")); // no such page: nothing happens
}

void showFigures(const JsonDocument &reply)
{
    const struct
    {
        const char *element;
        const char *key;
    } counts[] = {{"@homeDev:app", "data.app"},
                  {"@homeDev:user", "data.user"},
                  {"@homeDev:online", "data.online"},
                  {"@homeDev:agent", "data.agent"}};
    for (const auto &c : counts)
        setElementText(elementByName(QString::fromLatin1(c.element)),
                       QString::number(reply.getInt(QString::fromLatin1(c.key))));
    setElementText(elementByName(QStringLiteral("@homeDev:balance")),
                   balanceText(reply.getDouble(QStringLiteral("data.balance"))));
}

} // namespace

QString balanceText(double balance)
{
    QString text = QString::number(balance, 'f', 2);
    if (text == QLatin1String("-0.00"))
        text = QStringLiteral("0.00");
    return text;
}

void loadHomePage()
{
    if (isLive(page()))
        unloadHomePage();
    if (!loadView(hostOf(QStringLiteral("back")), page(), QStringLiteral("home.xml")))
        return;
    styleScrollBars(elementByName(QStringLiteral("@homeDev:body")));
    for (const char *name : {"@homeDev:rene", "@homeDev:renewLog", "@homeDev:loginLog",
                             "@homeDev:api", "@homeDev:qq1", "@homeDev:qq2"}) {
        QWidget *button = elementByName(QString::fromLatin1(name));
        registerEvent(button, Event::Click, [button] { homeLinkClick(button); });
    }
    requestHomeInfo();
}

void unloadHomePage()
{
    closePage(page());
}

QWidget *homePage()
{
    return isLive(page()) ? page().data() : nullptr;
}

void requestHomeInfo()
{
    if (showLoading())
        return;
    const Element shown = page();
    sendRequest(QStringLiteral("getHomeInfo"), newSessionBody().toJson(),
                replyHandler({
                    .pageAlive = [shown] { return isLive(shown); },
                    .success = showFigures,
                }));
}

void openRenewal()
{
    renewal().open();
}

void closeRenewal()
{
    renewal().close();
}

QWidget *renewalForm()
{
    return renewal().root();
}
