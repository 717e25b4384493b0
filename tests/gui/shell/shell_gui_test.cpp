// The application shell on real widgets: main window, navigation, layout loading messages,
// toasts, the loading layer, the confirm layer and the window's remembered placement.
#include "app/startup.h"
#include "app/window_placement.h"
#include "shell/file_folder.h"
#include "shell/layers.h"
#include "shell/routes.h"
#include "shell/settings.h"
#include "shell/side_menu.h"
#include "shell/views.h"
#include "support/screenshot.h"
#include "support/toast.h"
#include "support/widget_driver.h"
#include "toolkit/element_layout.h"
#include "toolkit/widgets.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScrollBar>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace driver;

namespace {

// The lookup runs again at each call, so the result follows the main window when a test closes it
// and another one opens it. No test has to hold a pointer that could outlive the window.
QWidget *body()
{
    return elementByName("@main:body");
}

// Asks a question, lets answer act on the open layer and tells whether the yes branch ran.
bool yesRan(const QString &question, const std::function<void()> &answer, QWidget *owner = nullptr,
            bool hideCancel = false)
{
    // The yes branch writes to this local through a reference, so answer has to settle the
    // question before it returns. A layer still open after that would hold a reference to a
    // variable that is gone.
    bool yes = false;
    // A question that could not be asked gives false, the same as a no, and answer is not run
    // because there is no layer for it to act on.
    if (!ask(
            question, owner, [&yes] { yes = true; }, hideCancel))
        return false;
    answer();
    return yes;
}

// Counts the paints of one widget.
class PaintCount : public QObject
{
  public:
    // The counter has no parent and can live on the stack. Qt drops an event filter when the
    // filter object dies, so the counter may go before the widget it watches. The widget must not
    // be null.
    explicit PaintCount(QWidget *watched) { watched->installEventFilter(this); }
    int paints = 0;

  protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The comparison is 1 for a paint and 0 for other events, so adding it counts paints
        // without a branch.
        paints += event->type() == QEvent::Paint;
        // False passes the event on, so the watched widget still draws itself. True would swallow
        // the paint and change what the test observes.
        return false;
    }
};

} // namespace

class ShellGuiTest : public QObject
{
    Q_OBJECT

    QStringList log;
    // loadView fills these handles and closePage takes them. A handle can be asked with isLive
    // after its page has gone, which a plain pointer could not.
    Element pageA, pageB;
    // Lives as long as the test object and removes its files when it goes, so the page layout
    // written in initTestCase is still there for the later tests that load it.
    QTemporaryDir scratch;
    QString pageFile; // a page layout, relative to the views folder

    // A page that logs its routines; "load" opens its layout as the program's pages do.
    class LoggedPage : public PageFlow
    {
      public:
        // Without a handle the page logs its calls and opens nothing, which is enough for the
        // child pages, where only the order counts.
        LoggedPage(ShellGuiTest *test, QString name, Element *page = nullptr)
            : test_(test), name_(std::move(name)), page_(page)
        {
        }
        void load() override
        {
            // Logged before anything else, so a reload reads "load a", "unload a": the page is
            // asked to load first and then closes its old layout itself.
            test_->log << "load " + name_;
            if (!page_)
                return;
            // The handle is about to be filled with the new layout, so the old one has to be
            // closed while the handle still leads to it.
            if (isLive(*page_))
                unload();
            loadView(body(), *page_, test_->pageFile);
        }
        void unload() override
        {
            // Logged even when nothing is open. An "unload b" in the log therefore shows that the
            // call was made, not that a page was closed.
            test_->log << "unload " + name_;
            if (page_)
                closePage(*page_);
        }

      private:
        ShellGuiTest *test_;
        QString name_;
        Element *page_;
    };

  private slots:
    void initTestCase()
    {
        setScreenshotPrefix("shell_");
        // Without the first page (the login page asks the network for a captcha); its layout
        // alone serves as the page under the layers.
        QVERIFY(openMainWindow(QApplication::arguments(), false));
        // This handle ends with the function but the layout stays in the body, where later tests
        // find its "@login:user" field.
        Element loginLayout;
        QVERIFY(loadView(body(), loginLayout, "login.xml"));
        QFile page(scratch.filePath("page.xml"));
        QVERIFY(page.open(QIODevice::WriteOnly));
        // An empty panel that fills its parent. Two pages can be open from this one file at the
        // same time, so tests tell them apart by their handles and not by element names.
        page.write("<layoutPanel nameTable=\"testPage\" name=\"root\" layout.width=\"fill\" "
                   "layout.height=\"fill\"/>");
        // Closing flushes the text to disk, which has to happen before the first loadView reads
        // the file.
        page.close();
        // loadView takes names relative to the views folder, so the path climbs out of it: with
        // views in /app/views and the file in /tmp/t, it becomes "../../tmp/t/page.xml".
        pageFile = QDir(settings().viewsDir).relativeFilePath(page.fileName());
        // Later tests check visibility, focus and drawn pixels, none of which can be relied on
        // before the window is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(mainWindow()));
    }

