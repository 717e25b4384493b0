// The layout dialect, name tables, IDs, stacking, liveness, events and the wait for a window's
// first paint on real widgets.
#include "support/style_counter.h"
#include "toolkit/combo_box.h"
#include "toolkit/element.h"
#include "toolkit/element_layout.h"
#include "toolkit/elided_text.h"
#include "toolkit/events.h"
#include "toolkit/first_paint.h"
#include "toolkit/layout_loader.h"
#include "toolkit/list_box.h"
#include "toolkit/names.h"
#include "toolkit/paint_hold.h"
#include "toolkit/theme.h"
#include "toolkit/widgets.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>
#include <new>

namespace {

// What the list binding writes for a row template with a check column and two columns.
const char *kHeaderXml =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<layoutPanel>\n"
    "  <layoutEleUI layout.width=\"fill\" layout.height=\"fill\" layout.horizon=\"true\" "
    "layout.alignH=\"center\" layout.alignV=\"center\" layout.padding=\"\">\n"
    "    <layoutEleUI layout.width=\"40\" layout.height=\"fill\" layout.horizon=\"true\" "
    "layout.alignH=\"center\" layout.alignV=\"center\" layout.padding=\"0,5,0,5\" "
    "bkInfoM=\"{99:1.9.9;5:2(14)3(1,-5,0,-5)20(1)21(3)26(0)22(-1644826)23(255);98:16(0);}\">\n"
    "      <buttonUI name=\"check\" nameTable=\"chargeSlist\" layout.width=\"16\" "
    "layout.height=\"16\" transparent=\"true\" bkInfoM=\"{99:1.9.9;3:2(15)4(@checkIcon.png);}\"/>\n"
    "    </layoutEleUI>\n"
    "    <layoutEleUI layout.width=\"120\" layout.height=\"fill\" layout.horizon=\"true\" "
    "layout.alignH=\"left\" layout.alignV=\"center\" layout.padding=\"0,5,0,5\" bkInfoM=\"x\">\n"
    "      <shapeText layout.width=\"auto\" layout.height=\"fill\" content=\"编号\" "
    "font=\"@ID_FONT_2\" textColor=\"#FF3C3C3C\" textAlign=\"DT_LEFT,DT_VCENTER,DT_SINGLELINE\"/>\n"
    "    </layoutEleUI>\n"
    "    <layoutEleUI layout.width=\"90\" layout.height=\"fill\" layout.horizon=\"true\" "
    "layout.alignH=\"left\" layout.alignV=\"center\" layout.padding=\"0,5,0,5\" bkInfoM=\"x\">\n"
    "      <shapeText layout.width=\"auto\" layout.height=\"fill\" content=\"备注\" "
    "font=\"@ID_FONT_2\" textColor=\"#FF3C3C3C\" textAlign=\"DT_LEFT,DT_VCENTER,DT_SINGLELINE\"/>\n"
    "    </layoutEleUI>\n"
    "  </layoutEleUI>\n"
    "</layoutPanel>";

// Sets *painted when the watched widget gets its first paint event.
class PaintSpy : public QObject
{
  public:
    // The filter puts this object in front of the watched widget's events. The flag belongs to the
    // caller and is written at each paint, so it must live as long as the spy.
    PaintSpy(QWidget *watched, bool *painted) : painted_(painted)
    {
        watched->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            *painted_ = true;
        // False lets the event go on to the widget; true would stop it here and the widget would
        // never draw.
        return false;
    }

  private:
    bool *painted_;
};

// A text that counts how often its size is asked for.
class MeasuredText : public QLabel
{
  public:
    // Shared by all instances, because the layout loader makes the widgets and the test holds no
    // pointer to them. Whoever reads it sets it to 0 first.
    static inline int measured = 0;
    QSize sizeHint() const override
    {
        ++measured;
        return QLabel::sizeHint();
    }
    QSize minimumSizeHint() const override
    {
        ++measured;
        return QLabel::minimumSizeHint();
    }
};

// A widget that would like to stay as large as it has been made, as a chart view does (its
// hint is its scene, which follows the view's size).
class KeepsItsSize : public QWidget
{
  public:
    // After a resize to 1200 the hint is 1200, so a layout that treats the hint as a need cannot
    // make the widget narrower again. The scroll view test relies on that.
    QSize sizeHint() const override { return size(); }
};

// A layout as a shown top-level window of 600x100, laid out.
QWidget *shownWindow(const char *xml)
{
    // The layout has to be one that loads, since the result is used unchecked. Without a parent
    // the root is a window of its own, and the caller deletes it.
    QWidget *root = loadLayoutString(xml, nullptr);
    root->resize(600, 100);
    root->show();
    // Settles the layout now, so that a caller can read positions and sizes on its next line
    // without running the event loop.
    flushLayouts();
    return root;
}

} // namespace

// QTEST_MAIN gives all slots one QApplication and runs them in the order written, so the
// application's style sheet and the theme carry over from one to the next. Every slot that sets
// the style sheet clears it again at its end. A slot whose name ends in _data fills the table of
// rows for the slot of the same name, which then runs once per row.
class ToolkitElementsTest : public QObject
{
    Q_OBJECT

  private slots:
    void generatedHeaderLoadsAsWritten()
    {
        qApp->setStyleSheet("QWidget { color: #ff0000; }"); // a written text colour beats the theme
        QWidget host;
        host.resize(400, 40);
        auto *hostPanel = new LayoutPanel(&host);
        hostPanel->setGeometry(0, 0, 400, 40);
        QString error;
        QWidget *root = loadLayoutString(kHeaderXml, hostPanel, &error);
        QVERIFY2(root, qPrintable(error));
        // The written panel states no size for itself, so it is told here to fill the 400 by 40
        // host panel; the centring sum below needs that full width.
        setLayoutWidth(root, "fill");
        setLayoutHeight(root, "fill");
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        auto *check = elementByName<QPushButton>("@chargeSlist:check");
        QVERIFY(check);
        QCOMPARE(check->size(), QSize(16, 16));
        QWidget *row = childElements(root).value(0);
        QVERIFY(row);
        const QList<QWidget *> cells = childElements(row);
        QCOMPARE(cells.size(), 3);
        QCOMPARE(cells[1]->width(), 120);
        QCOMPARE(cells[2]->width(), 90);
        // Fixed widths centred in the row: 400 - 250 = 150 left over, 75 on each side.
        QCOMPARE(cells[0]->x(), 75);
        QWidget *caption = childElements(cells[1]).value(0);
        QCOMPARE(elementText(caption), QString("编号"));
        // The written #FF3C3C3C has its alpha first, so the red, green and blue parts are all 3C;
        // the red of the style sheet must not show up here.
        QCOMPARE(caption->palette().color(QPalette::WindowText), QColor(0x3C, 0x3C, 0x3C));
        qApp->setStyleSheet(QString());
        destroyElement(root);
    }

