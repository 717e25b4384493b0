// The more-actions popup and the form-layer flow on real widgets, without a service: the
// client points at a closed port, so every request ends as the network message.
#include "app/startup.h"
#include "shell/layers.h"
#include "shell/settings.h"
#include "support/screenshot.h"
#include "support/toast.h"
#include "support/widget_driver.h"
#include "toolkit/element.h"
#include "toolkit/events.h"
#include "toolkit/layout_loader.h"
#include "toolkit/names.h"
#include "ui/form_layer.h"
#include "ui/more_popup.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace driver;

namespace {

// The button's right edge must lie more than a menu's width inside the host:
// popupHeightFollowsItems expects the menu to end exactly 5 px past it, and a button too near the
// left edge would have its menu pushed right instead.
const char *const kPage =
    R"(<layoutPanel nameTable="fxPage" layout.width="fill" layout.height="fill" layout.padding="300,40,40,40">
  <buttonUI name="more" content="更多" layout.width="80" layout.height="30"/>
</layoutPanel>)";

// A loopback port nobody listens on (taken from the system, then given back).
int closedPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zeroed, so sin_port stays 0, which asks the system to pick a free port at bind.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // getsockname reads this as the room available and overwrites it with the length it used.
    socklen_t size = sizeof address;
    int port = 0;
    // If either call fails, port stays 0, and initTestCase stops on that instead of running
    // against a wrong address.
    if (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &size) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

QList<QWidget *> shownItems()
{
    QList<QWidget *> items;
    // isHidden() is true only for a widget hidden itself, not for one whose parents are not on
    // screen yet, so the result doesn't depend on when the layer is painted.
    for (QWidget *item : childElements(element(QStringLiteral("@layerMore:div"))))
        if (!item->isHidden())
            items << item;
    return items;
}

// A form on the renewal layout that counts what the flow hands to the page.
struct CountingForm
{
    // The counters are never reset between tests, so a test that expects a change compares with
    // the value it read beforehand.
    int reads = 0;
    int successes = 0;
    int refusals = 0;
    // The callbacks hold this, so the struct must stay where it was built; a copy would go on
    // counting in the original. Being declared after the counters, the form is also destroyed
    // before they are.
    FormLayer form{FormSpec{
        .layout = QStringLiteral("homeRenew.xml"),
        .table = QStringLiteral("homeRenew"),
        .loading = ViewLoading::Direct,
        .action = QStringLiteral("addHomeRenew"),
        .read =
            [this](FormLayer &f, JsonDocument &body) {
                // Counted before the check, so a submit that is turned down for an empty field
                // still adds one.
                ++reads;
                const QString card = f.text(QStringLiteral("cdkey"));
                if (card.isEmpty())
                    return FormCheck::fail(QStringLiteral("请输入正确的充值卡."));
                // Reached only with a non-empty card; the default FormCheck lets the request go
                // out.
                body.setText(QStringLiteral("data.cdkey"), card);
                return FormCheck{};
            },
        .succeeded = [this](FormLayer &, const JsonDocument &) { ++successes; },
        .refused = [this](FormLayer &, const JsonDocument &) { ++refusals; },
    }};
};

} // namespace

class LoginGuiTest : public QObject
{
    Q_OBJECT

    Element page;
    CountingForm counting;
    // A member and not a local, because the click handler stays registered on the shared page
    // after its test has returned.
    int anchorClicks = 0; // clicks that reached "@fxPage:more"

  private slots:
    void initTestCase()
    {
        // A port that refuses connections: requests fail fast with the network message.
        const int port = closedPort();
        QVERIFY(port > 0);
        setScreenshotPrefix("login_gui_");
        // Set before the window opens, so that requests made by the first page shown already go to
        // the closed port.
        qputenv("ORVANDEL_BASE_URL", QStringLiteral("http://127.0.0.1:%1/").arg(port).toUtf8());
        qputenv("ORVANDEL_SECRET", "test-secret");
        QVERIFY(openMainWindow(QApplication::arguments()));
        mainWindow()->resize(1024, 768);
        QVERIFY(QTest::qWaitForWindowExposed(mainWindow()));
        // Once loaded, the button can be found as "@fxPage:more", the anchor of every popup test.
        page = loadLayoutString(kPage, element(QStringLiteral("@main:body")));
        QVERIFY(page);
    }

