// The window as a whole against orvandel-service, at the screen's pixel ratio this run has (the
// suite runs it at 1x and again with QT_SCALE_FACTOR=2): Tab walks every layout in reading
// order, the pages stay usable from the window's minimum size up to 2560x1440 (lists wider
// than the window scroll sideways, header and rows together), and pictures are drawn sharp on
// a HiDPI screen. Screenshots of the login page and a list page at both sizes, and of the lists
// that scroll sideways at both ends, are saved for a person to look at.
#include "app/startup.h"
#include "pages/account/charge_log.h"
#include "service_harness.h"
#include "shell/layers.h"
#include "shell/routes.h"
#include "shell/settings.h"
#include "shell/side_menu.h"
#include "support/client_driver.h"
#include "toolkit/element.h"
#include "toolkit/element_layout.h"
#include "toolkit/layout_loader.h"
#include "toolkit/list_box.h"
#include "toolkit/names.h"
#include "toolkit/widgets.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

using namespace driver;

namespace {

// "3x5+120+40" for messages.
QString rectText(const QRect &r)
{
    return QStringLiteral("%1x%2+%3+%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

QString describe(QWidget *w)
{
    const QString name = elementName(w);
    const QString text = elementText(w);
    return QStringLiteral("%1 %2 \"%3\"")
        .arg(QString::fromLatin1(w->metaObject()->className()),
             name.isEmpty() ? w->objectName() : name, text.left(20));
}

QRect globalRect(QWidget *w)
{
    return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size());
}

// Where a widget sits in the window as laid out, whatever a scroll view it is in has scrolled
// to (a Tab that reaches the end of a long page scrolls its top out of sight).
QRect laidOutRect(QWidget *w)
{
    for (QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        if (auto *area = qobject_cast<QScrollArea *>(p);
            area && area->widget() && area->widget()->isAncestorOf(w))
            return QRect(area->viewport()->mapTo(w->window(), QPoint(0, 0)) +
                             w->mapTo(area->widget(), QPoint(0, 0)),
                         w->size());
    return globalRect(w);
}

// Whether b may follow a in reading order: not on an earlier line, not to the left on the same
// line (two widgets share a line when their heights overlap by more than a few pixels). Read by
// columns: down a column, then on to a column to its right.
bool readsAfter(const QRect &a, const QRect &b, bool byColumns = false)
{
    if (byColumns) {
        const int shared = std::min(a.right(), b.right()) - std::max(a.left(), b.left());
        return shared > 4 ? b.top() >= a.top() : b.left() >= a.left();
    }
    const int overlap = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top());
    if (overlap > 4)
        return b.left() >= a.left();
    return b.top() >= a.top();
}

// Elements a user reads or works: shown buttons, edits, choosers, texts and pictures.
bool matters(QWidget *w)
{
    if (qobject_cast<QAbstractButton *>(w) || qobject_cast<PictureElement *>(w) ||
        (w->focusPolicy() & Qt::TabFocus))
        return true;
    auto *label = qobject_cast<QLabel *>(w);
    return label && !label->text().trimmed().isEmpty();
}

// The viewport of the innermost scroll area whose content holds w, or nullptr.
QWidget *scrollViewportOf(QWidget *w, QWidget *root)
{
    for (QWidget *p = w->parentWidget(); p && p != root; p = p->parentWidget())
        if (auto *area = qobject_cast<QAbstractScrollArea *>(p->parentWidget());
            area && area->viewport() == p)
            return p;
    return nullptr;
}

// What is wrong with the page's layout at the window's current size: elements cut off by what
// holds them or by the window, neighbours in a row or column lying over each other, texts wider
// than their element. Content that scrolls (rows, a header scrolled with them) is cut by its
// viewport by design: that cut is left out, what holds it inside the viewport is not.
QStringList layoutFaults(QWidget *root)
{
    QStringList faults;
    const QRect window = mainWindow()->rect();
    const QList<QWidget *> all = root->findChildren<QWidget *>();
    for (QWidget *w : all) {
        if (!w->isVisible() || w->isWindow() || !matters(w))
            continue;
        QWidget *viewport = scrollViewportOf(w, root);
        const QRect r = globalRect(w);
        QRect shown = viewport ? r : r.intersected(window);
        for (QWidget *p = w->parentWidget(); p && p != mainWindow() && p != viewport;
             p = p->parentWidget())
            shown = shown.intersected(globalRect(p));
        if (shown != r)
            faults << QStringLiteral("%1 cut to %2 of %3")
                          .arg(describe(w), rectText(shown), rectText(r));
        // A list row's cells show data, which a cell clips when it is longer.
        const bool listData = viewport && qobject_cast<ListBoxElement *>(viewport->parentWidget());
        const QString text = elementText(w);
        if (!listData && !text.isEmpty() && !text.contains(u'\n') &&
            (qobject_cast<QLabel *>(w) || qobject_cast<QAbstractButton *>(w)) &&
            !(qobject_cast<QLabel *>(w) && qobject_cast<QLabel *>(w)->wordWrap())) {
            const int room = qobject_cast<QLabel *>(w) ? w->contentsRect().width() : w->width();
            const int needed = w->fontMetrics().horizontalAdvance(text);
            if (needed > room)
                faults << QStringLiteral("%1 needs %2 px, has %3")
                              .arg(describe(w))
                              .arg(needed)
                              .arg(room);
        }
    }
    // Neighbours in a row or a column.
    for (QWidget *panel : all) {
        ElementLayout *layout = elementLayoutOf(panel);
        if (!panel->isVisible() || !layout || layout->mode() == ElementLayout::Stack)
            continue;
        QList<QWidget *> shown;
        for (QWidget *child : childElements(panel))
            if (child->isVisible() && !child->size().isEmpty())
                shown << child;
        // The row buttons' column of a list scrolled sideways lies over the cells it passes.
        for (qsizetype i = 1; i < shown.size(); ++i)
            if (shown[i - 1]->geometry().intersects(shown[i]->geometry()) &&
                !shown[i]->property("pinnedColumn").toBool())
                faults << QStringLiteral("%1 lies over %2")
                              .arg(describe(shown[i]), describe(shown[i - 1]));
    }
    return faults;
}

// The focused widget after each Tab from nothing focused, one full round.
QList<QWidget *> tabRound(QWidget *layer, QWidget *start)
{
    QList<QWidget *> round;
    start->setFocus(Qt::TabFocusReason);
    round << start;
    for (int i = 0; i < 200; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *now = QApplication::focusWidget();
        if (!now || now == start || !layer->isAncestorOf(now))
            break;
        round << now;
    }
    return round;
}

// The widgets a user can Tab to inside root, found without the toolkit's own walk: shown and
// enabled, and of a radio group only one button: the checked one, else the first.
QList<QWidget *> tabReachable(QWidget *root)
{
    QList<QWidget *> reachable;
    for (QWidget *w : root->findChildren<QWidget *>()) {
        if (!w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus) ||
            w->focusProxy() || w->isWindow())
            continue;
        auto *button = qobject_cast<QAbstractButton *>(w);
        QList<QAbstractButton *> group;
        if (button && button->group())
            group = button->group()->buttons();
        else if (button && button->autoExclusive())
            for (auto *b :
                 w->parentWidget()->findChildren<QAbstractButton *>(Qt::FindDirectChildrenOnly))
                if (b->autoExclusive())
                    group << b;
        QAbstractButton *stop = group.value(0);
        for (QAbstractButton *b : group)
            if (b->isChecked())
                stop = b;
        if (group.size() > 1 && stop != button)
            continue;
        reachable << w;
    }
    return reachable;
}

} // namespace