    void sizesShareRoomByWeight()
    {
        QWidget window;
        QString error;
        QWidget *root = loadLayoutString(
            "<layoutPanel layout.horizon=\"true\" layout.padding=\"10\" layout.space=\"5\">\n"
            "              <layoutEleUI id=\"1\" layout.width=\"100\" layout.height=\"fill\"/>\n"
            "              <layoutEleUI id=\"2\" layout.width=\":1\" layout.height=\"20\"/>\n"
            "              <layoutEleUI id=\"3\" layout.width=\":2\" layout.height=\"auto\"/>\n"
            "              <layoutEleUI id=\"4\" layout.width=\"fill\" layout.height=\"fill\" "
            "visible=\"false\"/>\n"
            "            </layoutPanel>",
            nullptr, &error);
        QVERIFY2(root, qPrintable(error));
        root->resize(430, 100);
        root->show();
        QVERIFY(QTest::qWaitForWindowExposed(root));
        // 430 - 20 padding - 100 fixed - 10 gaps = 300 shared 1:2; hidden children take no room.
        QCOMPARE(childById(root, 1)->geometry(), QRect(10, 10, 100, 80));
        // x is 10 + 100 + 5 = 115, and one third of 300 gives the width of 100. The height stays
        // at its 20 pixels and starts at the top padding.
        QCOMPARE(childById(root, 2)->geometry(), QRect(115, 10, 100, 20));
        QCOMPARE(childById(root, 3)->geometry().x(), 220);
        QCOMPARE(childById(root, 3)->width(), 200);
        delete root;
    }

