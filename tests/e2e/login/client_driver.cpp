/*
 * Finds the client's widgets by element name and feeds them Qt events, so that a test goes through
 * the same handlers as a user. configureClient comes first, because it sets the environment the
 * client starts with; startClient then opens the window and moves the config path into the test's
 * directory before the login page reads it. Widgets are looked up at each call and may be null
 * once their page is gone; type and click then do nothing. What a test reads back comes from the
 * widgets themselves, except the request count, which is read from the service's database.
 */
#include "client_driver.h"

#include "app/external_links.h"
#include "app/routes.h"
#include "app/settings.h"
#include "app/startup.h"
#include "service_harness.h"
#include "toolkit/element.h"
#include "toolkit/names.h"

#include <QApplication>
#include <QDir>
#include <QInputMethodEvent>
#include <QTemporaryDir>
#include <QTest>
#include <sqlite3.h>

namespace driver {

void configureClient(const servicetest::ServiceUnderTest &service, const QTemporaryDir &dir)
{
    // The service has to be running by now, since its port goes into the address.
    qputenv("ORVANDEL_BASE_URL", QStringLiteral("http://127.0.0.1:%1/").arg(service.port()).toUtf8());
    qputenv("ORVANDEL_SECRET", service.secret());
    // The protection key lives in the user's config folder: a fresh one per test run.
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
    setAddressOpener([](const QUrl &) {}); // never start a browser from a test
}

bool startClient(const QTemporaryDir &dir)
{
    if (!openMainWindow(QApplication::arguments()))
        return false;
    mainWindow()->resize(1024, 768);
    // The remembered login of this test, not the one beside the test program.
    GlobalSettings s = settings();
    // Has to be set before navigate below: the login page fills its boxes from this file when it
    // opens.
    s.configPath = dir.filePath(QStringLiteral("config.ini"));
    overrideSettings(s);
    return navigate(QStringLiteral("main"), QStringLiteral("login"));
}

void stopClient() { closeMainWindow(); }

QWidget *element(const QString &name) { return elementByName(name); }

QLineEdit *edit(const QString &name) { return elementByName<QLineEdit>(name); }

QAbstractButton *button(const QString &name) { return elementByName<QAbstractButton>(name); }

void type(const QString &editName, const QString &text)
{
    QLineEdit *e = edit(editName);
    if (!e)
        return;
    e->setFocus();
    // Clears the box with keys rather than setText, so the edit reports the change as it would for
    // a user. With an empty text this is all that happens, and the box ends up empty.
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    // ASCII as key presses; anything else arrives as an input method commits it (Chinese).
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(e, char(c.unicode()));
        } else {
            QInputMethodEvent commit;
            commit.setCommitString(QString(c));
            QApplication::sendEvent(e, &commit);
        }
    }
}

void click(QWidget *widget)
{
    if (widget)
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

void click(const QString &name) { click(element(name)); }

namespace {

// The toast layer has two boxes, ids 1 and 2, of which the first not hidden is taken. isHidden
// looks at the box's own state and not at its parents', so a window that is not on screen does not
// matter.
QWidget *visibleToastBox()
{
    QWidget *root = elementByName(QStringLiteral("@layerTips:main"));
    if (!isLive(root))
        return nullptr;
    for (int id : {1, 2}) {
        QWidget *box = childById(root, id);
        if (box && !box->isHidden())
            return box;
    }
    return nullptr;
}

} // namespace

QString toastText()
{
    QWidget *box = visibleToastBox();
    // This 2 is the id of the text inside the box, not of the second box.
    return box ? elementText(childById(box, 2)) : QString();
}

// Box 1 is the form with an icon. With no toast shown the result is false.
bool toastHasIcon()
{
    QWidget *root = elementByName(QStringLiteral("@layerTips:main"));
    QWidget *box = visibleToastBox();
    return box && box == childById(root, 1);
}

QStringList menuCaptions()
{
    QStringList captions;
    for (QWidget *entry : childElements(elementByName(QStringLiteral("@back:menuPart"))))
        captions << elementText(entry);
    return captions;
}

QAbstractButton *menuEntry(const QString &caption)
{
    for (QWidget *entry : childElements(elementByName(QStringLiteral("@back:menuPart"))))
        if (elementText(entry) == caption)
            return qobject_cast<QAbstractButton *>(entry);
    return nullptr;
}

QStringList popupCaptions()
{
    QStringList captions;
    // Items that do not apply stay in the popup as hidden elements, so they are left out here and
    // in popupItem.
    for (QWidget *item : childElements(elementByName(QStringLiteral("@layerMore:div"))))
        if (!item->isHidden())
            captions << elementText(item);
    return captions;
}

QAbstractButton *popupItem(const QString &caption)
{
    for (QWidget *item : childElements(elementByName(QStringLiteral("@layerMore:div"))))
        if (!item->isHidden() && elementText(item) == caption)
            return qobject_cast<QAbstractButton *>(item);
    return nullptr;
}

// Counts the nonces the service has stored, one for each signed request it accepted. Tests compare
// the count before and after a step; -1 means that the database could not be read.
int signedRequests(const servicetest::ServiceUnderTest &service)
{
    sqlite3 *db = nullptr;
    int count = -1;
    // Opened read-only, so a test can neither change the service's data nor create an empty file
    // under a wrong path.
    if (sqlite3_open_v2(service.databasePath().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        // The service may be writing at this moment; SQLite then retries for up to two seconds
        // instead of failing at once.
        sqlite3_busy_timeout(db, 2000);
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT count(*) FROM seen_nonces", -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            count = sqlite3_column_int(statement, 0);
        sqlite3_finalize(statement);
    }
    // SQLite can hand out a handle even when opening fails, so it is closed on both paths.
    sqlite3_close(db);
    return count;
}

void screenshot(const QString &name)
{
    // Without the variable no pictures are taken, and the tests run the same.
    const QString dir = qEnvironmentVariable("ORVANDEL_SCREENSHOTS");
    if (dir.isEmpty() || !mainWindow())
        return;
    QDir().mkpath(dir);
    mainWindow()->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

} // namespace driver
