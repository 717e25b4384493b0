// The transaction log against orvandel-service with its demo data (23 transactions for the
// demo agent): the list-page flow end to end, from the page's first request to paging.
#include "app/startup.h"
#include "pages/account/charge_log.h"
#include "service_harness.h"
#include "shell/layers.h"
#include "shell/settings.h"
#include "support/client_driver.h"
#include "support/paging.h"
#include "toolkit/combo_box.h"
#include "toolkit/element.h"
#include "toolkit/list_box.h"
#include "toolkit/names.h"
#include "ui/list_page.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

using namespace driver;

namespace {

ListBoxElement *list()
{
    return elementByName<ListBoxElement>("@chargeSlist:list");
}

QWidget *bar()
{
    return elementByName("@chargeSlist:body");
}

QAbstractButton *barButton(const QString &name)
{
    return qobject_cast<QAbstractButton *>(pagingElement(bar(), name));
}

} // namespace

class ChargeLogE2eTest : public QObject
{
    Q_OBJECT

    servicetest::ServiceUnderTest service;
    QTemporaryDir dir;
    QString token;

    void openLog()
    {
        QAbstractButton *entry = menuEntry(QStringLiteral("交易记录"));
        QVERIFY(entry);
        QTest::mouseClick(entry, Qt::LeftButton);
        QVERIFY(entry->isChecked());
        QVERIFY(chargeLogPage().isOpen());
        QTRY_VERIFY(!isLoading());
    }

  private slots:
    void initTestCase()
    {
        QVERIFY2(service.start(), qPrintable(service.error()));
        setScreenshotPrefix("chargelog_");
        configureClient(service, dir);
        QVERIFY(startLoggedInClient(service, dir, QSize(1280, 800)));
        token = session().token;
    }

    void opensOnPageOneOfThree()
    {
        openLog();
        QTRY_COMPARE(list()->rowCount(), 10);
        QCOMPARE(shownPages(bar()), QString("1 2 3"));
        QCOMPARE(checkedPage(bar()), QString("1"));
        QCOMPARE(elementText(pagingElement(bar(), "count")), QString("23"));
        QVERIFY(!barButton("previous")->isEnabled());
        QVERIFY(barButton("next")->isEnabled());
        // Rows as the service sent them: six columns, the amounts in copy cells.
        QTRY_VERIFY(list()->templateObject(0, 2));
        QVERIFY(!list()->cell(0, 0).isEmpty());
        QCOMPARE(elementText(list()->templateObject(0, 2)), list()->cell(0, 1));
        QCOMPARE(elementText(list()->templateObject(0, 6)), list()->cell(0, 5));
        QVERIFY(elementByName("@chargeSlist:listTop")->isVisible());
        QWidget *count = pagingElement(bar(), "count");
        QTRY_VERIFY(count->width() >= count->sizeHint().width()); // "23" shown whole
        screenshot("page1");
    }

    void pagingFetchesThePageAsked()
    {
        openLog();
        const QString firstId = list()->cell(0, 0);
        QTest::mouseClick(pageButton(bar(), "3"), Qt::LeftButton);
        QTRY_COMPARE(checkedPage(bar()), QString("3"));
        QTRY_VERIFY(!isLoading());
        QCOMPARE(list()->rowCount(), 3);
        QVERIFY(!barButton("next")->isEnabled());
        QTest::mouseClick(barButton("previous"), Qt::LeftButton);
        QTRY_COMPARE(checkedPage(bar()), QString("2"));
        QTRY_VERIFY(!isLoading());
        QCOMPARE(list()->rowCount(), 10);
        QVERIFY(list()->cell(0, 0) != firstId);
        auto *box = qobject_cast<QLineEdit *>(pagingElement(bar(), "goBox"));
        box->setText("999");
        QTest::mouseClick(barButton("go"), Qt::LeftButton);
        QTRY_COMPARE(checkedPage(bar()), QString("3"));
        QCOMPARE(box->text(), QString("3"));
        QTRY_VERIFY(!isLoading());
    }

    void choosingASizeReturnsToPageOne()
    {
        openLog();
        QTest::mouseClick(pageButton(bar(), "3"), Qt::LeftButton);
        QTRY_COMPARE(checkedPage(bar()), QString("3"));
        QTRY_VERIFY(!isLoading());
        auto *size = qobject_cast<ComboBoxElement *>(pagingElement(bar(), "size"));
        QVERIFY(size);
        size->setFocus();
        QTest::keyClick(size, Qt::Key_Down); // "20条/页"
        QTRY_COMPARE(list()->rowCount(), 20);
        QTRY_VERIFY(!isLoading());
        QCOMPARE(size->currentText(), QString("20条/页"));
        QCOMPARE(chargeLogPage().paging().figures().limit, 20); // as the reply says
        QCOMPARE(chargeLogPage().paging().figures().current, 1);
        QCOMPARE(shownPages(bar()), QString("1 2"));
        QCOMPARE(checkedPage(bar()), QString("1"));
        screenshot("limit20");
        // Back to ten for the other cases.
        size->setFocus();
        QTest::keyClick(size, Qt::Key_Up);
        QTRY_COMPARE(list()->rowCount(), 10);
        QTRY_VERIFY(!isLoading());
    }

    void leavingThePageWhileItsRequestRunsOnlyHidesTheLoadingLayer()
    {
        openLog();
        QTest::mouseClick(pageButton(bar(), "2"), Qt::LeftButton);
        QVERIFY(isLoading());
        chargeLogPage().unload();
        QVERIFY(!chargeLogPage().isOpen());
        QTRY_VERIFY(!isLoading());
        QCOMPARE(toastText(), QString());
        QVERIFY(!list());
    }

    void anExpiredSessionReturnsToTheLoginPage()
    {
        openLog();
        session().token = "not-a-token";
        QTest::mouseClick(pageButton(bar(), "2"), Qt::LeftButton);
        QTRY_VERIFY(!isLoading());
        QTRY_VERIFY(elementByName("@login:user"));
        QVERIFY(!chargeLogPage().isOpen());
        QVERIFY(!toastText().isEmpty());
        session().token = token;
    }
};

QTEST_MAIN(ChargeLogE2eTest)
#include "chargelog_e2e_test.moc"