    void minimumsAreFloorsAlongTheAxis_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QList<int>>("widths"); // field, button, weight 1, weight 2
        // Room for all: the weights share 390 as 1:2, the field keeps 200.
        QTest::newRow("roomy") << 700 << QList<int>{200, 80, 130, 260};
        // The first weight's share (96) is under its minimum: it keeps 100, the second the rest.
        QTest::newRow("floor") << 600 << QList<int>{200, 80, 100, 190};
        // 420 less 30 for gaps and 280 for the pixel sizes leaves 110. Shared 1:2, the first
        // weight would get about 37, so its floor of 100 holds and the second keeps 10.
        QTest::newRow("second weight squeezed") << 420 << QList<int>{200, 80, 100, 10};
        // Less than the pixel sizes and the floors need: the field gives up room, to 120 at most.
        QTest::newRow("field shrinks") << 360 << QList<int>{150, 80, 100, 0};
        // At 360 the field could still give way: 360 - 30 - 80 - 100 = 150. Here the same sum
        // gives 90, under its minimum of 120, so it stops at 120 and the row needs 330, more than
        // it was asked to fit in.
        QTest::newRow("field at its least") << 300 << QList<int>{120, 80, 100, 0};
    }

    // Lays out a field, a button and two weighted panels at the given width and compares each
    // child's place and width. The field's pixel width is a wish that can shrink to its minWidth,
    // while the button, which has none, keeps its 80. A weight's minWidth is a floor, and the
    // weight without one can go down to 0.
    void minimumsAreFloorsAlongTheAxis()
    {
        QFETCH(int, width);
        QFETCH(QList<int>, widths);
        QString error;
        QWidget *root = loadLayoutString(
            "<layoutPanel layout.horizon=\"true\" layout.space=\"10\">\n"
            "  <editUI id=\"1\" layout.width=\"200\" minWidth=\"120\" layout.height=\"fill\"/>\n"
            "  <buttonUI id=\"2\" content=\"搜索\" layout.width=\"80\" layout.height=\"fill\"/>\n"
            "  <layoutEleUI id=\"3\" layout.width=\":1\" minWidth=\"100\" "
            "layout.height=\"fill\"/>\n"
            "  <layoutEleUI id=\"4\" layout.width=\":2\" layout.height=\"fill\"/>\n"
            "</layoutPanel>",
            nullptr, &error);
        QVERIFY2(root, qPrintable(error));
        // A failed QCOMPARE returns from the slot at once; the guard deletes the window on that
        // path too.
        const auto cleanup = qScopeGuard([root] { delete root; });
        // At its least: the field at its minimum, the button, the first weight's floor, gaps.
        QCOMPARE(root->minimumSizeHint().width(), 120 + 80 + 100 + 30);
        root->resize(width, 40);
        root->show();
        QVERIFY(QTest::qWaitForWindowExposed(root));
        // Follows where the next child must start, so a gap or an overlap anywhere shows. For the
        // width 600 the starts are 0, 210, 300 and 410, and the last child's 190 ends at 600.
        int x = 0;
        for (int id = 1; id <= 4; ++id) {
            QWidget *child = childById(root, id);
            QCOMPARE(child->x(), x);
            QCOMPARE(child->width(), widths[id - 1]);
            x += child->width() + 10;
        }
    }

    void namesGiveTheNewestLiveElementAndIdsLookAtDirectChildrenOnly()
    {
        LayoutPanel host;
        const QByteArray xml =
            "<layoutPanel nameTable=\"t\"><layoutEleUI id=\"1\" name=\"box\"><shapeText id=\"2\" "
            "name=\"msg\"/></layoutEleUI></layoutPanel>";
        // The same text is loaded twice on purpose: both copies register @t:box, and the older
        // entry has to be kept behind the newer one so that it can answer again later.
        QWidget *first = loadLayoutString(xml, &host);
        QWidget *second = loadLayoutString(xml, &host);
        QVERIFY(first && second);
        QCOMPARE(elementByName("@t:box"), childById(second, 1));
        QVERIFY(childById(second, 2) == nullptr); // a grandchild is not a direct child
        QVERIFY(childById(childById(second, 1), 2));
        destroyElement(second);
        QCOMPARE(elementByName("@t:box"), childById(first, 1));
        QCOMPARE(elementByName("@t:nothing"), nullptr);

        // Withdrawn and restored.
        QWidget *box = childById(first, 1);
        withdrawElementNames(first);
        QCOMPARE(elementByName("@t:box"), nullptr);
        QCOMPARE(elementName(box), QString());
        restoreElementNames(first);
        QCOMPARE(elementByName("@t:box"), box);
        QCOMPARE(elementName(box), QString("@t:box"));
        // Deleted while named, or while its name is withdrawn: the name goes with it, and a
        // widget made later where it was has none.
        for (bool withdrawn : {false, true}) {
            auto *gone = new QLabel(&host);
            registerElementName(gone, "@g:gone");
            if (withdrawn)
                withdrawElementNames(gone);
            // Ending the object by hand keeps its memory, so the next label is certain to get the
            // same address. A table that kept an entry by address would give the old name to the
            // new label.
            gone->~QLabel(); // its storage is kept for the next one
            auto *next = new (gone) QLabel(&host);
            QCOMPARE(elementByName("@g:gone"), nullptr);
            QCOMPARE(elementName(next), QString());
            restoreElementNames(next);
            QCOMPARE(elementName(next), QString());
            // Returns the memory that the first new took; the object now in it is of the same
            // type, as delete needs.
            delete next;
        }
    }

    void destroyedElementIsDeadAtOnceEvenInsideItsOwnHandler()
    {
        LayoutPanel host;
        QWidget *root = loadLayoutString(
            "<layoutPanel nameTable=\"d\"><buttonUI name=\"b\" content=\"x\"/></layoutPanel>",
            &host);
        Element button = elementByName("@d:b");
        Element rootHandle = root;
        // Starts as true so that a handler that never ran would fail the check below.
        bool liveInside = true;
        int calls = 0;
        // Destroys the panel that holds the button while the button's own click is being handled.
        // The widget has to stay in memory until the click has returned, but must count as dead
        // from here on.
        registerEvent(button, Event::Click, [&] {
            destroyElement(rootHandle);
            liveInside = isLive(button);
        });
        registerEvent(button, Event::Click, [&] { ++calls; }); // must not run on a dead element
        host.show();
        QTest::mouseClick(qobject_cast<QPushButton *>(button.data()), Qt::LeftButton);
        QVERIFY(!liveInside);
        QCOMPARE(calls, 0);
        QVERIFY(!isLive(rootHandle));
        QCOMPARE(elementByName("@d:b"), nullptr);
        // The handle turns null only when the widget is really deleted, which may take a turn of
        // the event loop; QTRY_VERIFY runs it while it waits.
        QTRY_VERIFY(rootHandle.isNull());
    }

    void aPageLeftBeyondTheWaitingOnesGoesAfterTheWindowsNextPaint()
    {
        LayoutPanel window;
        window.resize(300, 200);
        QList<Element> pages;
        // Runs to kMostRetired inclusive, which makes one page more than may wait. As the pages
        // are retired in this order, the first one is pushed out by the last.
        for (int i = 0; i <= kMostRetired; ++i)
            pages << loadLayoutString("<layoutPanel><shapeText content=\"page\"/></layoutPanel>",
                                      &window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // As while the next page's request runs: the window's paints wait.
        holdPaints(&window);
        for (const Element &page : pages)
            retireElement(page);
        QCOMPARE(retiredCount(), kMostRetired);
        // processEvents() alone can leave deleteLater() requests undelivered when no event loop is
        // running, so they are sent by hand. A page deleted by that route would be gone after
        // these turns.
        for (int turn = 0; turn < 3; ++turn) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        QVERIFY(!isLive(pages.first()));
        QVERIFY(!pages.first().isNull()); // dead, not deleted before the window paints again
        releasePaints(&window);
        QTRY_VERIFY(pages.first().isNull());
    }

    void workWaitsForTheWindowsFirstPaint()
    {
        QWidget window;
        window.resize(200, 100);
        bool painted = false;
        PaintSpy spy(&window, &painted);
        QStringList ran;
        awaitFirstPaint(&window);
        whenFirstPainted([&] { ran << (painted ? "first after paint" : "first before paint"); });
        whenFirstPainted([&] { ran << "second"; });
        QCoreApplication::processEvents(); // a turn of the event loop alone is not a paint
        QVERIFY(ran.isEmpty());
        window.show();
        QTRY_COMPARE(ran, QStringList({"first after paint", "second"}));
        whenFirstPainted([&] { ran << "later"; }); // painted already: at once
        QCOMPARE(ran.last(), QString("later"));
    }

    void inputAfterTheFirstPaintFindsTheWorkDone()
    {
        QWidget window;
        window.resize(200, 100);
        auto *button = new QPushButton("go", &window);
        QStringList ran;
        QObject::connect(button, &QPushButton::clicked, [&] { ran << "click"; });
        awaitFirstPaint(&window);
        whenFirstPainted([&] { ran << "work"; });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window)); // painted, the queued run may be pending
        // mouseClick hands the press straight to the button without a turn of the event loop. Work
        // that was only queued for such a turn would come after the click, so it has to be run
        // ahead of the input.
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(ran, QStringList({"work", "click"}));
    }

    void workOfAnUnpaintedWindow()
    {
        QStringList ran;
        // A window that goes before its first paint takes its waiting work with it.
        auto *gone = new QWidget;
        awaitFirstPaint(gone);
        whenFirstPainted([&] { ran << "dropped"; });
        delete gone;
        whenFirstPainted([&] { ran << "at once"; });
        // Gives the dropped work a chance to run by mistake; without this turn its absence would
        // prove little.
        QCoreApplication::processEvents();
        QCOMPARE(ran, QStringList({"at once"}));

        // A window awaited while another is still unpainted takes over the waiting work.
        ran.clear();
        auto *replaced = new QWidget;
        awaitFirstPaint(replaced);
        whenFirstPainted([&] { ran << "earlier"; });
        QWidget next;
        next.resize(200, 100);
        awaitFirstPaint(&next);
        whenFirstPainted([&] { ran << "newer"; });
        // Unlike the deletion above, this one must drop nothing: the earlier work moved over to
        // the new window when that one was awaited.
        delete replaced;
        next.show();
        QTRY_COMPARE(ran, QStringList({"earlier", "newer"}));
    }

    void stackingHostPutsNewestOnTopBelowTopmost()
    {
        // stack puts the children over one another, each at the full size of the host, where a
        // plain panel would place them one after the other.
        QWidget *host = loadLayoutString(
            "<layoutPanel stack=\"true\" nameTable=\"s\" name=\"body\"/>", nullptr);
        host->resize(300, 200);
        host->show();
        QWidget *layer = loadLayoutString("<layoutPanel name=\"layer\"/>", host);
        // The mark holds against later arrivals: the page loaded next is newer and would otherwise
        // lie above the layer.
        setTopmost(layer, true);
        QWidget *page = loadLayoutString("<layoutPanel name=\"page\"/>", host);
        QTRY_COMPARE(page->geometry(), QRect(0, 0, 300, 200));
        QCOMPARE(layer->geometry(), QRect(0, 0, 300, 200));
        QCOMPARE(host->childAt(10, 10), layer);
        setTopmost(layer, false);
        QWidget *page2 = loadLayoutString("<layoutPanel name=\"page2\"/>", host);
        QCOMPARE(host->childAt(10, 10), page2);
        delete host;
    }

    // Puts two panels on a stacking host. While only the page is there Tab behaves as usual, and
    // once a layer lies over it Tab goes round inside the layer. Destroying the layer has to end
    // that.
    void tabCyclesInsideALayerButLeavesAPageAlone()
    {
        QWidget *host = loadLayoutString("<layoutPanel stack=\"true\"/>", nullptr);
        host->resize(300, 200);
        QWidget *page =
            loadLayoutString("<layoutPanel nameTable=\"p\"><editUI name=\"a\"/><editUI name=\"b\"/>"
                             "</layoutPanel>",
                             host);
        host->show();
        // Keyboard focus needs an active window; before that, focusWidget() would not give the
        // field that was asked to take it.
        QVERIFY(QTest::qWaitForWindowActive(host));
        auto *a = elementByName<QLineEdit>("@p:a");
        auto *b = elementByName<QLineEdit>("@p:b");
        a->setFocus();
        QTest::keyClick(a, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), b); // a page alone is no trap

        QWidget *layer = loadLayoutString(
            "<layoutPanel nameTable=\"l\"><editUI name=\"x\"/>"
            "<editUI name=\"y\" enabled=\"false\"/><editUI name=\"z\"/></layoutPanel>",
            host);
        auto *x = elementByName<QLineEdit>("@l:x");
        auto *z = elementByName<QLineEdit>("@l:z");
        // Starts at the last field so that one Tab has to wrap. Going on in the window's own chain
        // could lead to the page's fields.
        z->setFocus();
        QTest::keyClick(z, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), x);
        QTest::keyClick(x, Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), z);
        QTest::keyClick(z, Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), x); // the disabled one is passed over

        destroyElement(layer);
        b->setFocus();
        QTest::keyClick(b, Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), a);
        Q_UNUSED(page);
        delete host;
    }

    void tabInALayerGoesByLayoutOrderAndStopsOnceInARadioGroup()
    {
        QWidget *host = loadLayoutString("<layoutPanel stack=\"true\"/>", nullptr);
        host->resize(400, 200);
        loadLayoutString("<layoutPanel><editUI/></layoutPanel>", host); // the page below
        QWidget *layer = loadLayoutString(
            "<layoutPanel nameTable=\"t\"><layoutEleUI name=\"row\" layout.horizon=\"true\"/>"
            "<layoutEleUI layout.horizon=\"true\">"
            "<buttonUI name=\"r1\" type=\"radio\" group=\"g\"/>"
            "<buttonUI name=\"r2\" type=\"radio\" group=\"g\" checked=\"true\"/>"
            "<buttonUI name=\"r3\" type=\"radio\" group=\"g\"/>"
            "</layoutEleUI><editUI name=\"last\"/></layoutPanel>",
            host);
        // Made in one order, laid out in the other: Tab follows the layout.
        QWidget *row = elementByName("@t:row");
        auto *right = new QLineEdit(row);
        auto *left = new QLineEdit(row);
        addChildElement(row, left);
        addChildElement(row, right);
        host->show();
        QVERIFY(QTest::qWaitForWindowActive(host));
        flushLayouts();
        // The checked button stands for its whole group, so r1 and r3 are missing from the list of
        // stops.
        QWidget *checked = elementByName("@t:r2");
        QWidget *last = elementByName("@t:last");
        QCOMPARE(tabStops(layer), QList<QWidget *>({left, right, checked, last}));
        left->setFocus();
        // Four steps from the first field lead through every stop and back to it. Each key goes to
        // whatever has the focus at that moment, so the round is walked as a user would walk it.
        for (QWidget *next : QList<QWidget *>({right, checked, last, left})) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
        delete host;
    }

    void styleClassReachesAShownElementAndItsPanel()
    {
        // 40 pixels on the left and 40 on the right: the text must become at least 80 wider.
        qApp->setStyleSheet("QLabel[styleClass=\"wide\"] { padding: 0px 40px; }");
        QWidget *root = shownWindow(
            "<layoutPanel nameTable=\"sc\"><layoutEleUI name=\"box\" layout.horizon=\"true\">"
            "<shapeText name=\"t\" content=\"abc\"/></layoutEleUI></layoutPanel>");
        QWidget *text = elementByName("@sc:t");
        QWidget *box = elementByName("@sc:box");
        const int textBefore = text->width(), boxBefore = box->width();
        setStyleClass(text, "wide");
        QTRY_VERIFY2(text->width() >= textBefore + 80, qPrintable(QString::number(text->width())));
        // The panel has no width of its own and takes it from the text, so the difference between
        // the two has to come back to what it was.
        QTRY_COMPARE(box->width() - text->width(), boxBefore - textBefore);
        qApp->setStyleSheet(QString());
        delete root;
    }

    void aPanelsChildrenSitInsideItsStylesBorderAndPadding()
    {
        qApp->setStyleSheet(
            "LayoutPanel[styleClass=\"card\"] { background: #FFFFFF; border: 1px solid #000000; "
            "border-bottom: 3px solid #000000; padding: 4px 6px; }"
            "LayoutPanel[styleClass=\"bare\"] { background: transparent; }");
        QWidget *root = shownWindow(
            "<layoutPanel nameTable=\"bx\"><layoutEleUI name=\"box\" style=\"card\" "
            "layout.width=\"200\" layout.height=\"60\"><shapeText name=\"t\" content=\"abc\" "
            "layout.width=\"fill\" layout.height=\"fill\"/></layoutEleUI>"
            "<layoutEleUI name=\"plain\" layout.width=\"200\" "
            "layout.height=\"20\"/></layoutPanel>");
        QWidget *box = elementByName("@bx:box");
        QWidget *text = elementByName("@bx:t");
        // Border and padding are added side by side: left and right 1 + 6 = 7, top 1 + 4 = 5,
        // bottom 3 + 4 = 7. Of two padding values the first is for top and bottom.
        QCOMPARE(box->contentsMargins(), QMargins(7, 5, 7, 7));
        // What is left of 200 by 60: 200 - 14 = 186 and 60 - 12 = 48.
        QCOMPARE(text->geometry(), QRect(7, 5, 186, 48));
        // Its style's background is drawn; a panel without a style class has none to draw.
        QVERIFY(box->testAttribute(Qt::WA_StyledBackground));
        QVERIFY(!elementByName("@bx:plain")->testAttribute(Qt::WA_StyledBackground));
        // Another style class: the box follows it.
        setStyleClass(box, "bare");
        QCOMPARE(box->contentsMargins(), QMargins());
        QTRY_COMPARE(text->geometry(), QRect(0, 0, 200, 60));
        setStyleClass(box, "card");
        QTRY_COMPARE(text->geometry(), QRect(7, 5, 186, 48));
        qApp->setStyleSheet(QString());
        delete root;
    }

    // A cell whose style says it is its text alone draws that text itself at rest: the same
    // pixels the theme's whole button gives, whole or cut; hovered, the theme draws it.
    void aTextOnlyCellAtRestLooksAsTheThemeDrawsIt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("lines");
        QTest::newRow("fits") << "2027-01-02" << 1;
        QTest::newRow("cut") << "a remark much longer than its column" << 1;
        QTest::newRow("two lines") << "2027-01-02 08:34:48" << 2;
        QTest::newRow("ampersand") << "A&B" << 1;
    }

    // Loads two equal buttons and switches the text-only mark off on the second, so that it is
    // drawn by the theme in full and serves as the expected picture. Both have the same size from
    // the layout, which makes the images comparable pixel by pixel.
    void aTextOnlyCellAtRestLooksAsTheThemeDrawsIt()
    {
        QFETCH(QString, text);
        QFETCH(int, lines);
        qApp->setStyleSheet(
            "QPushButton { background: #FFFFFF; border: 1px solid #DCDFE6; border-radius: 6px; }"
            "QPushButton[styleClass=\"cell\"] { background: transparent; border: none; "
            "border-radius: 4px; color: #1F2329; text-align: left; padding: 0 8px; "
            "min-height: 0; qproperty-textOnly: true; }"
            "QPushButton[styleClass=\"cell\"]:hover { color: #2F6BFF; }");
        // %1 is replaced by itself and %2 by the number of lines, which leaves one open place for
        // the name. With two lines, cell.arg(1) then gives a button named c1 whose lines attribute
        // is 2.
        const QString cell =
            QStringLiteral("<buttonUI name=\"c%1\" style=\"cell\" elide=\"true\" "
                           "lines=\"%2\" layout.width=\"120\" layout.height=\"40\"/>")
                .arg("%1", QString::number(lines));
        QWidget *root =
            shownWindow(qPrintable("<layoutPanel nameTable=\"to\" layout.horizon=\"true\">" +
                                   cell.arg(1) + cell.arg(2) + "</layoutPanel>"));
        auto *own = qobject_cast<ElidedButton *>(elementByName("@to:c1"));
        auto *themed = qobject_cast<ElidedButton *>(elementByName("@to:c2"));
        QVERIFY(own && themed);
        QVERIFY(own->isTextOnly());
        themed->setTextOnly(false);
        setElementText(own, text);
        setElementText(themed, text);
        QCOMPARE(own->grab().toImage(), themed->grab().toImage());
        // Another style class, without the mark: the theme draws it again.
        setStyleClass(own, "other");
        // The mark must go with the class that set it. Otherwise a class with a border or
        // background would be drawn as bare text.
        QVERIFY(!own->isTextOnly());
        qApp->setStyleSheet(QString());
        delete root;
    }

    void elementsLoadedIntoAShownHostAreStyledOnce()
    {
        // A page loaded into a shown host and the rows of a list: every element takes the theme's
        // rules once, with its style class already in place (a row template's root too).
        qApp->setStyleSheet("LayoutPanel[styleClass=\"box\"] { border: 1px solid #000000; }"
                            "LayoutPanel[styleClass=\"listRow\"] { background: #FFFFFF; }"
                            "QLabel { padding: 0 2px; }");
        // Has to come before the load: a layout with an unregistered tag is refused as a whole.
        registerListBoxTag();
        QWidget *host = shownWindow("<layoutPanel nameTable=\"sh\" stack=\"true\"/>");
        StyleCounter styled;
        QWidget *page = loadLayoutString(
            "<layoutPanel nameTable=\"so\" layout.width=\"fill\" layout.height=\"fill\">"
            "<layoutEleUI name=\"box\" style=\"box\" layout.horizon=\"true\" layout.width=\"fill\" "
            "layout.height=\"40\"><shapeText name=\"a\" content=\"a\" layout.width=\"100\"/>"
            "<buttonUI name=\"b\" content=\"b\" layout.width=\"fill\"/></layoutEleUI>"
            "<listBoxUI name=\"list\" layout.width=\"fill\" layout.height=\"fill\"/></layoutPanel>",
            host);
        QVERIFY(page);
        auto *list = elementByName<ListBoxElement>("@so:list");
        QVERIFY(list);
        // The row's root names no style class; the check at the end shows that the list puts
        // listRow on it.
        QVERIFY(list->setItemTemplate(
            "<listItemTemplate><layoutEleUI layout.horizon=\"true\"><shapeText bind=\"n\" "
            "layout.width=\"fill\"/></layoutEleUI></listItemTemplate>"));
        list->setColumns({"n"});
        list->addRow({"1"});
        list->addRow({"2"});
        flushLayouts();
        list->refresh();
        QList<QWidget *> made = {page, elementByName("@so:box"), elementByName("@so:a"),
                                 elementByName("@so:b"), list};
        for (int row : {0, 1})
            made << list->rowInstance(row) << childElements(list->rowInstance(row));
        // Page, box, label, button and list make five; each of the two rows adds its root and the
        // text in it, which gives nine.
        QCOMPARE(made.size(), 9);
        for (QWidget *w : made) {
            QVERIFY(w && w->isVisible());
            // Exactly one: 0 would mean an element the theme never reached, 2 that it was styled
            // once too early, for instance before it had its class, and then again.
            QVERIFY2(styled.of(w) == 1, qPrintable(QStringLiteral("%1 %2 styled %3 times")
                                                       .arg(made.indexOf(w))
                                                       .arg(w->metaObject()->className())
                                                       .arg(styled.of(w))));
        }
        QCOMPARE(list->rowInstance(0)->property("styleClass").toString(), QString("listRow"));
        qApp->setStyleSheet(QString());
        delete host;
    }

    void rowsOfSizedCellsArePlacedWithoutMeasuringTheirTexts()
    {
        // Every cell of this template has its size from the layout: neither a new row nor a
        // reused one is sized to its texts' measure on the way to its place.
        registerListBoxTag();
        // The factory ignores the node because sizes and bind are handled outside it, in the same
        // way as name, content and id are for badgeUI below.
        registerTag("measuredText", [](const LayoutNode &, LayoutContext &) -> QWidget * {
            return new MeasuredText;
        });
        QWidget *host = shownWindow("<layoutPanel nameTable=\"mh\" stack=\"true\">"
                                    "<listBoxUI name=\"list\" layout.width=\"fill\" "
                                    "layout.height=\"fill\"/></layoutPanel>");
        auto *list = elementByName<ListBoxElement>("@mh:list");
        QVERIFY(list);
        QVERIFY(list->setItemTemplate(
            "<listItemTemplate><layoutEleUI layout.horizon=\"true\" layout.width=\"fill\" "
            "layout.height=\"fill\"><measuredText bind=\"n\" layout.width=\"100\" "
            "layout.height=\"fill\"/><measuredText bind=\"m\" layout.width=\":1\" "
            "layout.height=\"fill\"/></layoutEleUI></listItemTemplate>"));
        list->setColumns({"n", "m"});
        // The second round has other and longer texts, so reused rows get new content that could
        // ask for a new measure.
        for (const QStringList &texts : {QStringList{"1", "one"}, QStringList{"22", "two two"}}) {
            MeasuredText::measured = 0;
            list->clearRows();
            list->addRow(texts);
            list->addRow(texts);
            list->refresh(); // new rows first, then the same rows again from the spares
            // A row that never appeared would leave the count at 0 too, so the zero below is worth
            // something only after this.
            QVERIFY(list->rowInstance(1) && list->rowInstance(1)->isVisible());
            QCOMPARE(elementText(childElements(list->rowInstance(1)).value(0)), texts[0]);
            QCOMPARE(MeasuredText::measured, 0);
        }
        delete host;
    }

    void scrollAreasKeepTheirLookWithoutStylingTheirViewports()
    {
        // Qt's style sheets mark a scroll area's viewport as styled when they move the area's
        // background off it; painting a viewport so marked leaves an entry in Qt's rule cache
        // that outlives the viewport. The areas paint the background beneath their viewports.
        qApp->setStyleSheet("ListBoxElement { background: #00FF00; }"
                            "ScrollViewElement { background: #0000FF; }"
                            "QWidget#scrollContent { background: transparent; }"
                            "QPlainTextEdit { background: #FF0000; }"
                            "ListBoxElement[styleClass=\"other\"] { background: #00FF01; }");
        registerListBoxTag();
        QWidget *root = shownWindow(
            "<layoutPanel nameTable=\"vp\" layout.horizon=\"true\">"
            "<listBoxUI name=\"list\" layout.width=\"150\" layout.height=\"fill\"/>"
            "<scrollViewUI name=\"scroll\" layout.width=\"150\" layout.height=\"fill\"/>"
            "<editUI name=\"edit\" multiline=\"true\" layout.width=\"150\" "
            "layout.height=\"fill\"/></layoutPanel>");
        const QList<QAbstractScrollArea *> areas = {
            elementByName<QAbstractScrollArea>("@vp:list"),
            elementByName<QAbstractScrollArea>("@vp:scroll"),
            elementByName<QAbstractScrollArea>("@vp:edit")};
        // In the order of the areas above, and read by the lambda through a reference: changing an
        // entry later changes what the next call expects.
        QList<QColor> backgrounds = {QColor(0x00FF00), QColor(0x0000FF), QColor(0xFF0000)};
        // The test macros return from the lambda, not from the slot, so after a failed call the
        // later ones are still made.
        auto check = [&](const char *when) {
            const QImage shot = root->grab().toImage();
            for (int i = 0; i < areas.size(); ++i) {
                QWidget *viewport = areas[i]->viewport();
                QVERIFY2(!viewport->testAttribute(Qt::WA_StyledBackground),
                         qPrintable(QStringLiteral("%1 %2").arg(when).arg(i)));
                // A point 4 pixels in from the lower right corner, where the empty areas show
                // nothing but their background. In a viewport of 150 by 100 that is (145, 95),
                // then shifted by the viewport's place in the root.
                const QPoint inside =
                    viewport->mapTo(root, viewport->rect().bottomRight() - QPoint(4, 4));
                QCOMPARE(shot.pixelColor(inside), backgrounds[i]);
            }
        };
        check("shown");
        // Styled again: a style class set on a shown area, a new theme for all.
        setStyleClass(areas[0], "other");
        // One step of blue is enough to tell this rule from the plain one, because pixels are
        // compared exactly.
        backgrounds[0] = QColor(0x00FF01);
        check("restyled");
        qApp->setStyleSheet("ListBoxElement { background: #00FF00; }"
                            "ScrollViewElement { background: #0000FF; }"
                            "QWidget#scrollContent { background: transparent; }"
                            "QPlainTextEdit { background: #FF0000; }");
        // The area still has the class, but the new sheet has no rule for it, so the plain list
        // rule applies again.
        backgrounds[0] = QColor(0x00FF00);
        check("new theme");
        qApp->setStyleSheet(QString());
        delete root;
    }

    void aSizeChangedAfterLoadingMovesTheElement()
    {
        QWidget *root = shownWindow(
            "<layoutPanel nameTable=\"sz\" layout.horizon=\"true\"><shapeText name=\"a\" "
            "content=\"a\" layout.width=\"100\"/><shapeText name=\"b\" content=\"b\" "
            "layout.width=\"fill\"/></layoutPanel>");
        QWidget *a = elementByName("@sz:a");
        QWidget *b = elementByName("@sz:b");
        QCOMPARE(a->width(), 100);
        // The new size takes effect with the layout pass that flushLayouts() runs; the neighbour
        // has to move too, though only this element was changed.
        setLayoutWidth(a, "150");
        flushLayouts();
        QCOMPARE(a->width(), 150);
        QCOMPARE(b->x(), 150);
        setLayoutWidth(b, "50");
        flushLayouts();
        QCOMPARE(b->width(), 50);
        delete root;
    }

    // Laid out wide and then narrowed, a view that does not scroll sideways keeps its content
    // as wide as itself; one that does scrolls to what its content needs.
    void aScrollViewsContentFollowsItAlongAnAxisItDoesNotScroll_data()
    {
        QTest::addColumn<QString>("scrollH");
        QTest::addColumn<int>("contentWidth"); // at 500 px, after 1200
        QTest::newRow("not sideways") << "false" << 500;
        QTest::newRow("sideways") << "true" << 1200;
    }

    // Widens the view and then narrows it, with a child whose hint stays at the width it was last
    // given. Where the view does not scroll sideways the content has to ignore that hint and come
    // down to 500; where it does, the hint sets the content's width.
    void aScrollViewsContentFollowsItAlongAnAxisItDoesNotScroll()
    {
        QFETCH(QString, scrollH);
        QFETCH(int, contentWidth);
        QWidget *root = shownWindow(qPrintable(
            QStringLiteral("<layoutPanel nameTable=\"sv\"><scrollViewUI name=\"view\" "
                           "scrollH=\"%1\" layout.width=\"fill\" layout.height=\"fill\"/>"
                           "</layoutPanel>")
                .arg(scrollH)));
        const auto cleanup = qScopeGuard([root] { delete root; });
        auto *view = elementByName<QScrollArea>("@sv:view");
        QVERIFY(view);
        auto *grows = new KeepsItsSize;
        setLayoutWidth(grows, "fill");
        setLayoutHeight(grows, "40");
        addChildElement(view, grows);
        for (const int width : {1200, 500}) {
            root->resize(width, 100);
            flushLayouts();
            // Resizing can post further events that ask for another layout, so events are run
            // between two passes and the sizes below are the final ones.
            QCoreApplication::processEvents();
            flushLayouts();
        }
        QCOMPARE(view->viewport()->width(), 500);
        QCOMPARE(view->widget()->width(), contentWidth);
        QCOMPARE(grows->width(), contentWidth);
        // The bar can move by what does not fit: 1200 - 500 = 700 sideways, and 0 for the view
        // whose content follows its width.
        QCOMPARE(view->horizontalScrollBar()->maximum(), contentWidth - 500);
    }

    void aChooserMakesItsDropDownWhenFirstOpened()
    {
        // Under a style sheet every element moved into a parent is told that its style changed,
        // which makes a chooser build its drop-down; one made in place is not.
        qApp->setStyleSheet("QComboBox { padding: 0 4px; }");
        registerComboBoxTag();
        QWidget *root = shownWindow("<layoutPanel nameTable=\"cb\"><comboBoxUI name=\"c\" "
                                    "layout.width=\"120\" layout.height=\"30\"/></layoutPanel>");
        auto *combo = elementByName<ComboBoxElement>("@cb:c");
        QVERIFY(combo && combo->isVisible());
        combo->addIdItem("十条", 10);
        // Adding an item must not build the drop-down either. QComboBox makes its list view when
        // it is first needed, and it would be found here as a descendant.
        QVERIFY(combo->findChildren<QAbstractItemView *>().isEmpty());
        combo->showPopup();
        QVERIFY(!combo->findChildren<QAbstractItemView *>().isEmpty());
        combo->hidePopup();
        qApp->setStyleSheet(QString());
        delete root;
    }

    void autoPanelsFollowAGrowingText()
    {
        QWidget *root = shownWindow(
            "<layoutPanel nameTable=\"gr\" layout.horizon=\"true\">"
            "<layoutEleUI name=\"outer\" layout.horizon=\"true\"><layoutEleUI name=\"inner\" "
            "layout.horizon=\"true\">"
            "<shapeText name=\"t\" content=\"1\"/></layoutEleUI></layoutEleUI>"
            "<buttonUI name=\"after\" content=\"ok\" layout.width=\"40\"/></layoutPanel>");
        QWidget *text = elementByName("@gr:t");
        QWidget *after = elementByName("@gr:after");
        const int before = after->x();
        // The text is two panels down; its new width has to pass through inner and outer before
        // the button beside them moves.
        setElementText(text, "12345678901234567890");
        QTRY_VERIFY2(after->x() > before + 50, qPrintable(QString::number(after->x())));
        // Neither panel has padding, so the outer one ends up just as wide as the text.
        QTRY_COMPARE(elementByName("@gr:outer")->width(), text->width());
        delete root;
    }

    void widgetKindsFromAttributes()
    {
        LayoutPanel host;
        QWidget *root = loadLayoutString(
            "<layoutPanel nameTable=\"w\">\n"
            "            <editUI name=\"pwd\" password=\"true\" placeholder=\"密码\"/>\n"
            "            <editUI name=\"note\" multiline=\"true\" readOnly=\"true\" "
            "content=\"a&#10;b\"/>\n"
            "            <buttonUI name=\"c\" type=\"check\" content=\"记住密码\" "
            "checked=\"true\"/>\n"
            "            <buttonUI name=\"r1\" type=\"radio\" group=\"g\" checked=\"true\"/>\n"
            "            <layoutEleUI><buttonUI name=\"r2\" type=\"radio\" "
            "group=\"g\"/></layoutEleUI>\n"
            "            <shapePicture name=\"pic\" image=\"image/none.png\"/>\n"
            "            <shapeGif name=\"gif\"/>\n"
            "            <scrollViewUI name=\"view\"><shapeText id=\"7\" content=\"in "
            "view\"/></scrollViewUI>\n"
            "            </layoutPanel>",
            &host);
        QVERIFY(root);
        QCOMPARE(elementByName<QLineEdit>("@w:pwd")->echoMode(), QLineEdit::Password);
        auto *note = elementByName<QPlainTextEdit>("@w:note");
        QVERIFY(note && note->isReadOnly());
        // The layout writes the line break as a character reference, because XML turns a raw line
        // break in an attribute into a space.
        QCOMPARE(elementText(note), QString("a\nb"));
        QVERIFY(elementByName<QCheckBox>("@w:c")->isChecked());
        auto *r2 = elementByName<QRadioButton>("@w:r2");
        // Qt keeps radio buttons exclusive by itself only among children of one parent. These two
        // have different parents, so the group attribute has to join them.
        r2->click(); // one group across parents
        QVERIFY(!elementByName<QRadioButton>("@w:r1")->isChecked());
        // An element written inside a scroll view is found as the view's own child, although Qt
        // places a content widget between them.
        QVERIFY(childById(elementByName("@w:view"), 7));
        QVERIFY(qobject_cast<PictureElement *>(elementByName("@w:pic"))->image().isNull());
    }

    void brokenLayoutsLeaveNothingBehind_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::newRow("malformed") << QByteArray("<layoutPanel><shapeText></layoutPanel>");
        // The named text stands before the unknown tag, so a loader that builds as it reads has
        // already made and named it when it fails.
        QTest::newRow("unknown tag") << QByteArray(
            "<layoutPanel nameTable=\"x\"><shapeText name=\"a\"/><noSuchUI/></layoutPanel>");
        QTest::newRow("empty") << QByteArray("");
    }

    void brokenLayoutsLeaveNothingBehind()
    {
        QFETCH(QByteArray, xml);
        LayoutPanel host;
        QString error;
        QCOMPARE(loadLayoutString(xml, &host, &error), nullptr);
        QVERIFY(!error.isEmpty());
        // Matters for the row with the unknown tag, the only one that names an element: its name
        // must not stay in the table.
        QCOMPARE(elementByName("@x:a"), nullptr);
        // Widgets made before the failure may still hang under the host until they are deleted;
        // what counts is that none of them is live.
        for (QWidget *w : childElements(&host))
            QVERIFY(!isLive(w));
    }

    void registeredTagsLoadWithCommonAttributes()
    {
        // The factory reads only its own attribute. Name, content and id are applied to whatever
        // widget it returns, which the checks below rely on.
        registerTag("badgeUI", [](const LayoutNode &node, LayoutContext &) -> QWidget * {
            auto *l = new QLabel;
            l->setProperty("level", node.number("level"));
            return l;
        });
        LayoutPanel host;
        QVERIFY(loadLayoutString("<layoutPanel nameTable=\"r\"><badgeUI name=\"b\" level=\"3\" "
                                 "content=\"new\" id=\"5\"/></layoutPanel>",
                                 &host));
        QWidget *b = elementByName("@r:b");
        QVERIFY(b);
        QCOMPARE(b->property("level").toInt(), 3);
        QCOMPARE(elementText(b), QString("new"));
        QCOMPARE(elementId(b), 5);
    }

    void themeNamesColoursAndFonts()
    {
        QVERIFY(parseTheme(
            "<resource><color name=\"primary\" value=\"#2F6BFF\"/>"
            "<color name=\"primaryDark\" value=\"#112233\"/>"
            "<font name=\"ID_FONT_2\" family=\"WenQuanYi Micro Hei\" size=\"13\" weight=\"bold\"/>"
            "<style><![CDATA[a { color: @primaryDark; } b { color: @primary; "
            "}]]></style></resource>"));
        // primary is the beginning of primaryDark. Replacing the shorter name first would leave
        // the first rule with #ff2f6bff followed by Dark, so whole names have to be matched.
        // Colours come out with their alpha in front.
        QCOMPARE(themeStyleSheet(), QString("a { color: #ff112233; } b { color: #ff2f6bff; }"));
        QCOMPARE(themeColor("primary"), QColor("#2F6BFF"));
        QCOMPARE(themeFont("@ID_FONT_2").pixelSize(), 13);
        QCOMPARE(themeFont("ID_FONT_2").weight(), QFont::Bold);
        QVERIFY(!hasThemeFont("ID_FONT_9"));
        QVERIFY(!parseTheme("<resource><color"));
        QCOMPARE(themeColor("primary"), QColor("#2F6BFF")); // a broken theme changes nothing
    }

    void themeFontsTakeAHintingPreference()
    {
        QVERIFY(parseTheme("<resource><font name=\"plain\" size=\"13\" hinting=\"none\"/>"
                           "<font name=\"crisp\" size=\"13\" hinting=\"full\"/>"
                           "<font name=\"usual\" size=\"13\"/>"
                           "<style>x { color: @nosuch; }</style></resource>"));
        QCOMPARE(themeFont("plain").hintingPreference(), QFont::PreferNoHinting);
        QCOMPARE(themeFont("crisp").hintingPreference(), QFont::PreferFullHinting);
        // A font that states no hinting takes the application font's preference, so the expected
        // value is read from there and not written down.
        QCOMPARE(themeFont("usual").hintingPreference(), QApplication::font().hintingPreference());
        QCOMPARE(themeStyleSheet(), QString("x { color: @nosuch; }")); // no such colour: kept
    }

    void imageFilesAreReadWhateverTheirSuffixSays()
    {
        QTemporaryDir dir;
        QImage image(6, 4, QImage::Format_ARGB32);
        image.fill(Qt::red);
        const QString png = dir.filePath("a.png");
        const QString misnamed = dir.filePath("b.jpg"); // PNG content under another suffix
        QVERIFY(image.save(png, "PNG"));
        QVERIFY(image.save(misnamed, "PNG"));
        for (const QString &file : {png, misnamed}) {
            QPixmap pixmap;
            QVERIFY2(loadPixmapFile(pixmap, file), qPrintable(file));
            QCOMPARE(pixmap.size(), QSize(6, 4));
        }
        QPixmap none;
        QVERIFY(!loadPixmapFile(none, dir.filePath("missing.png")));
        QVERIFY(none.isNull());
        QCOMPARE(iconFromFile(png).availableSizes(), QList<QSize>{QSize(6, 4)});
    }

    void messageProcedureSeesMessagesBeforeTheirEvents()
    {
        QStringList seen;
        int changes = 0;
        LayoutPanel host; // after what the handlers write to: it goes first
        loadLayoutString(
            "<layoutPanel nameTable=\"m\"><editUI name=\"e\"/><buttonUI name=\"b\"/></layoutPanel>",
            &host);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QWidget *edit = elementByName("@m:e");
        registerEvent(edit, Event::Message, [&](EventArgs &a) {
            seen << QString::number(a.message);
            return false;
        });
        // Called with the text of a key before the edit gets it. Returning true stops it there, so
        // x reaches neither the field nor EditChanged.
        registerEvent(edit, Event::Char, [&](EventArgs &a) {
            seen << "char:" + a.text;
            return a.text == "x"; // swallow x
        });
        registerEvent(edit, Event::EditChanged, [&] { ++changes; });
        edit->setFocus();
        QTest::keyClicks(edit, "ax");
        // Of the two keys only a got through: the text is a, and one change is counted, not two.
        QCOMPARE(elementText(edit), QString("a"));
        QCOMPARE(changes, 1);
        QTest::mouseDClick(edit, Qt::LeftButton);
        // Looked up one by one, since the message handler records every message it is given and
        // the full list is not fixed here.
        QVERIFY(seen.contains("39"));
        QVERIFY(seen.contains("char:a"));
        QVERIFY(seen.contains("14"));
    }
};

// Makes the QApplication that widgets need before any slot runs. The moc file included after it is
// needed because the class is declared in this source file and not in a header.
QTEST_MAIN(ToolkitElementsTest)
#include "toolkit_elements_test.moc"