    void cleanupTestCase() { closeMainWindow(); }

    // Runs after each test and each data row, also after a failed one. Closing the form does not
    // end its request, so the wait for the loading layer keeps a late reply from upsetting the
    // next test's isLoading() checks.
    void cleanup()
    {
        closeMorePopup();
        counting.form.close();
        QTRY_VERIFY(!isLoading());
    }

    void popupHeightFollowsItems_data()
    {
        QTest::addColumn<QString>("items");
        QTest::addColumn<int>("height");
        // Each item takes 30 px and the frame 8: 7 * 30 + 8 = 218, 3 * 30 + 8 = 98 and 1 * 30 + 8
        // = 38.
        QTest::newRow("seven") << "编辑|删除|锁定|解锁|充值|日志|下线" << 218;
        QTest::newRow("three") << "检测版本|关于我们|退出登录" << 98;
        QTest::newRow("one") << "查看" << 38;
    }

    void popupHeightFollowsItems()
    {
        QFETCH(QString, items);
        QFETCH(int, height);
        openMorePopup(element(QStringLiteral("@fxPage:more")), QString(), items, {});
        QWidget *div = element(QStringLiteral("@layerMore:div"));
        QVERIFY(div);
        QCOMPARE(div->height(), height);
        QStringList captions;
        for (QWidget *item : shownItems())
            captions << elementText(item);
        QCOMPARE(captions, items.split(u'|'));
        // Below the button, its right edge 5 px beyond the button's.
        QWidget *anchor = element(QStringLiteral("@fxPage:more"));
        // The menu and the button have different parents, so both corners go through global
        // coordinates into the host's before they are compared.
        QWidget *host = element(QStringLiteral("@main:body"));
        const QPoint anchorAt = host->mapFromGlobal(anchor->mapToGlobal(QPoint(0, 0)));
        const QPoint divAt = host->mapFromGlobal(div->mapToGlobal(QPoint(0, 0)));
        QCOMPARE(divAt.x() + div->width(), anchorAt.x() + anchor->width() + 5);
        QCOMPARE(divAt.y(), anchorAt.y() + anchor->height() + 4);
    }

    // Pure arithmetic, no widgets. In the first case the anchor ends at 500 + 60 = 560, so the
    // menu ends at 565 and starts at 565 - 132 = 433; its top is 100 + 30 + 4 = 134.
    void popupPlacementRules()
    {
        // With the anchor at 560 the menu would end at 594 + 98 = 692, past 600, so it goes to 560
        // - 4 - 98 = 458. A menu 600 high fits on neither side and stays at 40 + 30 + 4 = 74.
        const QSize host(800, 600);
        // For the last case the left edge would be 10 + 60 + 5 - 132 = -57, which becomes 0.
        const QSize menu(132, 98);
        // Below the anchor, right edges 5 px apart.
        QCOMPARE(morePopupGeometry(QRect(500, 100, 60, 30), menu, host), QRect(433, 134, 132, 98));
        // No room below: above the anchor, 4 px clear of it.
        QCOMPARE(morePopupGeometry(QRect(500, 560, 60, 30), menu, host), QRect(433, 458, 132, 98));
        // Room neither below nor above: below, as the Part's menus always are.
        QCOMPARE(morePopupGeometry(QRect(500, 40, 60, 30), QSize(132, 600), host).top(), 74);
        // Never left of the host.
        QCOMPARE(morePopupGeometry(QRect(10, 100, 60, 30), menu, host).left(), 0);
    }

