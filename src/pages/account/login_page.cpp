#include "pages/account/login_page.h"

#include "net/web_access.h"
#include "pages/account/remembered_login.h"
#include "pages/account/update_notice.h"
#include "platform/field_rules.h"
#include "platform/random_text.h"
#include "shell/layers.h"
#include "shell/routes.h"
#include "shell/settings.h"
#include "shell/views.h"
#include "toolkit/first_paint.h"
#include "toolkit/widgets.h"
#include "ui/reply.h"
#include "ui/view_page.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPixmap>

using namespace Qt::StringLiterals;

namespace {

LoginMemory memory()
{
    // Made anew for each use, so the path is taken from the settings as they stand at that moment.
    return LoginMemory(settings().configPath);
}

QWidget *field(const QString &name)
{
    return loginView().named(name);
}

void loginReply(const JsonDocument &reply)
{
    SessionRecord &s = session();
    s.user = reply.getText(u"data.user"_s);
    s.token = reply.getText(u"data.token"_s);
    s.power = reply.getText(u"data.power"_s);
    showTips(reply.getText(settings().msgKey), TipWarn, true);
    navigate(u"main"_s, u"back"_s);
}

void submitLogin()
{
    const QString user = editText(field(u"user"_s));
    const QString password = editText(field(u"pwd"_s));
    const QString code = editText(field(u"code"_s));
    const QString problem = loginCheckMessage(user, password, code);
    if (!problem.isEmpty()) {
        showTips(problem, TipWarn, true);
        return;
    }

    JsonDocument body;
    body.load();
    body.setText(u"user"_s, user);
    body.setText(u"pwd"_s, password);
    body.setText(u"code"_s, code);
    // Owned by the login page rather than by its element: a session-expired reply loads the page
    // afresh before its refusal is shown on it.
    if (!sendFor(nullptr, u"login"_s, body,
                 {
                     .pageAlive = [] { return loginView().isOpen(); },
                     .success = loginReply,
                     .failure =
                         [](const JsonDocument &reply) {
                             fetchCaptcha();
                             showTips(reply.getText(settings().msgKey), TipError, true);
                             // Every refusal takes a new captcha: the keyboard is back in its
                             // field, what was typed selected, to be typed over.
                             if (auto *code = qobject_cast<QLineEdit *>(field(u"code"_s))) {
                                 code->setFocus(Qt::OtherFocusReason);
                                 code->selectAll();
                             }
                         },
                     .showMessage = false, // a refusal shows with the error icon
                 }))
        return; // another request is under way
    memory().saveLogin(user, password);
}

void loginClick(ViewPage &, const QString &name, QWidget *element)
{
    if (name == u"check"_s) {
        // The check box has already changed its state when the click arrives.
        const auto *check = qobject_cast<QAbstractButton *>(element);
        memory().setRemember(check && check->isChecked());
    } else if (name == u"change"_s) {
        fetchCaptcha();
    } else if (name == u"login"_s) {
        submitLogin();
    }
}

void versionReplyAtLogin(const ServiceReply &reply)
{
    if (!loginView().isOpen())
        return;
    JsonDocument doc;
    doc.parse(reply.body, true); // no reply, or one that does not parse, leaves every field empty
    offerUpdate(doc, false);
}

void showCaptcha(const QByteArray &bytes)
{
    if (!loginView().isOpen())
        return;
    QPixmap image;
    if (bytes.isEmpty() || !image.loadFromData(bytes)) {
        showTips(u"验证码获取失败,请重试."_s, TipError, true);
        return;
    }
    setPicture(field(u"img"_s), image);
    setEditText(field(u"code"_s), QString());
}

} // namespace

QString loginCheckMessage(const QString &user, const QString &password, const QString &code)
{
    struct Check
    {
        const QString &text;
        FieldRule rule;
        const char *message;
    };
    const Check checks[] = {
        {user, {.blank = Blank::Fails}, "用户名不能为空."},
        {user, {.minBytes = 6, .maxBytes = 16}, "请输入6-16位字符的用户名."},
        {password, {.blank = Blank::Fails}, "密码不能为空."},
        {password, {.minBytes = 6, .maxBytes = 16}, "请输入6-16位字符的密码."},
        {code, {.minBytes = 4, .maxBytes = 4, .blank = Blank::Fails}, "请输入正确的验证码."},
    };
    for (const Check &check : checks)
        if (!textFits(check.text, check.rule))
            return QString::fromUtf8(check.message);
    return QString();
}

void fetchCaptcha()
{
    const QString url = settings().baseUrl + u"code/"_s + randomText(16, 0);
    // A newer image replaces one still on its way: clicking again never waits behind the last.
    RequestDispatcher::instance()->fetch(url, {}, showCaptcha, u"captcha"_s);
}

static void loginLoaded(ViewPage &page)
{
    // The password field hides what is typed by its layout ("password").
    const RememberedLogin remembered = memory().read();
    if (auto *check = qobject_cast<QAbstractButton *>(page.named(u"check"_s)))
        check->setChecked(remembered.remember);
    setEditText(page.named(u"user"_s), remembered.user);
    if (remembered.remember)
        setEditText(page.named(u"pwd"_s), remembered.password);

    // At start-up the page is drawn first: the requests (and the network library) come after.
    whenFirstPainted([] {
        if (!loginView().isOpen())
            return;
        sendRequest(u"getClientInfo"_s, versionCheckBody().toJson(), versionReplyAtLogin);
        fetchCaptcha();
    });
}

ViewPage &loginView()
{
    static ViewPage page({
        .table = u"login"_s,
        .parent = u"main"_s,
        .clicks = {u"login"_s, u"check"_s, u"change"_s},
        .clicked = loginClick,
        .loaded = loginLoaded,
        .submit = u"login"_s,
    });
    return page;
}

QWidget *loginPage()
{
    return loginView().element();
}