    void mainWindowShowsTitleTwiceAndHasItsHosts()
    {
        QWidget *w = mainWindow();
        QCOMPARE(w->windowTitle(), QString("代理商后台管理系统"));
        QVERIFY(!w->windowIcon().isNull()); // the logo, in the task bar and the title bar
        QCOMPARE(elementText(elementByName("@main:title")), QString("代理商后台管理系统"));
        QCOMPARE(w->minimumSize(), QSize(1024, 768));
        QVERIFY(elementByName<QAbstractButton>("@main:mainSet"));
        QVERIFY(body() && body()->isVisible());
        QCOMPARE(settings().viewsDir,
                 QDir(QCoreApplication::applicationDirPath()).filePath("views") + "/");
        w->resize(1024, 768);
        QTRY_COMPARE(body()->width(), 1024);
        screenshot("main");
    }

    void assistiveToolsSeeTheProgramsWindowByItsCaption()
    {
        QAccessibleInterface *window = QAccessible::queryAccessibleInterface(mainWindow());
        QVERIFY(window);
        QCOMPARE(window->role(), QAccessible::Window);
        QCOMPARE(window->text(QAccessible::Name), QString("代理商后台管理系统"));
        // The panels inside it are plain areas.
        QAccessibleInterface *host = QAccessible::queryAccessibleInterface(body());
        QVERIFY(host);
        QCOMPARE(host->role(), QAccessible::Client);
    }

    void routeTableHasTheProgramsPagesInMenuOrder()
    {
        const QList<Route> &routes = routeTable();
        QCOMPARE(routes.size(), 27);
        QCOMPARE(routes[0].path, QString("login"));
        QCOMPARE(routes[3].caption, QString("个人中心"));
        // A group caption is an entry with neither path nor page. It can be found by navigate but
        // there is nothing to open.
        QVERIFY(routes[3].path.isEmpty() && !routes[3].page);
        QCOMPARE(routes[9].path, QString("soft/"));
        QCOMPARE(routes[26].caption, QString("转账记录"));
        // The group caption "个人中心" comes first under "back" with an empty path.
        QString error;
        QVERIFY(!navigate("back", "", true, &error));
        QCOMPARE(error, QString("未匹配到欲载入的视图"));
    }

    void navigateOpensThenClosesSiblingsAndTheirChildren()
    {
        // A copy, not a reference: setRoutes below replaces the table, and this copy is what goes
        // back in at the end.
        const QList<Route> saved = routeTable();
        log.clear();
        LoggedPage a(this, "a", &pageA), b(this, "b", &pageB), one(this, "b/one"),
            x(this, "b/one/x"), two(this, "b/two");
        // The table holds the addresses of page objects on this function's stack, so the saved
        // table has to be back before they go. The tree has a and b under main. Under b come a
        // group without a page, b/one with its child b/one/x, and b/two. Closing b must step over
        // the group.
        setRoutes({
            {.parent = "main", .path = "a", .page = &a},
            {.parent = "main", .path = "b", .page = &b},
            {.parent = "b", .caption = "组"},
            {.parent = "b", .path = "b/one", .caption = "子", .page = &one},
            {.parent = "b/one", .path = "b/one/x", .caption = "孙", .page = &x},
            {.parent = "b", .path = "b/two", .caption = "子", .page = &two},
        });

        QString error;
        QVERIFY(navigate("main", "b", true, &error));
        QVERIFY(isLive(pageB));
        log.clear();
        QVERIFY(navigate("main", "a", true, &error));
        // The new page first; then each sibling, then the sibling's descendants (deepest first).
        QCOMPARE(log, QStringList({"load a", "unload b", "unload b/one/x", "unload b/one",
                                   "unload b/two"}));
        QVERIFY(isLive(pageA));
        QVERIFY(!isLive(pageB));

        // The shown page again: it reloads itself; its sibling's unload finds nothing to close.
        log.clear();
        // The copy still refers to the old layout after pageA has been refilled. That tells a real
        // reload from a page that was simply left in place.
        Element before = pageA;
        QVERIFY(navigate("main", "a", true, &error));
        // Only the first three entries are compared. What b's descendants log after "unload b" was
        // already checked above.
        QCOMPARE(log.mid(0, 3), QStringList({"load a", "unload a", "unload b"}));
        QVERIFY(!isLive(before));
        QVERIFY(isLive(pageA));

        // Not found, and found without a page: nothing opened or closed.
        for (const auto &[parent, path] :
             {std::pair<QString, QString>("main", "nope"), {"b", ""}, {"b/one", "nope"}}) {
            // Both are emptied for each case, so a message or entry left from the case before
            // cannot satisfy the checks.
            log.clear();
            error.clear();
            QVERIFY(!navigate(parent, path, true, &error));
            QCOMPARE(error, QString("未匹配到欲载入的视图"));
            QVERIFY(log.isEmpty());
        }
        // An empty path has no children (no entry has an empty parent).
        log.clear();
        unloadChildren("");
        QVERIFY(log.isEmpty());
        // The named page itself is left alone: the log has no "unload b". A child's own children
        // go before it, so b/one/x comes ahead of b/one.
        unloadChildren("b");
        QCOMPARE(log, QStringList({"unload b/one/x", "unload b/one", "unload b/two"}));

        // Without the unload flag only the target is loaded.
        log.clear();
        // Page b was closed by the earlier move to a, so loading it adds no unload entry of its
        // own.
        QVERIFY(navigate("main", "b", false, &error));
        QCOMPARE(log, QStringList({"load b"}));
        QVERIFY(isLive(pageA) && isLive(pageB));

        // Closed through the handles, without the page objects, while the handles still refer to
        // open pages.
        closePage(pageA);
        closePage(pageB);
        setRoutes(saved);
    }