    void popupItemReachesHandlerWithParameter()
    {
        QString chosen, parameter;
        QWidget *anchor = element(QStringLiteral("@fxPage:more"));
        openMorePopup(anchor, QStringLiteral(R"({"userId":7})"), QStringLiteral("编辑|删除记录"),
                      [&](QWidget *item) {
                          QString caption;
                          if (!isMorePopupItem(item, &caption))
                              return;
                          // The parameter has to be read before closeMorePopup(), which empties
                          // it.
                          chosen = caption;
                          parameter = morePopupParameter();
                          closeMorePopup();
                      });
        QCOMPARE(morePopupAnchor(), anchor);
        // The is-item test is a containment test on the whole item text.
        QVERIFY(isMorePopupItem(anchor) == false); // "更多" is not in it
        // No item is exactly this text, but it is part of "删除记录", so the containment test accepts
        // it.
        setElementText(anchor, QStringLiteral("删除"));
        QVERIFY(isMorePopupItem(anchor));
        // The page is shared, so the caption is put back for the tests that follow.
        setElementText(anchor, QStringLiteral("更多"));

        screenshot("popup");
        // value(1) is the second item, and gives null instead of reading out of range if the menu
        // has fewer.
        click(shownItems().value(1));
        QCOMPARE(chosen, QStringLiteral("删除记录"));
        QCOMPARE(parameter, QStringLiteral(R"({"userId":7})"));
        QVERIFY(!morePopupLayer());
        QVERIFY(morePopupParameter().isEmpty());
        QVERIFY(!isMorePopupItem(anchor));
    }

    void popupClosesOnClickBesideTheMenu()
    {
        int calls = 0;
        openMorePopup(element(QStringLiteral("@fxPage:more")), QStringLiteral("x"),
                      QStringLiteral("编辑|删除"), [&](QWidget *) { ++calls; });
        QWidget *layer = morePopupLayer();
        QVERIFY(layer);
        // Two items make a menu 68 px high just below the button, so a point 10 px above the
        // layer's bottom edge misses it.
        QTest::mouseClick(layer, Qt::LeftButton, {},
                          QPoint(layer->width() / 2, layer->height() - 10));
        QVERIFY(!morePopupLayer());
        QCOMPARE(calls, 0);
        QVERIFY(morePopupParameter().isEmpty());
    }

    void popupClosesOnEscapeAndAClickBesideItReachesNothing()
    {
        QWidget *anchor = element(QStringLiteral("@fxPage:more"));
        registerEvent(anchor, Event::Click, [this] { ++anchorClicks; });
        mainWindow()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(mainWindow()));
        openMorePopup(anchor, QString(), QStringLiteral("编辑|删除"), {});
        QVERIFY(morePopupLayer());
        QTest::keyClick(mainWindow(), Qt::Key_Escape);
        QVERIFY(!morePopupLayer());

