// A software chooser filled from orvandel-service the way pages fill their choosers: the
// request beside the page's own, the placeholder first, the last choice kept.
#include "service_harness.h"
#include "shell/layers.h"
#include "shell/session_body.h"
#include "shell/settings.h"
#include "support/client_driver.h"
#include "toolkit/combo_box.h"
#include "toolkit/element.h"
#include "toolkit/layout_loader.h"
#include "toolkit/names.h"
#include "ui/combo_fill.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace driver;

namespace {

// Fills one combo box through requestComboFill against a running service and checks what the box
// then holds. Both tests start from openChooser, which loads the layout into the shared fixture,
// so neither depends on items the other left behind. One waits for the items and fills the box
// again; the other destroys the box while its request is still unanswered. The service has to be
// started before the client is configured and logged in, and both tests use that one client.
const char *const kChooser =
    R"(<layoutPanel nameTable="fxApps" style="pageHost" layout.padding="40,40,40,40">
  <comboBoxUI name="app" layout.width="240" layout.height="32"/>
</layoutPanel>)";

QString itemsOf(ComboBoxElement *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items.join(QLatin1Char('|'));
}

// With 3 the fill ends on the item whose value is 3; with nullopt it ends on the placeholder,
// whose value is 0.
ComboFill softwareFill(std::optional<qint64> reselect)
{
    return ComboFill{.action = QStringLiteral("getAppGroup"),
                     .body = newSessionBody(),
                     .placeholders = {{QStringLiteral("全部软件"), 0}},
                     .reselect = reselect};
}

} // namespace

class ChoosersE2eTest : public QObject
{
    Q_OBJECT

    servicetest::ServiceUnderTest service;
    QTemporaryDir dir;
    Element fixture;

    ComboBoxElement *openChooser()
    {
        // A test may have destroyed the fixture itself, so only a live one is destroyed here.
        if (isLive(fixture))
            destroyElement(fixture);
        fixture = loadLayoutString(QByteArray(kChooser), elementByName("@main:body"));
        return elementByName<ComboBoxElement>("@fxApps:app");
    }

  private slots:
    void initTestCase()
    {
        QVERIFY2(service.start(), qPrintable(service.error()));
        setScreenshotPrefix("choosers_");
        configureClient(service, dir);
        QVERIFY(startLoggedInClient(service, dir));
    }

    void softwareArrivesAfterThePlaceholderWithTheLastChoice()
    {
        ComboBoxElement *combo = openChooser();
        QVERIFY(combo);
        requestComboFill(combo, softwareFill(3));
        QVERIFY(!isLoading()); // choosers fill beside the page's request, unguarded
        QTRY_COMPARE(
            itemsOf(combo),
            QStringLiteral("全部软件|云端记账助手|极速文件传输|智能客服机器人|短视频批量剪辑"));
        // Value and text are both checked because 3 is also this item's position in the list.
        QCOMPARE(comboValue(combo), 3);
        QCOMPARE(combo->currentText(), QStringLiteral("智能客服机器人"));
        screenshot("software");

        // A later fill replaces the items rather than adding to them.
        addComboItem(combo, QStringLiteral("旧项"), 99);
        requestComboFill(combo, softwareFill(std::nullopt));
        QTRY_COMPARE(
            itemsOf(combo),
            QStringLiteral("全部软件|云端记账助手|极速文件传输|智能客服机器人|短视频批量剪辑"));
        // Without a value to reselect, the earlier choice of 3 is not carried over.
        QCOMPARE(comboValue(combo), 0);
    }

    void aChooserGoneBeforeTheReplyDropsIt()
    {
        ComboBoxElement *combo = openChooser();
        // Counted before the request, so that the wait below sees exactly one more.
        const int before = signedRequests(service);
        requestComboFill(combo, softwareFill(3));
        destroyElement(fixture);
        // Shows that the request did reach the service, although its combo box was already gone.
        QTRY_COMPARE(signedRequests(service), before + 1);
        QVERIFY(settleRequests()); // the reply's turn on the UI thread
        QCOMPARE(toastText(), QString());
        QVERIFY(!isLoading());
    }

    void cleanupTestCase() { stopClient(); }
};

QTEST_MAIN(ChoosersE2eTest)
#include "choosers_e2e_test.moc"