class WindowE2eTest : public QObject
{
    Q_OBJECT

    servicetest::ServiceUnderTest service;
    QTemporaryDir dir;
    QString scale; // "1x" or "2x", in the screenshots' names

    void logIn()
    {
        if (elementByName("@back:menuPart"))
            return;
        servicetest::ServiceClient agent(service);
        QVERIFY(agent.logIn(service.demoUser(), service.demoPassword()));
        session().user = agent.user;
        session().token = agent.token;
        session().power = agent.power;
        QVERIFY(navigate(QStringLiteral("main"), QStringLiteral("back")));
        QTRY_VERIFY(!isLoading());
    }

  private slots:
    void initTestCase()
    {
        QVERIFY2(service.start(), qPrintable(service.error()));
        scale = QStringLiteral("%1x").arg(qRound(qApp->devicePixelRatio()));
        setScreenshotPrefix(QStringLiteral("window_%1_").arg(scale));
        configureClient(service, dir);
        QVERIFY(startClient(dir));
        QVERIFY(QTest::qWaitForWindowExposed(mainWindow()));
        mainWindow()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(mainWindow()));
        QTRY_VERIFY(qobject_cast<PictureElement *>(element("@login:img")));
        QTRY_VERIFY(!qobject_cast<PictureElement *>(element("@login:img"))->image().isNull());
    }

    void theCaptchaAndPicturesAreSharpAtTheScreensRatio()
    {
        // The captcha comes at its own size: on a 2x screen every pixel is drawn as a 2x2
        // block, not blurred across its neighbours.
        auto *captcha = qobject_cast<PictureElement *>(element("@login:img"));
        QVERIFY(captcha);
        const QImage image = captcha->image().toImage();
        QCOMPARE(captcha->size(), image.size()); // shown at its own size, not squeezed
        const QImage drawn = captcha->grab().toImage();
        const int ratio = qRound(qApp->devicePixelRatio());
        QCOMPARE(drawn.size(), image.size() * ratio);
        int differing = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                for (int d = 0; d < ratio * ratio; ++d)
                    if (drawn.pixel(x * ratio + d % ratio, y * ratio + d / ratio) !=
                        image.pixel(x, y))
                        ++differing;
        QCOMPARE(differing, 0);

        // The theme's check mark (an "@2x" twin that Qt finds itself), for a person to look at.
        auto *remember = qobject_cast<QAbstractButton *>(element("@login:check"));
        QVERIFY(remember);
        remember->setChecked(true);
        screenshotOf(remember, "check_mark");
        remember->setChecked(false);

        // A picture whose file has an "@2x" twin takes the twin on a 2x screen.
        PictureElement picture;
        QVERIFY(setPictureFile(&picture, QStringLiteral("image/common/checkMark.png")));
        QCOMPARE(picture.image().devicePixelRatio(), qreal(ratio));
        QCOMPARE(picture.image().deviceIndependentSize().toSize(), QSize(16, 16));
        QCOMPARE(picture.sizeHint(), QSize(16, 16));
    }

    void tabFollowsReadingOrderInEveryLayout_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("byColumns");
        // The date picker's wheels stand side by side and are read one wheel at a time.
        const QStringList byColumns{"layerDate.xml"};
        QDirIterator files(settings().viewsDir, {QStringLiteral("*.xml")}, QDir::Files);
        QStringList names;
        while (files.hasNext())
            names << QFileInfo(files.next()).fileName();
        names.sort();
        for (const QString &name : names) {
            QFile f(QDir(settings().viewsDir).filePath(name));
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray text = f.readAll();
            // Row templates and the window itself are no layer of their own.
            if (text.contains("<listItemTemplate") || text.contains("<windowUI"))
                continue;
            QTest::newRow(qPrintable(name)) << name << byColumns.contains(name);
        }
    }

    void tabFollowsReadingOrderInEveryLayout()
    {
        QFETCH(QString, file);
        QFETCH(bool, byColumns);
        QString error;
        Element layer(loadLayoutFile(QDir(settings().viewsDir).filePath(file),
                                     elementByName("@main:body"), &error));
        QVERIFY2(layer, qPrintable(error));
        const auto closeLayer = qScopeGuard([&layer] { destroyElement(layer); });
        flushLayouts();
        const QList<QWidget *> reachable = tabReachable(layer);
        if (reachable.isEmpty())
            return; // nothing to Tab to
        // From the first stop in reading order, one round of Tab presses.
        QWidget *first = reachable.first();
        for (QWidget *w : reachable)
            if (w != first && readsAfter(laidOutRect(w), laidOutRect(first), byColumns))
                first = w;
        const QList<QWidget *> round = tabRound(layer, first);
        QStringList visited;
        for (QWidget *w : round)
            visited << describe(w);
        // Every stop once, nothing below the layer, and each after the one before it.
        for (QWidget *w : reachable)
            QVERIFY2(round.contains(w),
                     qPrintable(describe(w) + " is never reached: " + visited.join(" | ")));
        for (qsizetype i = 1; i < round.size(); ++i)
            QVERIFY2(readsAfter(laidOutRect(round[i - 1]), laidOutRect(round[i]), byColumns),
                     qPrintable(QStringLiteral("%1 comes before %2")
                                    .arg(describe(round[i - 1]), describe(round[i]))));
        // Shift+Tab goes back the same way.
        QTest::keyClick(round.first(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), round.last());
    }

    void pagesFitFromTheMinimumToLargeWindows_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QSize>("size");
        for (const char *page :
             {"login", "home", "交易记录", "我的信息", "购卡记录", "软件列表", "留言列表",
              "代理商列表", "代理商充值卡", "用户列表", "单码列表", "在线列表", "卡密列表",
              "卡密使用记录", "卡密批量操作", "分类列表", "订单列表", "收款配置", "转账记录"})
            for (const QSize size : {QSize(1024, 768), QSize(2560, 1440)})
                QTest::addRow("%s %dx%d", page, size.width(), size.height()) << page << size;
    }

    void pagesFitFromTheMinimumToLargeWindows()
    {
        QFETCH(QString, page);
        QFETCH(QSize, size);
        QCOMPARE(mainWindow()->minimumSize(), QSize(1024, 768));
        QString shot;
        if (page != "login") {
            logIn();
            if (page != "home") {
                QAbstractButton *entry = menuEntry(page);
                QVERIFY(entry);
                QTest::mouseClick(entry, Qt::LeftButton);
                QTRY_VERIFY(!isLoading());
                if (page == "交易记录")
                    shot = "list";
            } else {
                QVERIFY(navigate(QStringLiteral("main"), QStringLiteral("back")));
                QTRY_VERIFY(!isLoading());
            }
        }
        QVERIFY(resizeWindow(size));
        QWidget *root = elementByName(page == "login" ? "@login:user" : "@back:menuPart");
        QVERIFY(root);
        const QStringList faults = layoutFaults(mainWindow());
        if (!shot.isEmpty() || page == "login")
            screenshot(QStringLiteral("%1_%2x%3")
                           .arg(shot.isEmpty() ? page : shot)
                           .arg(size.width())
                           .arg(size.height()));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));

        // A list whose columns are wider than it scrolls sideways: at its far end nothing is cut
        // but by the list, and every header cell stays over its column.
        ListBoxElement *list = nullptr;
        if (QWidget *pages = elementByName("@back:body"))
            for (auto *shown : pages->findChildren<ListBoxElement *>())
                if (shown->isVisible() && shown->header())
                    list = shown;
        if (!list || list->horizontalScrollBar()->maximum() == 0)
            return;
        const QString sideways =
            QStringLiteral("%1_%2x%3").arg(page).arg(size.width()).arg(size.height());
        screenshot(sideways + "_left");
        list->horizontalScrollBar()->setValue(list->horizontalScrollBar()->maximum());
        flushLayouts();
        QVERIFY(list->horizontalOffset() > 0);
        const QStringList scrolledFaults = layoutFaults(mainWindow());
        QVERIFY2(scrolledFaults.isEmpty(), qPrintable(scrolledFaults.join("\n")));
        QVERIFY(list->rowInstance(0));
        const QList<QWidget *> captions = childElements(list->header());
        const QList<QWidget *> cells = childElements(list->rowInstance(0));
        QCOMPARE(captions.size(), cells.size());
        for (qsizetype i = 0; i < cells.size(); ++i)
            QCOMPARE(globalRect(captions[i]).x(), globalRect(cells[i]).x());
        screenshot(sideways + "_right");
        list->horizontalScrollBar()->setValue(0);
    }

    // The side menu gives its width up to the pages in narrow windows: narrower first, then
    // folded away behind its handle; the user's own fold or unfold holds at every width, also
    // after the next login.
    void theSideMenuNarrowsAndFoldsAndKeepsTheUsersChoice()
    {
        const GlobalSettings saved = settings();
        GlobalSettings changed = saved;
        changed.configPath = QDir(dir.path()).filePath("menu.ini");
        overrideSettings(changed);
        auto reopenFrame = [this] {
            QVERIFY(navigate(QStringLiteral("main"), QStringLiteral("back")));
            QTRY_VERIFY(!isLoading());
        };
        const auto restore = qScopeGuard([&] {
            overrideSettings(saved);
            reopenFrame();
        });
        logIn();
        reopenFrame();
        QTest::mouseClick(menuEntry("卡密列表"), Qt::LeftButton);
        QTRY_VERIFY(!isLoading());
        QWidget *menu = elementByName("@back:menu");
        auto *fold = elementByName<QAbstractButton>("@back:fold");
        QVERIFY(menu && fold);
        QVERIFY(resizeWindow(QSize(1920, 1080)));
        QVERIFY(menu->isVisible());
        QCOMPARE(menu->width(), 200);
        QCOMPARE(fold->toolTip(), QString("收起菜单"));
        QVERIFY(resizeWindow(QSize(1280, 800)));
        QCOMPARE(menu->width(), 148);
        for (QWidget *entry : childElements(elementByName("@back:menuPart")))
            if (auto *caption = qobject_cast<QAbstractButton *>(entry))
                QVERIFY2(caption->fontMetrics().horizontalAdvance(caption->text()) + 32 <=
                             caption->width(),
                         qPrintable(caption->text() + " is cut"));
        QVERIFY(resizeWindow(QSize(1024, 768)));
        QVERIFY(!menu->isVisible());
        QCOMPARE(fold->toolTip(), QString("展开菜单"));
        screenshot("menu_folded_1024x768");

        QTest::mouseClick(fold, Qt::LeftButton);
        QVERIFY(resizeWindow(QSize(1024, 768)));
        QVERIFY(menu->isVisible());
        QCOMPARE(keptMenuFold(), std::optional<bool>(false));
        screenshot("menu_unfolded_1024x768");
        QVERIFY(resizeWindow(QSize(1920, 1080)));
        QTest::mouseClick(fold, Qt::LeftButton);
        QVERIFY(resizeWindow(QSize(1920, 1080)));
        QVERIFY(!menu->isVisible());
        QCOMPARE(keptMenuFold(), std::optional<bool>(true));
        // Kept for the next login: folded even in a wide window.
        reopenFrame();
        QVERIFY(resizeWindow(QSize(1920, 1080)));
        QVERIFY(!elementByName("@back:menu")->isVisible());
    }

    void everyListShowsItsCaptionsAndRowButtons_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("afterWide"); // laid out at 1920x1080 first
        for (const char *page : {"交易记录", "购卡记录", "软件列表", "留言列表", "代理商列表",
                                 "代理商充值卡", "用户列表", "单码列表", "在线列表", "卡密列表",
                                 "卡密使用记录", "分类列表", "订单列表", "收款配置", "转账记录"}) {
            for (const QSize size : {QSize(1024, 768), QSize(1280, 800), QSize(1920, 1080)})
                QTest::addRow("%s %dx%d", page, size.width(), size.height())
                    << page << size << false;
            for (const QSize size : {QSize(1280, 800), QSize(1024, 768)})
                QTest::addRow("%s %dx%d after 1920", page, size.width(), size.height())
                    << page << size << true;
        }
    }

    // Every column's caption and the first row's buttons lie inside the list's visible area, at
    // every size, also once narrowed from a wide window: columns give up width, times and card
    // keys take two lines and the side menu narrows or folds rather than the list scrolling
    // sideways.
    void everyListShowsItsCaptionsAndRowButtons()
    {
        QFETCH(QString, page);
        QFETCH(QSize, size);
        QFETCH(bool, afterWide);
        logIn();
        QAbstractButton *entry = menuEntry(page);
        QVERIFY(entry);
        QTest::mouseClick(entry, Qt::LeftButton);
        QTRY_VERIFY(!isLoading());
        if (afterWide)
            QVERIFY(resizeWindow(QSize(1920, 1080)));
        QVERIFY(resizeWindow(size));
        ListBoxElement *list = nullptr;
        for (auto *shown : elementByName("@back:body")->findChildren<ListBoxElement *>())
            if (shown->isVisible() && shown->header())
                list = shown;
        QVERIFY(list);
        screenshot(QStringLiteral("fit_%1_%2x%3%4")
                       .arg(page)
                       .arg(size.width())
                       .arg(size.height())
                       .arg(afterWide ? "_after_1920" : ""));
        QVERIFY2(list->horizontalScrollBar()->maximum() == 0,
                 qPrintable(QStringLiteral("the columns need %1 px, the list has %2")
                                .arg(list->contentWidth())
                                .arg(list->viewport()->width())));
        const QRect visible = globalRect(list->viewport());
        auto inside = [&](QWidget *w) {
            const QRect r = globalRect(w);
            return r.left() >= visible.left() && r.right() <= visible.right();
        };
        const QList<QWidget *> captions = childElements(list->header());
        QVERIFY(!captions.isEmpty());
        for (QWidget *caption : captions) {
            QVERIFY2(inside(caption), qPrintable(describe(caption) + " out of view"));
            for (auto *text : caption->findChildren<QLabel *>())
                QVERIFY2(text->fontMetrics().horizontalAdvance(text->text()) <=
                             text->contentsRect().width(),
                         qPrintable(describe(text) + " is cut"));
        }
        QWidget *first = list->rowInstance(0);
        if (!first)
            return; // an empty list: its captions are enough
        // Each caption over its cells; the row buttons in view.
        const QList<QWidget *> cells = childElements(first);
        QCOMPARE(cells.size(), captions.size());
        for (qsizetype i = 0; i < cells.size(); ++i) {
            QCOMPARE(globalRect(captions[i]).x(), globalRect(cells[i]).x());
            QCOMPARE(globalRect(captions[i]).width(), globalRect(cells[i]).width());
        }
        for (auto *button : first->findChildren<QAbstractButton *>())
            if (button->isVisible() &&
                button->property("styleClass").toString() == QLatin1String("rowAction"))
                QVERIFY2(inside(button),
                         qPrintable(describe(button) + " at " + rectText(globalRect(button)) +
                                    " outside " + rectText(visible)));
    }

    void cleanupTestCase() { stopClient(); }
};

QTEST_MAIN(WindowE2eTest)
#include "window_e2e_test.moc"