    void loadViewFailuresSayWhy()
    {
        Element page;
        // The layout named here does exist, as the last load of this test shows, so the missing
        // parent is the only reason to fail.
        QVERIFY(!loadView(nullptr, page, "layerSure.xml"));
        QCOMPARE(toastText(), QString("未匹配到父对象"));
        QCOMPARE(shownToastBox(), childById(toastRoot(), 1)); // icon form

        QVERIFY(!loadView(body(), page, "noSuchView.xml"));
        QCOMPARE(toastText(), QString("未找到到欲载入的视图."));

        QTemporaryDir dir;
        QFile broken(dir.filePath("broken.xml"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        // shapeText is not closed, so the file is found but is not valid XML. That gives a
        // different message from a file that is missing.
        broken.write("<layoutPanel><shapeText></layoutPanel>");
        broken.close();
        // A failed load must leave the handle null, so that a caller cannot take an old element
        // for the new page. The body it pointed to must survive, since the next load goes into it.
        page = body(); // whatever was there before
        QVERIFY(
            !loadView(body(), page, QDir(settings().viewsDir).relativeFilePath(broken.fileName())));
        QCOMPARE(toastText(), QString("视图载入失败."));
        QVERIFY(page.isNull());

        QVERIFY(loadView(body(), page, "layerSure.xml"));
        QVERIFY(isLive(page));
        // Left open, this layout would answer to the "@layerSure" names that the confirm tests
        // look up.
        destroyElement(page);
    }

    void iconKindsShowTheirPictures()
    {
        // The position in this list is the kind passed to showTips, so the order matters.
        const QStringList files{"okIcon.png", "errorIcon.png", "warnIcon.png", "tipsIcon.png"};
        for (int kind = 0; kind < 4; ++kind) {
            showTips("图标", kind, true);
            auto *picture = qobject_cast<PictureElement *>(childById(shownToastBox(), 1));
            QVERIFY(picture);
            // QPixmap has no comparison of its own, so both sides are turned into images and
            // compared by their pixels.
            QCOMPARE(picture->image().toImage(),
                     QPixmap(settings().viewsDir + "image/common/" + files[kind]).toImage());
        }
        // A kind beyond the four pictures still shows its text; only the picture stays empty.
        showTips("没有图标", 5, true);
        QVERIFY(qobject_cast<PictureElement *>(childById(shownToastBox(), 1))->image().isNull());
        QCOMPARE(toastText(), QString("没有图标"));

        // The form is chosen by the third argument. Without it the plain box, child 2, is shown
        // and the icon box, child 1, is hidden.
        showTips("只有文字");
        QCOMPARE(shownToastBox(), childById(toastRoot(), 2));
        QVERIFY(!childById(toastRoot(), 1)->isVisible());
        QCOMPARE(toastText(), QString("只有文字"));
    }

    void toastLetsClicksThroughAndDropsInFromTheTop()
    {
        showTips("已复制到剪辑版", TipTips, true);
        // From here to homeLeft the test does not return to the event loop, so no later frame can
        // move the box before its starting place is read.
        QWidget *box = shownToastBox();
        QVERIFY(toastRoot()->testAttribute(Qt::WA_TransparentForMouseEvents));
        // Its place is below the layer's top padding; frame 1 (t = 0) puts it at the top edge,
        // the last frames settle it home with an elastic overshoot.
        const int homeTop = elementLayoutOf(toastRoot())->padding().top();
        // With no padding the starting place and home would be the same, and the two checks on y
        // would prove nothing.
        QVERIFY(homeTop > 0);
        QCOMPARE(box->y(), 0);
        const int homeLeft = box->x();
        // Met the first time the box is within one pixel of home, which may be while it is still
        // swinging. The pixel allows for rounding.
        QTRY_VERIFY(qAbs(box->y() - homeTop) <= 1);
        QCOMPARE(box->x(), homeLeft);
        screenshot("toast_icon");
        // The fuzzy comparison of floats is relative, so against 0 it accepts nothing but 0. The
        // start has to be exact, while the other points may be off by less than 0.001.
        QCOMPARE(elasticEaseOut(0.0f), 0.0f);
        QVERIFY(qAbs(elasticEaseOut(1.0f) - 1.0f) < 0.001f);
        QVERIFY(qAbs(elasticEaseInOut(0.5f) - 0.5f) < 0.001f);
        QVERIFY(qAbs(elasticEaseInOut(1.0f) - 1.0f) < 0.001f);
    }

    void secondToastReplacesTheFirstAtOnce()
    {
        showTips("第一条");
        Element first = toastRoot();
        // The box has its own handle because the two go at different times: the root stops being
        // live at once, while the widgets are deleted later from the event loop. That is why the
        // box is polled further down.
        Element firstBox = shownToastBox();
        showTips("第二条消息");
        Element second = toastRoot();
        QVERIFY(!isLive(first));
        QVERIFY(isLive(second));
        QCOMPARE(toastText(), QString("第二条消息"));
        // The plain form starts about 2 % right of its place and wobbles home.
        QWidget *box = shownToastBox();
        // isLive is asked first, so the plain pointer is not read once the toast has gone.
        QTRY_VERIFY(isLive(second) && box->geometry().x() != 0);
        screenshot("toast_plain");
        QTRY_VERIFY(firstBox.isNull());
        // The second runs its whole course: frames, about two seconds' hold, then it closes itself.
        QVERIFY(isLive(second));
        // QtTest's usual five seconds are raised to six, to leave room for the frames on top of
        // the hold.
        QTRY_VERIFY_WITH_TIMEOUT(!isLive(second), 6000);
        QCOMPARE(toastRoot(), nullptr);
    }

    void loadingLayerGuardsAndCovers()
    {
        QVERIFY(!isLoading());
        auto *user = elementByName<QLineEdit>("@login:user");
        QVERIFY(user);
        // The field has the focus before the layer opens, so a layer that failed to take it would
        // let the typed keys in. It is also where the focus must return afterwards.
        user->setFocus();
        // True tells the caller to go ahead with its request. False, as in the second call below,
        // tells it that a layer is already up.
        QCOMPARE(beginLoading(), true);
        // The keys go to whatever has the focus now. Sent to the field itself they would arrive
        // there directly and say nothing about the layer.
        QTest::keyClicks(QApplication::focusWidget(), "typed meanwhile");
        QCOMPARE(user->text(), QString()); // keys do not reach the page under the layer
        QCOMPARE(beginLoading(), false);
        // The refused second call must not have stacked another layer. Children that are no longer
        // live are skipped, since a closed layer may still be among them.
        int layers = 0;
        for (QWidget *child : childElements(body()))
            layers += isLive(child) && elementName(child) == "@layerLoad:main";
        QCOMPARE(layers, 1);
        QWidget *root = elementByName("@layerLoad:main");
        QCOMPARE(root->geometry(), QRect(QPoint(0, 0), body()->size()));
        // It catches clicks: what lies under it gets none.
        QVERIFY(root->isAncestorOf(body()->childAt(5, 5)) || body()->childAt(5, 5) == root);
        auto *gif = qobject_cast<GifElement *>(childById(childById(root, 1), 1));
        // With a single frame the wait for a later frame below could not succeed.
        QVERIFY(gif && gif->movie() && gif->movie()->frameCount() > 1);
        QTRY_VERIFY(gif->movie()->currentFrameNumber() > 0);
        screenshot("loading");
        showTips("网络请求中"); // toasts stay above it
        QVERIFY(isTopmost(toastRoot()));
        // Clicks on the toast pass through it, here to the loading layer.
        QVERIFY(root->isAncestorOf(body()->childAt(shownToastBox()->geometry().center())));
        hideLoading();
        QVERIFY(!isLoading());
        QCOMPARE(QApplication::focusWidget(), user);
        // Hiding has to release the guard as well, or no further request could start.
        QCOMPARE(beginLoading(), true);
        hideLoading();
        hideLoading(); // nothing to hide
    }

    void loadingLayerShownAgainIsWholeAndAboveNewerLayers()
    {
        QVERIFY(beginLoading());
        // The layer may be deleted or kept for the next request. The guarded pointer turns null if
        // it is deleted, so the checks below hold in both cases.
        QPointer<QWidget> first = elementByName("@layerLoad:main");
        hideLoading();
        // Between requests nothing covers the page and no layer answers to the name.
        QCOMPARE(elementByName("@layerLoad:main"), nullptr);
        QVERIFY(!first || !first->isVisible());
        QVERIFY(!first || !first->isAncestorOf(body()->childAt(5, 5)));
        showTips("先于加载层"); // a topmost layer shown since
        QVERIFY(beginLoading());
        QWidget *root = elementByName("@layerLoad:main");
        QVERIFY(root && root->isVisible());
        QCOMPARE(root->geometry(), QRect(QPoint(0, 0), body()->size()));
        // Newest on top, as a layer made now would be.
        const QObjectList stack = body()->children();
        QVERIFY(stack.indexOf(root) > stack.indexOf(toastRoot()));
        auto *gif = qobject_cast<GifElement *>(childById(childById(root, 1), 1));
        QVERIFY(gif && gif->movie());
        // A change from this frame shows that the animation is running again and does not stand
        // still on a layer shown for the second time.
        const int frame = gif->movie()->currentFrameNumber();
        QTRY_VERIFY(gif->movie()->currentFrameNumber() != frame);
        QCOMPARE(beginLoading(), false);
        hideLoading();
        QVERIFY(!isLoading());
        // The toast has to be gone before the next test, which compares pictures of the window.
        destroyElement(toastRoot());
    }

    void loadingLayerOfAQuickReplyIsNeverDrawn()
    {
        if (QWidget *focused = QApplication::focusWidget())
            focused->clearFocus(); // no blinking cursor between two pictures
        // Waits until what has been drawn agrees with the state of the widgets, so that the
        // picture taken next is a settled one.
        QTRY_COMPARE(shownPixels(), currentPixels());
        const QImage before = shownPixels();
        QVERIFY(beginLoading());
        QWidget *root = elementByName("@layerLoad:main");
        QVERIFY(root && root->isVisible());
        PaintCount layer(root);
        // The page changes under the layer while the request runs; the window asks for a paint.
        auto *user = elementByName<QLineEdit>("@login:user");
        // This makes the field ask for a repaint while the layer is up, the moment at which the
        // layer could be drawn by accident.
        user->setText("改于请求之中");
        // Two rounds, so that events posted while the first one runs are handled too. Neither the
        // new text nor the layer may be visible after them.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(shownPixels(), before);
        hideLoading();
        // One paint shows the change, the layer never drawn and nothing of it left behind.
        QTRY_VERIFY(shownPixels() != before);
        QCOMPARE(shownPixels(), currentPixels());
        QCOMPARE(layer.paints, 0);
        // Empties the field again and waits for the result to be drawn, because the next test
        // takes its first picture without waiting.
        user->clear();
        QTRY_COMPARE(shownPixels(), currentPixels());
    }

    void loadingLayerOfALateReplyIsDrawnAndGoesWhole()
    {
        const QImage before = shownPixels();
        QVERIFY(beginLoading());
        PaintCount layer(elementByName("@layerLoad:main"));
        // Drawn once the reply is late.
        QTRY_VERIFY(layer.paints > 0);
        // A paint event alone does not prove that anything changed on screen, so the picture is
        // checked as well.
        QTRY_VERIFY(shownPixels() != before);
        hideLoading();
        // The whole picture has to match the first one again, so any trace of the layer would fail
        // here. It is polled because the repaint comes through the event loop.
        QTRY_COMPARE(shownPixels(), before);
    }

    void confirmAnswersByButton_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("answer");
        QTest::newRow("oper") << "@layerSure:oper" << true;
        QTest::newRow("cancel") << "@layerSure:cancel" << false;
        QTest::newRow("out") << "@layerSure:out" << false;
    }

    void confirmAnswersByButton()
    {
        QFETCH(QString, button);
        QFETCH(bool, answer);
        QCOMPARE(yesRan("确定删除?删除后将不可恢复!!", [button] { click(button); }), answer);
        // Whichever button answered, no layer may be left, or the next row could not ask its
        // question.
        QVERIFY(!confirmLayer());
    }

    void confirmAnswersByKeyboard()
    {
        // Gives back a function that looks up the button when it runs, since the layer does not
        // exist yet when the arguments are built. The key is captured by value because the
        // parameter is gone by then.
        auto key = [](Qt::Key k) {
            return [k] { QTest::keyClick(elementByName("@layerSure:oper"), k); };
        };
        QCOMPARE(yesRan("确定?", key(Qt::Key_Escape)), false);
        QVERIFY(!confirmLayer());
        QCOMPARE(yesRan("确定?", key(Qt::Key_Return)), true);
        QVERIFY(!confirmLayer());
    }

    void confirmNarrowsShortQuestions_data()
    {
        // The limit counts bytes, with two for a Chinese character: 9 * 2 + 1 = 19 is narrow and
        // 10 * 2 = 20 is not. Counted in characters, both Chinese rows would fall below 20.
        QTest::addColumn<QString>("question");
        QTest::addColumn<bool>("narrow");
        QTest::newRow("19 bytes") << QString("确定删除这条记录吗?") << true; // 9 Chinese + 1 ASCII
        QTest::newRow("20 bytes") << QString("确定删除这一条记录吗") << false; // 10 Chinese
        QTest::newRow("19 ascii") << QString(19, 'x') << true;
        QTest::newRow("20 ascii") << QString(20, 'x') << false;
    }

    void confirmNarrowsShortQuestions()
    {
        QFETCH(QString, question);
        QFETCH(bool, narrow);
        QString width;
        QVERIFY(yesRan(question, [&] {
            QWidget *msg = elementByName("@layerSure:msg");
            // Read while the layer is open, since the message goes with it. This is the width
            // written in the layout, a text such as "200", and not the width in pixels.
            width = layoutWidth(msg);
            QCOMPARE(elementText(msg), question);
            if (!narrow)
                screenshot("confirm");
            click("@layerSure:oper");
        }));
        // Compares two truth values, so a long question that was narrowed fails just like a short
        // one that was not.
        QCOMPARE(width == "200", narrow);
    }

    void confirmWrapsLongQuestionsInFull()
    {
        const QString question = QString("删除后不可恢复,请再次确认!!!").repeated(5);
        int height = 0, needed = 0, lineHeight = 0;
        // The sizes are taken inside the answer, while the message still exists, and compared
        // after the layer has closed.
        QCOMPARE(yesRan(question,
                        [&] {
                            QWidget *msg = elementByName("@layerSure:msg");
                            height = msg->height();
                            // The height the wrapped text needs at the width it was really given.
                            // If both heights agree, no line is cut off.
                            needed = msg->heightForWidth(msg->width());
                            lineHeight = msg->fontMetrics().height();
                            screenshot("confirm_long");
                            click("@layerSure:cancel");
                        }),
                 false);
        QCOMPARE(height, needed);
        // Makes sure the question did wrap; a text on one line would pass the comparison above
        // without testing anything.
        QVERIFY(height >= 3 * lineHeight);
    }

    void confirmWithoutCancelAndOneAtATime()
    {
        // Each flag starts with the value that fails its check, so the test cannot pass if the
        // answer was not run.
        bool cancelShown = true, nested = true, firstStillOpen = false;
        QCOMPARE(yesRan(
                     "确定解绑当前设备吗?",
                     [&] {
                         cancelShown = elementByName("@layerSure:cancel")->isVisible();
                         screenshot("confirm_no_cancel");
                         QWidget *first = confirmLayer();
                         nested = ask("再问一次?", nullptr, [] {});
                         firstStillOpen = first && confirmLayer() == first;
                         click("@layerSure:out");
                     },
                     nullptr, true),
                 false);
        QVERIFY(!cancelShown);
        QVERIFY(!nested);
        QVERIFY(firstStillOpen);
    }

    void twoQuestionsAskTheSecondOnlyAfterYes()
    {
        // A count and not a flag, so a branch that ran at the first yes or ran twice would show.
        int yes = 0;
        QVERIFY(askTwice("确定删除?删除后将不可恢复!!", "删除后不可恢复,请再次确认!!!", nullptr,
                         [&yes] { ++yes; }));
        click("@layerSure:cancel"); // no at the first: no second question
        QVERIFY(!confirmLayer());
        QVERIFY(askTwice("一?", "二?", nullptr, [&yes] { ++yes; }));
        click("@layerSure:oper");
        QCOMPARE(elementText(elementByName("@layerSure:msg")), QString("二?"));
        QCOMPARE(yes, 0);
        click("@layerSure:oper");
        QCOMPARE(yes, 1);
        QVERIFY(!confirmLayer());
    }

    void anAnswerAfterItsOwnerClosedRunsNothing()
    {
        // The owner is a page of its own, so it can close while the body and the question stay.
        // Without the tie to its owner, the yes branch would act on a page that is gone.
        Element owner;
        QVERIFY(loadView(body(), owner, pageFile));
        QVERIFY(!yesRan(
            "确定?",
            [&owner] {
                destroyElement(owner); // the page closes while the question is up
                click("@layerSure:oper");
            },
            owner));
        // The layer going away answers nothing either.
        QVERIFY(!yesRan("确定?", [] { destroyElement(confirmLayer()); }));
    }

    void confirmWithoutItsLayoutAsksNothing()
    {
        const GlobalSettings saved = settings();
        QTemporaryDir dir;
        GlobalSettings changed = saved;
        // An empty folder, so no layout can be found. The "/" is needed because names are appended
        // directly.
        changed.viewsDir = dir.path() + "/";
        overrideSettings(changed);
        QCOMPARE(ask("确定?", nullptr, [] {}), false);
        QCOMPARE(beginLoading(), true); // no layer: requests are not blocked
        QVERIFY(!isLoading());
        showTips("不显示"); // silently absent
        // The real folder has to be back before the temporary one is removed and later tests load
        // layouts.
        overrideSettings(saved);
    }

    void deploymentSettingsFromFileEnvironmentAndArguments()
    {
        const GlobalSettings saved = settings();
        // The signing secret is kept apart from the settings, so it has to be saved and put back
        // by itself.
        const QByteArray savedSecret = signingSecret();
        QTemporaryDir config;
        // A variable that is not set reads as a null array and an empty one does not. The end of
        // the test uses this to choose between removing the variable and restoring it.
        const QByteArray oldXdg = qgetenv("XDG_CONFIG_HOME");
        // Points the configuration lookup at the temporary folder, so the file of the user running
        // the test does not take part.
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        QDir(config.path()).mkpath("orvandel");
        QFile ini(config.filePath("orvandel/orvandel.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[service]\nbaseUrl=http://127.0.0.1:8080/api\nsecret=from-file\n");
        ini.close();
        // The environment wins over the file, so values set outside the test would hide what the
        // file says.
        qunsetenv("ORVANDEL_BASE_URL");
        qunsetenv("ORVANDEL_SECRET");

        fillSettings({"orvandel"});
        QCOMPARE(settings().baseUrl,
                 QString("http://127.0.0.1:8080/api/")); // the trailing "/" added
        QCOMPARE(signingSecret(), QByteArray("from-file"));
        QCOMPARE(settings().title, QString("代理商后台管理系统"));
        QCOMPARE(settings().clientVersion, QString("2022.6.18"));
        QCOMPARE(settings().startAtLogin, 1);
        QCOMPARE(QFileInfo(settings().configPath).fileName(), QString("config.ini"));

        // The file is still in place with other values, so these results show that the environment
        // takes precedence.
        qputenv("ORVANDEL_BASE_URL", "http://env.example/");
        qputenv("ORVANDEL_SECRET", "from-env");
        fillSettings({"orvandel"});
        QCOMPARE(settings().baseUrl, QString("http://env.example/"));
        QCOMPARE(signingSecret(), QByteArray("from-env"));

        // The variables are still set, so an argument wins over both. It may be given as two words
        // or joined by "=", and a missing final "/" is added here too.
        fillSettings({"orvandel", "--base-url", "https://arg.example/x/"});
        QCOMPARE(settings().baseUrl, QString("https://arg.example/x/"));
        fillSettings({"orvandel", "--base-url=https://arg2.example"});
        QCOMPARE(settings().baseUrl, QString("https://arg2.example/"));

        qunsetenv("ORVANDEL_BASE_URL");
        qunsetenv("ORVANDEL_SECRET");
        if (oldXdg.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", oldXdg);
        overrideSettings(saved);
        setSigningSecret(savedSecret);
    }

    void slimScrollBarsOnlyWithAVerticalBar()
    {
        Element view;
        QTemporaryDir dir;
        QFile file(dir.filePath("scroll.xml"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The two views differ only in scrollV: a has its vertical bar, b has it switched off.
        file.write("<layoutPanel nameTable=\"scrollTest\"><scrollViewUI name=\"a\"/><scrollViewUI "
                   "name=\"b\" scrollV=\"false\"/></layoutPanel>");
        file.close();
        QVERIFY(
            loadView(body(), view, QDir(settings().viewsDir).relativeFilePath(file.fileName())));
        auto *a = elementByName<QAbstractScrollArea>("@scrollTest:a");
        auto *b = elementByName<QAbstractScrollArea>("@scrollTest:b");
        styleScrollBars(a);
        styleScrollBars(b);
        // Null has to be accepted; the call must simply return.
        styleScrollBars(nullptr);
        QCOMPARE(a->verticalScrollBar()->property("styleClass").toString(), QString("slim"));
        QCOMPARE(a->horizontalScrollBar()->property("styleClass").toString(), QString("slim"));
        // Without a vertical bar the view is left as it was, its horizontal bar included, so the
        // property was never set.
        QVERIFY(b->horizontalScrollBar()->property("styleClass").isNull());
        QCOMPARE(a->verticalScrollBar()->sizeHint().width(), 8); // the theme's slim width
        destroyElement(view);
    }

    void anOpenQuestionGoesWithTheMainWindow()
    {
        bool yes = false;
        QVERIFY(ask("确定退出?", nullptr, [&yes] { yes = true; }));
        mainWindow()->close();
        // Polled until no main window is left. The following tests rely on this when they open
        // windows of their own.
        QTRY_COMPARE(mainWindow(), nullptr);
        QVERIFY(!yes);
    }

    void missingMainLayoutShowsTheMessageAndEnds()
    {
        QTemporaryDir empty;
        qputenv("ORVANDEL_VIEWS", empty.path().toUtf8());
        QString shown;
        // The message box runs its own event loop inside openMainWindow, so that call cannot
        // return until someone closes the box. The timer is queued first and fires in that loop,
        // where it copies the text and accepts.
        QTimer::singleShot(0, qApp, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            shown = box->text();
            box->accept();
        });
        QVERIFY(!openMainWindow(QApplication::arguments()));
        // Removed so that the next test finds the real layouts again.
        qunsetenv("ORVANDEL_VIEWS");
        QCOMPARE(shown, QString("资源文件丢失,请重新下载."));
        QCOMPARE(mainWindow(), nullptr);
    }

    void theWindowsPlacementSurvivesARestart()
    {
        const QString ini = scratch.filePath("placement.ini");
        QVERIFY(openMainWindow(QApplication::arguments(), false));
        // One call does both jobs: it applies a placement found in the file, and it has the
        // window's placement saved there by the time the window has closed.
        rememberWindowPlacement(mainWindow(), ini); // nothing saved yet: nothing changes
        const QRect chosen(60, 40, 1100, 800);
        mainWindow()->setGeometry(chosen);
        QTRY_COMPARE(mainWindow()->geometry(), chosen);
        closeMainWindow();
        // Opened after the window has closed, so it reads what was written then.
        const QSettings saved(ini, QSettings::IniFormat);
        QCOMPARE(saved.value("window/width").toInt(), 1100);
        QCOMPARE(saved.value("window/maximized").toInt(), 0);

        QVERIFY(openMainWindow(QApplication::arguments(), false));
        rememberWindowPlacement(mainWindow(), ini);
        QTRY_COMPARE(mainWindow()->geometry(), chosen);
        screenshot("window_restored");
        mainWindow()->showMaximized();
        QTRY_VERIFY(mainWindow()->isMaximized());
        closeMainWindow();

        // Maximised it comes back maximised, its normal size kept for when it is restored.
        QVERIFY(openMainWindow(QApplication::arguments(), false));
        rememberWindowPlacement(mainWindow(), ini);
        QTRY_VERIFY(mainWindow()->isMaximized());
        // The maximised window does not sit at x = 60. The value shows that the normal place was
        // kept and not overwritten by the maximised one.
        QCOMPARE(QSettings(ini, QSettings::IniFormat).value("window/x").toInt(), 60);
        closeMainWindow();
    }

    void aPlaceOffEveryScreenIsCentredOnThePrimary_data()
    {
        QTest::addColumn<QRect>("saved");
        QTest::addColumn<QRect>("placed");
        const QSize minimum(1024, 768);
        QTest::newRow("on the primary") << QRect(100, 50, 1200, 800) << QRect(100, 50, 1200, 800);
        QTest::newRow("on the second screen")
            << QRect(2000, 100, 1200, 800) << QRect(2000, 100, 1200, 800);
        QTest::newRow("on a screen now gone")
            << QRect(5000, 100, 1200, 800) << QRect(360, 140, 1200, 800);
        QTest::newRow("title above every screen")
            << QRect(100, -300, 1200, 800) << QRect(360, 140, 1200, 800);
        QTest::newRow("larger than the screen")
            << QRect(5000, 0, 3000, 2000) << QRect(0, 0, 1920, 1080);
        // Saved at a scale of 2 on the large screen, opened on the small one.
        QTest::newRow("larger than the screen it opens on")
            << QRect(0, 0, 3840, 2160) << QRect(0, 0, 1920, 1080);
        QTest::newRow("reaching past the screen's edge")
            << QRect(1000, 500, 1200, 800) << QRect(720, 280, 1200, 800);
        QTest::newRow("partly left of the screen")
            << QRect(-300, 100, 1200, 800) << QRect(0, 100, 1200, 800);
        QTest::newRow("below the minimum size")
            << QRect(100, 50, 300, 200) << QRect(100, 50, 1024, 768);
    }

    void fileDialogsOpenWhereTheUserLastChoseAFile()
    {
        const GlobalSettings saved = settings();
        GlobalSettings changed = saved;
        changed.configPath = scratch.filePath("files.ini");
        overrideSettings(changed);
        const auto restore = qScopeGuard([&saved] { overrideSettings(saved); });
        const QString documents =
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        QCOMPARE(fileDialogFolder(), documents.isEmpty() ? QDir::homePath() : documents);
        QVERIFY(fileDialogFolder() != QDir::currentPath() || documents == QDir::currentPath());
        {
            QTemporaryDir chosen;
            rememberFileFolder(chosen.filePath("卡密列表-20270103-0800.csv"));
            QCOMPARE(fileDialogFolder(), QDir(chosen.path()).absolutePath());
            rememberFileFolder(QString()); // a cancelled dialog changes nothing
            QCOMPARE(fileDialogFolder(), QDir(chosen.path()).absolutePath());
        }
        // A folder since removed: the documents folder again.
        QCOMPARE(fileDialogFolder(), documents.isEmpty() ? QDir::homePath() : documents);
    }

    void theSideMenuNarrowsThenFoldsAsTheWindowNarrows_data()
    {
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<int>("chosen"); // -1 none, 0 unfolded, 1 folded
        QTest::addColumn<bool>("folded");
        QTest::addColumn<int>("width");
        QTest::newRow("wide") << 1920 << -1 << false << 200;
        QTest::newRow("just wide enough") << 1332 << -1 << false << 200;
        QTest::newRow("narrowing") << 1300 << -1 << false << 168;
        QTest::newRow("default window") << 1280 << -1 << false << 148;
        QTest::newRow("at the fold") << 1200 << -1 << false << 148;
        QTest::newRow("folded") << 1199 << -1 << true << 148;
        QTest::newRow("smallest") << 1024 << -1 << true << 148;
        QTest::newRow("unfolded by the user") << 1024 << 0 << false << 148;
        QTest::newRow("folded by the user") << 1920 << 1 << true << 200;
    }

    void theSideMenuNarrowsThenFoldsAsTheWindowNarrows()
    {
        QFETCH(int, windowWidth);
        QFETCH(int, chosen);
        QFETCH(bool, folded);
        QFETCH(int, width);
        const std::optional<bool> choice =
            chosen < 0 ? std::nullopt : std::optional<bool>(chosen == 1);
        QCOMPARE(sideMenuFit(windowWidth, choice), (SideMenuFit{folded, width}));
    }

    void theUsersFoldOfTheSideMenuIsKept()
    {
        const GlobalSettings saved = settings();
        GlobalSettings changed = saved;
        changed.configPath = scratch.filePath("menu.ini");
        overrideSettings(changed);
        const auto restore = qScopeGuard([&saved] { overrideSettings(saved); });
        QCOMPARE(keptMenuFold(), std::nullopt);
        keepMenuFold(true);
        QCOMPARE(keptMenuFold(), std::optional<bool>(true));
        keepMenuFold(false);
        QCOMPARE(keptMenuFold(), std::optional<bool>(false));
    }

    void qtsOwnTextsSpeakChineseWhereTheCatalogueIsInstalled()
    {
        if (!loadQtTranslations())
            QSKIP("Qt's Chinese catalogue is not installed here");
        QVERIFY(QCoreApplication::translate("QLineEdit", "&Copy") != QString("&Copy"));
        QVERIFY(QCoreApplication::translate("QPlatformTheme", "Cancel") != QString("Cancel"));
    }

    void aPlaceOffEveryScreenIsCentredOnThePrimary()
    {
        QFETCH(QRect, saved);
        QFETCH(QRect, placed);
        // The primary comes first in the list. The screens are passed in as plain rectangles, so
        // the result does not depend on the machine running the test.
        const QList<QRect> screens{QRect(0, 0, 1920, 1080), QRect(1920, 0, 2560, 1440)};
        QCOMPARE(placeOnScreens(saved, screens, QSize(1024, 768)), placed);
    }
};

// Creates the QApplication that widgets need and runs the slots. The moc output is included below
// because the class with Q_OBJECT is defined in this source file.
QTEST_MAIN(ShellGuiTest)
#include "shell_gui_test.moc"