        // A click on the button below the open popup closes it, and the button does nothing.
        openMorePopup(anchor, QString(), QStringLiteral("编辑|删除"), {});
        QWidget *layer = morePopupLayer();
        QVERIFY(layer);
        const int before = anchorClicks;
        const QPoint onAnchor = layer->mapFromGlobal(anchor->mapToGlobal(anchor->rect().center()));
        QTest::mousePress(layer, Qt::LeftButton, {}, onAnchor);
        QVERIFY(morePopupLayer()); // closed by the release
        QTest::mouseRelease(layer, Qt::LeftButton, {}, onAnchor);
        QVERIFY(!morePopupLayer());
        QTest::qWait(0); // anything handed on would have arrived by now
        QCOMPARE(anchorClicks, before);
    }

    void reopeningAFormStartsFresh()
    {
        QVERIFY(counting.form.open());
        // Kept only for the isLive() question and the comparison; after the second open() it must
        // not be used as a widget.
        QWidget *first = counting.form.root();
        counting.form.element<QLineEdit>(QStringLiteral("cdkey"))->setText(QStringLiteral("typed"));
        // Opening a form that is already open replaces its widgets, so the typed text does not
        // carry over.
        QVERIFY(counting.form.open());
        QVERIFY(!isLive(first));
        QVERIFY(counting.form.root() != first);
        QVERIFY(counting.form.text(QStringLiteral("cdkey")).isEmpty());
    }

    void failedCheckSendsNothingAndKeepsTheForm()
    {
        QVERIFY(counting.form.open());
        // The empty field makes read fail, and its message becomes the toast. A submit that does
        // go out shows the loading layer at once, so isLoading() being false right after the click
        // means nothing was sent.
        click(counting.form.element(QStringLiteral("oper")));
        QCOMPARE(toastText(), QStringLiteral("请输入正确的充值卡."));
        QVERIFY(!isLoading());
        QVERIFY(counting.form.isOpen());
    }

    void theFirstFieldTakesTheKeyboardAndEscapeCancels()
    {
        QVERIFY(counting.form.open());
        auto *card = counting.form.element<QLineEdit>(QStringLiteral("cdkey"));
        // Focus may arrive only after some events have run, hence the retry. The keys then go to
        // whatever widget has the focus, not to card directly, so the text check proves where
        // typing lands.
        QTRY_COMPARE(QApplication::focusWidget(), card);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ABC"));
        QCOMPARE(card->text(), QStringLiteral("ABC"));
        const int reads = counting.reads;
        QTest::keyClick(card, Qt::Key_Escape);
        QVERIFY(!counting.form.isOpen());
        QCOMPARE(counting.reads, reads); // nothing was submitted
    }

    void enterInAFieldSubmits()
    {
        QVERIFY(counting.form.open());
        const int reads = counting.reads;
        // The field is empty, so the submit reaches read and stops there; the form stays open for
        // the second Return.
        QTest::keyClick(counting.form.element(QStringLiteral("cdkey")), Qt::Key_Return);
        QCOMPARE(counting.reads, reads + 1);
        QCOMPARE(toastText(), QStringLiteral("请输入正确的充值卡."));
        // Not while the form's save is disabled (a dialog whose stored text has not arrived).
        counting.form.element(QStringLiteral("oper"))->setEnabled(false);
        // The count must not move: Return follows the enabled state of "oper" and doesn't get as
        // far as read.
        QTest::keyClick(counting.form.element(QStringLiteral("cdkey")), Qt::Key_Return);
        QCOMPARE(counting.reads, reads + 1);
        counting.form.element(QStringLiteral("oper"))->setEnabled(true);
    }

    void networkFailureKeepsEntriesAndSecondSubmitIsGuarded()
    {
        QVERIFY(counting.form.open());
        auto *card = counting.form.element<QLineEdit>(QStringLiteral("cdkey"));
        // Any non-empty text passes the check in read, so this submit goes out to the closed port.
        card->setText(QStringLiteral("AUTHORRECHARGE000000000000000001"));
        const int refusals = counting.refusals;
        click(counting.form.element(QStringLiteral("oper")));
        QVERIFY(isLoading());
        click(counting.form.element(QStringLiteral("oper"))); // ignored: a request is under way
        // The long limit is only an upper bound; the wait ends as soon as the loading layer goes.
        QTRY_VERIFY_WITH_TIMEOUT(!isLoading(), 35000);
        QCOMPARE(toastText(), QStringLiteral("当前网络异常,请稍后再试."));
        QVERIFY(counting.form.isOpen());
        QCOMPARE(card->text(), QStringLiteral("AUTHORRECHARGE000000000000000001"));
        // Zero holds across the whole run, since no request to the closed port can succeed.
        QCOMPARE(counting.successes, 0);
        QCOMPARE(counting.refusals, refusals); // not a refusal by the service
        // The next oper sends the entries again.
        click(counting.form.element(QStringLiteral("oper")));
        QVERIFY(isLoading());
        QTRY_VERIFY_WITH_TIMEOUT(!isLoading(), 35000);
    }

    void replyAfterCancelOnlyRemovesTheLoadingLayer()
    {
        QVERIFY(counting.form.open());
        counting.form.element<QLineEdit>(QStringLiteral("cdkey"))
            ->setText(QStringLiteral("AUTHORRECHARGE000000000000000001"));
        // The marker is shown first so that a later toast would replace it; finding it still there
        // at the end proves that no message came.
        showTips(QStringLiteral("marker"));
        click(counting.form.element(QStringLiteral("oper")));
        QVERIFY(isLoading());
        // Cancel closes the form at once but leaves the request running, so the loading layer goes
        // only when the reply arrives.
        click(counting.form.element(QStringLiteral("cancel")));
        QVERIFY(!counting.form.isOpen());
        QTRY_VERIFY_WITH_TIMEOUT(!isLoading(), 35000);
        QCOMPARE(toastText(), QStringLiteral("marker")); // no network message for a closed form
    }
};

// Supplies main() with a QApplication and runs the private slots in order. The moc file is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(LoginGuiTest)
#include "login_gui_test.moc"
