// The flows every coming page is built on, on fixture layouts against a scripted service: row
// actions (delete, bulk, lock), the filter layer, a list in a layer, the card text dialog, and
// what every list gets: its row context menu and its keys.
// What the user sees and what was sent are checked; replies that come too late are dropped.
#include "app/startup.h"
#include "loopback_http_server.h"
#include "shell/external_links.h"
#include "shell/layers.h"
#include "shell/session_body.h"
#include "shell/settings.h"
#include "support/paging.h"
#include "support/screenshot.h"
#include "support/toast.h"
#include "support/widget_driver.h"
#include "toolkit/element.h"
#include "toolkit/element_layout.h"
#include "toolkit/events.h"
#include "toolkit/idle_work.h"
#include "toolkit/layout_loader.h"
#include "toolkit/list_box.h"
#include "toolkit/names.h"
#include "toolkit/parking.h"
#include "ui/card_text.h"
#include "ui/combo_fill.h"
#include "ui/filter_layer.h"
#include "ui/list_context_menu.h"
#include "ui/list_page.h"
#include "ui/row_actions.h"
#include "ui/view_page.h"
#include "json/json_document.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <memory>
#include <vector>

using namespace driver;

namespace {

const char *const kPage =
    R"(<layoutPanel nameTable="%1" style="%2" layout.width="fill" layout.height="fill" layout.padding="20,20,20,20">
  <layoutEleUI style="listCard" layout.width="fill" layout.height="fill">
    <layoutEleUI layout.horizon="true" layout.width="fill" layout.height="44" layout.space="8">
      <editUI name="key" placeholder="账号" layout.width="160" layout.height="32"/>
      <buttonUI name="search" content="搜索" style="primary" layout.width="80" layout.height="32"/>
      <buttonUI name="screen" content="筛选" style="secondary" layout.width="80" layout.height="32"/>
      <buttonUI name="delSet" content="批量删除" style="secondary" layout.width="96" layout.height="32"/>
      <buttonUI name="out" content="关闭" style="secondary" layout.width="80" layout.height="32"/>
    </layoutEleUI>
    <layoutEleUI name="listTop" style="listTop" layout.width="fill" layout.height="44"/>
    <listBoxUI name="list" layout.width="fill" layout.height="fill"/>
    <layoutEleUI name="body" style="pagingHost" layout.width="fill" layout.height="56"/>
  </layoutEleUI>
</layoutPanel>)";

const char *const kTemplate = R"(<listItemTemplate>
  <layoutEleUI layout.horizon="true" layout.width="fill" layout.height="fill">
    <layoutEleUI name="复选" layout.width="48" layout.height="fill" layout.alignH="center" layout.alignV="center">
      <buttonUI id="1" style="checkMark" layout.width="16" layout.height="16"/>
    </layoutEleUI>
    <layoutEleUI name="账号" layout.width=":1" layout.height="fill" layout.alignV="center" layout.padding="0,5,0,5">
      <shapeText bind="userName" style="cellText" layout.width="fill" layout.height="fill"/>
    </layoutEleUI>
    <layoutEleUI name="操作" layout.width="120" layout.height="fill" layout.horizon="true" layout.alignV="center">
      <buttonUI id="101" bind="lock" style="rowAction" layout.width="auto" layout.height="24"/>
      <buttonUI id="102" bind="dele" style="rowAction" layout.width="auto" layout.height="24"/>
    </layoutEleUI>
  </layoutEleUI>
</listItemTemplate>)";

const char *const kFilter =
    R"(<layoutPanel nameTable="fxScreen" style="dialogMask" layout.width="fill" layout.height="fill" layout.alignH="center" layout.alignV="center">
  <layoutEleUI style="dialog" layout.width="400" layout.height="auto" layout.padding="20,20,20,20" layout.space="10">
    <buttonUI name="out" content="×" style="close" layout.width="32" layout.height="32"/>
    <editUI name="user" placeholder="账号" layout.width="fill" layout.height="36"/>
    <layoutEleUI layout.horizon="true" layout.width="fill" layout.height="36" layout.space="10">
      <buttonUI name="cancel" content="清除" style="secondary" layout.width="96" layout.height="fill"/>
      <buttonUI name="oper" content="筛选" style="primary" layout.width="96" layout.height="fill"/>
    </layoutEleUI>
  </layoutEleUI>
</layoutPanel>)";

// The sent body of a recorded request: the envelope's data, decoded.
JsonDocument sentBody(const RecordedRequest &request)
{
    JsonDocument envelope;
    envelope.load(request.body);
    JsonDocument body;
    body.load(QByteArray::fromHex(envelope.getText("data").toLatin1()));
    return body;
}

QString actionOf(const RecordedRequest &request)
{
    return QString::fromUtf8(request.target).section('/', -1);
}

QStringList menuCaptions(QMenu *menu)
{
    QStringList captions;
    for (QAction *a : menu->actions())
        if (!a->isSeparator())
            captions.append(a->text());
    return captions;
}

QAction *menuAction(QMenu *menu, const QString &caption)
{
    for (QAction *a : menu ? menu->actions() : QList<QAction *>())
        if (a->text() == caption)
            return a;
    return nullptr;
}

// A key pressed in the main window, made active first (a closed popup may have taken that).
void pressKey(QKeyCombination key)
{
    mainWindow()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(mainWindow()));
    QTest::keyClick(mainWindow(), key.key(), key.keyboardModifiers());
}

} // namespace

class FlowsGuiTest : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    std::atomic_bool holdReplies{false};
    std::atomic_bool refuseChanges{false};
    std::atomic_bool serviceDown{false}; // a gateway's error page in the service's place

    // The scripted service: lists answer with three rows of whatever page was asked, changes
    // succeed (or are refused), and while holdReplies is set changes wait before answering.
    LoopbackHttpServer service{[this](const RecordedRequest &request) {
        CannedReply reply;
        const QString action = actionOf(request);
        if (serviceDown.load()) {
            reply.status = 502;
            reply.body = "<html><body>502 Bad Gateway</body></html>";
            return reply;
        }
        if (request.target.startsWith("/code/")) {
            reply.status = 404;
            return reply;
        }
        if (action == "getClientInfo") {
            reply.body = R"({"status":200,"msg":"","data":{"ver":"","data":""}})";
        } else if (action == "getFx" || action == "getFxGoods") {
            const int curr = sentBody(request).getInt("curr");
            reply.body = QStringLiteral(
                             R"({"status":200,"msg":"","count":23,"limit":10,"curr":%1,)"
                             R"("data":[{"id":42,"userName":"alice","lock":"锁定","dele":"删除"},)"
                             R"({"id":43,"userName":"bob","lock":"锁定","dele":"删除"},)"
                             R"({"id":44,"userName":"carol","lock":"","dele":"删除"}]})")
                             .arg(curr)
                             .toUtf8();
        } else if (action == "getFxKinds") {
            // The kinds of one software; software 1's answer waits while holdReplies is set.
            const qint64 app = sentBody(request).getInt64("appid");
            while (app == 1 && holdReplies.load())
                QThread::msleep(5);
            reply.body =
                QStringLiteral(R"({"status":200,"msg":"","data":[{"name":"种类%1","id":%1}]})")
                    .arg(app)
                    .toUtf8();
        } else {
            while (holdReplies.load())
                QThread::msleep(5);
            reply.body = refuseChanges.load() ? QByteArray(R"({"status":403,"msg":"没有权限"})")
                                              : QByteArray(R"({"status":200,"msg":"操作成功."})");
        }
        return reply;
    }};

    QString fixture(const QString &name, const QByteArray &text)
    {
        QFile f(dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(text);
        f.close();
        return QDir(settings().viewsDir).relativeFilePath(f.fileName());
    }

    // A page that is a form: two fields, the first filled by its set-up, and a submit button whose
    // clicks are noted in clicked.
    ViewPageSpec formPage(const QString &table, QStringList &clicked)
    {
        const QString file = fixture(
            table + ".xml",
            QStringLiteral(
                R"(<layoutPanel nameTable="%1" style="pageHost" layout.width="fill" layout.height="fill" layout.space="8">
  <editUI name="user" layout.width="160" layout.height="32"/>
  <editUI name="code" layout.width="160" layout.height="32"/>
  <buttonUI name="go" content="登录" style="primary" layout.width="80" layout.height="32"/>
</layoutPanel>)")
                .arg(table)
                .toUtf8());
        return {
            .layout = file,
            .table = table,
            .parent = "main",
            .clicks = {"go"},
            .clicked = [&clicked](ViewPage &, const QString &name, QWidget *) { clicked << name; },
            .loaded = [](ViewPage &p) { setEditText(p.named("user"), "remembered"); },
            .submit = "go",
        };
    }

    QString pageFile, layerFile, templateFile, filterFile;
    std::unique_ptr<ListPage> page;
    std::unique_ptr<ListPage> layerList;
    std::unique_ptr<FilterLayer> filter;

    ListBoxElement *list(ListPage &p) { return qobject_cast<ListBoxElement *>(p.list()); }

    QAbstractButton *rowButton(ListPage &p, int row, int id)
    {
        return qobject_cast<QAbstractButton *>(list(p)->templateObject(row, id));
    }

    // The requests of one action sent since the mark.
    QList<JsonDocument> sent(const QString &action, int since)
    {
        QList<JsonDocument> bodies;
        const QList<RecordedRequest> all = service.requests();
        for (int i = since; i < all.size(); ++i)
            if (actionOf(all[i]) == action)
                bodies.append(sentBody(all[i]));
        return bodies;
    }
    int mark() { return int(service.requests().size()); }

    // A chooser alone in a panel of its own (closed after each test).
    Element chooserPanel;
    QWidget *openChooser()
    {
        chooserPanel = loadLayoutString(
            QByteArray(
                R"(<layoutPanel nameTable="fxChooser"><comboBoxUI name="box"/></layoutPanel>)"),
            elementByName("@main:body"));
        return elementByName("@fxChooser:box");
    }

    void openPage()
    {
        page->load();
        QVERIFY(page->isOpen());
        QTRY_VERIFY(!isLoading() && list(*page)->rowCount() == 3);
        QTRY_VERIFY(rowButton(*page, 2, 1));
    }

    const RowsAction removeChecked{
        .action = "delFx",
        .fields = "id userName-",
        .questions = {"确定删除?删除后将不可恢复!!", "删除后不可恢复,请再次确认!!!"},
    };
    const RowsAction lockRow{
        .action = "setFx",
        .keys =
            [](ListPage &page, int row, JsonDocument &body) {
                const qint64 id = page.cell(row, "id").toLongLong();
                if (id == 0)
                    return QStringLiteral("错误的数据.");
                body.setInt64("data.id", id);
                body.setInt("data.type", 1);
                return QString();
            },
    };

    // The program's idle moments: QTRY_* and qWait never wait for events.
    void waitForIdleWork() { QVERIFY(runUntilIdleWorkDone(10000)); }

  private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        setScreenshotPrefix("flows_");
        qputenv("ORVANDEL_BASE_URL", service.url().toUtf8());
        QVERIFY(openMainWindow(QApplication::arguments()));
        QVERIFY(QTest::qWaitForWindowExposed(mainWindow()));
        mainWindow()->resize(1024, 768);
        mainWindow()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(mainWindow()));
        QTRY_COMPARE(toastText(), QStringLiteral("验证码获取失败,请重试."));

        pageFile = fixture("fxPage.xml", QString(kPage).arg("fx", "pageHost").toUtf8());
        layerFile = fixture("fxGoods.xml", QString(kPage).arg("fxGoods", "dialogMask").toUtf8());
        templateFile = fixture("fxTemp.xml", kTemplate);
        filterFile = fixture("fxScreen.xml", kFilter);
        const QStringList columns{"id", "userName", "lock", "dele"};
        page = std::make_unique<ListPage>(ListPageSpec{
            .layout = pageFile,
            .table = "fx",
            .action = "getFx",
            .columns = columns,
            .actions = {{101, "lock"}, {102, "dele"}},
            .rowTemplate = templateFile,
            .parent = "main",
            .keys = [](ListPage &, JsonDocument &body) { body.setText("quick", "yes"); },
            .rowAction =
                [this](ListPage &p, QWidget *button, int, const QString &caption) {
                    if (caption == "锁定")
                        runRowsAction(p, lockRow, button);
                },
        });
        layerList = std::make_unique<ListPage>(ListPageSpec{
            .layout = layerFile,
            .table = "fxGoods",
            .action = "getFxGoods",
            .columns = columns,
            .rowTemplate = templateFile,
            .parent = "main",
            .keys =
                [](ListPage &p, JsonDocument &body) {
                    body.setInt64("classid", p.parameters().getInt64("classId"));
                },
            .keysFirst = true,
            .firstPageButtons = {"search"},
        });
        filter = std::make_unique<FilterLayer>(
            *page, FilterLayerSpec{
                       .layout = filterFile,
                       .table = "fxScreen",
                       .restore =
                           [](FormLayer &form, const JsonDocument &stored) {
                               form.setText("user", stored.getText("userName"));
                           },
                       .read =
                           [](FormLayer &form, JsonDocument &body) {
                               const QString user = form.text("user");
                               if (user == "x")
                                   return FormCheck::fail("账号太短.");
                               body.setInt64("appid", 0);
                               body.setText("userName", user);
                               return FormCheck{};
                           },
                   });
    }

    void init()
    {
        holdReplies = false;
        refuseChanges = false;
        destroyElement(toastRoot());
        openPage();
    }

    void cleanup()
    {
        holdReplies = false;
        setClipboardWriter({});
        if (QMenu *menu = listContextMenu())
            menu->close();
        if (QWidget *sure = confirmLayer())
            destroyElement(sure);
        filter->form().close();
        page->unload();
        layerList->unload();
        destroyElement(chooserPanel);
        QTRY_VERIFY(!isLoading());
    }

    void nothingCheckedSendsNothing()
    {
        const int before = mark();
        runRowsAction(*page, removeChecked);
        QCOMPARE(toastText(), QString("请选择数据."));
        QVERIFY(!confirmLayer());
        QCOMPARE(sent("delFx", before).size(), 0);
    }

    void noAtEitherQuestionSendsNothing_data()
    {
        QTest::addColumn<int>("yesBeforeNo");
        QTest::newRow("no at the first") << 0;
        QTest::newRow("no at the second") << 1;
    }

    void noAtEitherQuestionSendsNothing()
    {
        QFETCH(int, yesBeforeNo);
        const int before = mark();
        click(rowButton(*page, 0, 1));
        runRowsAction(*page, removeChecked);
        QCOMPARE(elementText(elementByName("@layerSure:msg")), removeChecked.questions[0]);
        for (int i = 0; i < yesBeforeNo; ++i)
            click("@layerSure:oper");
        if (yesBeforeNo == 1)
            QCOMPARE(elementText(elementByName("@layerSure:msg")), removeChecked.questions[1]);
        click("@layerSure:cancel");
        QVERIFY(!confirmLayer());
        QVERIFY(!isLoading()); // a guarded send would have shown the layer at once
        QCOMPARE(sent("delFx", before).size(), 0);
    }

    void yesTwiceSendsTheCheckedRowsThenReloadsPageOneWithTheFilterKept()
    {
        // A filter is set and the bar is on page 2 when the rows are deleted.
        QVERIFY(filter->open());
        type("@fxScreen:user", "bob");
        click("@fxScreen:oper");
        QTRY_VERIFY(!isLoading() && !filter->form().isOpen());
        click(pagingElement(element("@fx:body"), "next"));
        QTRY_COMPARE(page->paging().figures().current, 2);
        QTRY_VERIFY(!isLoading());

        const int before = mark();
        click(rowButton(*page, 0, 1));
        click(rowButton(*page, 2, 1));
        runRowsAction(*page, removeChecked);
        screenshot("second_question");
        click("@layerSure:oper");
        click("@layerSure:oper");
        QTRY_COMPARE(toastText(), QString("操作成功."));
        const QList<JsonDocument> removed = sent("delFx", before);
        QCOMPARE(removed.size(), 1);
        QCOMPARE(removed[0].toJson("data"),
                 QString(R"([{"id":42,"userName":"alice"},{"id":44,"userName":"carol"}])"));
        QVERIFY(removed[0].toJson().startsWith(R"({"user":"","token":"","data":[)"));
        QTRY_COMPARE(sent("getFx", before).size(), 1);
        const JsonDocument reload = sent("getFx", before)[0];
        QCOMPARE(reload.getInt("curr"), 1);
        QCOMPARE(reload.getText("userName"), QString("bob")); // the filter, not the quick keys
        QVERIFY(reload.getText("quick").isEmpty());
        QTRY_COMPARE(page->paging().figures().current, 1);
    }

    void aRowActionSendsAtOnceWithTheRowsKeys()
    {
        const int before = mark();
        click(rowButton(*page, 1, 101)); // bob's "锁定"
        QTRY_COMPARE(toastText(), QString("操作成功."));
        const QList<JsonDocument> locked = sent("setFx", before);
        QCOMPARE(locked.size(), 1);
        QCOMPARE(locked[0].toJson("data"), QString(R"({"id":43,"type":1})"));
        // carol's row has no caption for it: the button is hidden.
        QVERIFY(!rowButton(*page, 2, 101)->isVisible());
    }

    void aRefusalShowsItsMessageAndKeepsThePage()
    {
        refuseChanges = true;
        const int before = mark();
        click(rowButton(*page, 0, 101));
        QTRY_COMPARE(toastText(), QString("没有权限"));
        QCOMPARE(sent("getFx", before).size(), 0);
        QCOMPARE(list(*page)->rowCount(), 3);
    }

    void thePageClosedWhileAQuestionIsUpSendsNothing()
    {
        const int before = mark();
        click(rowButton(*page, 0, 1));
        runRowsAction(*page, removeChecked);
        page->unload();
        click("@layerSure:oper"); // the answer comes after its page has gone
        QVERIFY(!confirmLayer()); // no second question either
        QVERIFY(!isLoading());
        QCOMPARE(sent("delFx", before).size(), 0);
    }

    void aLateReplyForAClosedPageIsDropped()
    {
        holdReplies = true;
        const int before = mark();
        click(rowButton(*page, 0, 101));
        QTRY_COMPARE(sent("setFx", before).size(), 1);
        QVERIFY(isLoading());
        page->unload();
        destroyElement(toastRoot());
        holdReplies = false;
        QTRY_VERIFY(!isLoading()); // the reply has been handled: the layer goes first
        QVERIFY(toastText().isEmpty());
        QCOMPARE(sent("getFx", before).size(), 0);
    }

    void sendThenShowGoesOutWhileAnotherRequestHoldsTheLayer()
    {
        RowsAction removeNow = removeChecked;
        removeNow.questions = {"确定删除?"};
        removeNow.guard = Guard::SendThenLoading;
        click(rowButton(*page, 1, 1));
        QVERIFY(beginLoading()); // another request holds the layer
        const int before = mark();
        runRowsAction(*page, removeNow);
        click("@layerSure:oper");
        QTRY_COMPARE(sent("delFx", before).size(), 1);
        QTRY_COMPARE(toastText(), QString("操作成功."));
        QTRY_VERIFY(!isLoading()); // after the reload of page 1 it asked for
    }

    void theFilterLayerStoresRestoresClearsAndKeeps()
    {
        int before = mark();
        QVERIFY(filter->open());
        type("@fxScreen:user", "x");
        click("@fxScreen:oper");
        QCOMPARE(toastText(), QString("账号太短.")); // a failed check keeps the layer
        QVERIFY(filter->form().isOpen());
        type("@fxScreen:user", "alice");
        screenshot("filter_layer");
        click("@fxScreen:oper");
        QTRY_VERIFY(!filter->form().isOpen() && !isLoading());
        QVERIFY(page->isFiltered());
        const JsonDocument filtered = sent("getFx", before).value(0);
        // The filter as built, keys in order, then only the paging keys.
        QCOMPARE(
            filtered.toJson(),
            QString(R"({"user":"","token":"","appid":0,"userName":"alice","curr":1,"limit":10})"));

        // Reopened, the layer shows the stored filter; "out" closes and keeps it.
        QVERIFY(filter->open());
        QCOMPARE(edit("@fxScreen:user")->text(), QString("alice"));
        click("@fxScreen:out");
        QVERIFY(!filter->form().isOpen());
        QVERIFY(page->isFiltered());

        // "cancel" clears it and asks page 1 with the quick keys again.
        before = mark();
        QVERIFY(filter->open());
        click("@fxScreen:cancel");
        QTRY_COMPARE(sent("getFx", before).size(), 1);
        QVERIFY(!page->isFiltered());
        // The quick keys again, after the paging keys as this page states them.
        QCOMPARE(sent("getFx", before)[0].toJson(),
                 QString(R"({"user":"","token":"","curr":1,"limit":10,"quick":"yes"})"));
        QVERIFY(!filter->form().isOpen());

        // The filter ends with the page.
        QVERIFY(filter->open());
        type("@fxScreen:user", "carol");
        click("@fxScreen:oper");
        QTRY_VERIFY(page->isFiltered() && !isLoading());
        page->load();
        QVERIFY(!page->isFiltered());
    }

    void anActiveFilterShowsItselfAndOneClickClearsIt()
    {
        auto *screen = qobject_cast<QAbstractButton *>(element("@fx:screen"));
        QLineEdit *search = edit("@fx:key");
        QCOMPARE(screen->text(), QString("筛选"));
        QVERIFY(filter->open());
        type("@fxScreen:user", "alice");
        click("@fxScreen:oper");
        QTRY_VERIFY(page->isFiltered() && !isLoading());
        // The button says so, whole; the quick search says the filter applies in its place.
        QCOMPARE(screen->text(), QString("筛选 (已启用)"));
        flushLayouts();
        QVERIFY(screen->width() >= screen->fontMetrics().horizontalAdvance(screen->text()));
        QCOMPARE(search->placeholderText(), QString("已按筛选条件显示"));
        QAction *clear = search->findChild<QAction *>("clearFilter");
        QVERIFY(clear && clear->isVisible());
        QCOMPARE(clear->toolTip(), QString("清除筛选"));
        screenshot("filter_on");

        // One click on its mark: the filter is gone and page 1 comes with the quick keys.
        const int before = mark();
        clear->trigger();
        QTRY_COMPARE(sent("getFx", before).size(), 1);
        QCOMPARE(sent("getFx", before)[0].toJson(),
                 QString(R"({"user":"","token":"","curr":1,"limit":10,"quick":"yes"})"));
        QTRY_VERIFY(!isLoading());
        QVERIFY(!page->isFiltered());
        QCOMPARE(screen->text(), QString("筛选"));
        QCOMPARE(layoutWidth(screen), QString("80"));
        QCOMPARE(search->placeholderText(), QString("账号"));
        QVERIFY(!clear->isVisible());
    }

    void aListInALayerHasItsOwnBarParametersAndClose()
    {
        JsonDocument parameters;
        parameters.load();
        parameters.setInt64("classId", 77);
        const int before = mark();
        layerList->open(parameters);
        QTRY_VERIFY(!isLoading() && list(*layerList)->rowCount() == 3);
        // The layer's own key first, as its request states, then the paging keys.
        QCOMPARE(sent("getFxGoods", before).value(0).toJson(),
                 QString(R"({"user":"","token":"","classid":77,"curr":1,"limit":10})"));
        // Its paging bar is its own: the page under it stays where it was.
        click(pagingElement(element("@fxGoods:body"), "next"));
        QTRY_COMPARE(layerList->paging().figures().current, 2);
        QCOMPARE(page->paging().figures().current, 1);
        QCOMPARE(sent("getFxGoods", before).value(1).getInt64("classid"), 77);
        screenshot("layer_list");
        click("@fxGoods:out");
        QVERIFY(!layerList->isOpen());
        QVERIFY(page->isOpen());
    }

    void aSilentChooserFillShowsNoToastAndRunsItsFailure()
    {
        QWidget *box = openChooser();
        QVERIFY(box);
        addComboItem(box, "旧项", 9);
        refuseChanges = true;
        bool failed = false;
        requestComboFill(box,
                         {.action = "getFxGroups",
                          .body = newSessionBody(),
                          .placeholders = {{"不限", -1}},
                          .failure = [&failed](QWidget *, const JsonDocument &) { failed = true; },
                          .silent = true});
        QTRY_VERIFY(failed);
        QCOMPARE(toastText(), QString());
    }

    void aChoosersLateReplyForAnEarlierChoiceIsDropped()
    {
        QWidget *box = openChooser();
        QVERIFY(box);
        const auto kindsOf = [box](qint64 app) {
            JsonDocument body = newSessionBody();
            body.setInt64("appid", app);
            requestComboFill(
                box, {.action = "getFxKinds", .body = body, .placeholders = {{"不限", -1}}});
        };
        holdReplies = true;
        const int before = mark();
        kindsOf(1);
        kindsOf(2);
        QTRY_COMPARE(comboItems(box), QString("不限|种类2"));
        QCOMPARE(sent("getFxKinds", before).size(), 2);
        holdReplies = false;
        // Software 1's reply comes last and must not replace the later choice's kinds.
        QTest::qWait(200);
        QCOMPARE(comboItems(box), QString("不限|种类2"));
    }

    void aMissingLayoutStopsTheListWithTheLoadersToastOrSilentlyWhenDirect_data()
    {
        QTest::addColumn<ViewLoading>("loading");
        QTest::addColumn<QString>("toast");
        QTest::newRow("loader") << ViewLoading::Loader << QString("未找到到欲载入的视图.");
        QTest::newRow("direct") << ViewLoading::Direct << QString();
    }

    void aMissingLayoutStopsTheListWithTheLoadersToastOrSilentlyWhenDirect()
    {
        QFETCH(ViewLoading, loading);
        QFETCH(QString, toast);
        page->unload();
        destroyElement(toastRoot());
        ListPage missing({.layout = "fxNowhere.xml",
                          .table = "fxNowhere",
                          .action = "getFx",
                          .parent = "main",
                          .loading = loading});
        const int before = mark();
        missing.load();
        QVERIFY(!missing.isOpen());
        QCOMPARE(toastText(), toast);
        // The list that does load sends the only request.
        openPage();
        QCOMPARE(sent("getFx", before).size(), 1);
    }

    void aFirstPageButtonFetchesPageOneWithTheListsKeys()
    {
        JsonDocument parameters;
        parameters.load();
        parameters.setInt64("classId", 77);
        layerList->open(parameters);
        QTRY_VERIFY(!isLoading() && list(*layerList)->rowCount() == 3);
        layerList->request(3);
        QTRY_VERIFY(!isLoading() && layerList->paging().figures().current == 3);
        const int before = mark();
        click("@fxGoods:search");
        QTRY_COMPARE(sent("getFxGoods", before).size(), 1);
        QCOMPARE(sent("getFxGoods", before)[0].getInt("curr"), 1);
        QCOMPARE(sent("getFxGoods", before)[0].getInt64("classid"), 77);
        QTRY_VERIFY(!isLoading());
        layerList->unload();
    }

    void aRowActionPutsItsLeadingKeysFirstAndMayNameColumnsTheListLacks()
    {
        JsonDocument parameters;
        parameters.load();
        parameters.setInt64("classId", 77);
        layerList->open(parameters);
        QTRY_VERIFY(!isLoading() && list(*layerList)->rowCount() == 3);
        QTRY_VERIFY(rowButton(*layerList, 1, 1));
        const RowsAction removeGoods{
            .action = "delFxGoods",
            .fields = "id appId version-",
            .missingFieldsReadFirst = true,
            .leadingKeys =
                [](ListPage &p, JsonDocument &body) {
                    body.setInt64("classid", p.parameters().getInt64("classId"));
                },
        };
        const int before = mark();
        click(rowButton(*layerList, 1, 1));
        runRowsAction(*layerList, removeGoods);
        QTRY_COMPARE(sent("delFxGoods", before).size(), 1);
        const JsonDocument removed = sent("delFxGoods", before)[0];
        QCOMPARE(removed.keys(), QStringList({"user", "token", "classid", "data"}));
        // Keys the list lacks read column 0, the id.
        QCOMPARE(removed.toJson("data"), QString(R"([{"id":43,"appId":43,"version":"43"}])"));
        QTRY_VERIFY(!isLoading());
        layerList->unload();
    }

    void theContextMenusRowActionRunsTheButtonsHandler()
    {
        const int before = mark();
        QMenu *menu = rightClick(list(*page)->rowInstance(1)); // bob's row
        QVERIFY(menu);
        QCOMPARE(menuCaptions(menu), QStringList({"复制单元格", "复制整行", "复制选中行", "锁定",
                                                  "删除", "导出当前页", "导出全部"}));
        screenshot("context_menu");
        driver::screenshotOf(menu, "context_menu_popup");
        menuAction(menu, "锁定")->trigger();
        QTRY_COMPARE(toastText(), QString("操作成功."));
        const QList<JsonDocument> locked = sent("setFx", before);
        QCOMPARE(locked.size(), 1);
        QCOMPARE(locked[0].toJson("data"), QString(R"({"id":43,"type":1})"));

        // carol's row shows no "锁定" button, so its menu has none either.
        QTRY_VERIFY(!isLoading());
        menu = rightClick(list(*page)->rowInstance(2));
        QVERIFY(menu);
        QVERIFY(!menuAction(menu, "锁定"));
        QVERIFY(menuAction(menu, "删除"));
        menu->close();

        // The menu key opens the menu of the row holding the focus.
        QWidget *focused = rowButton(*page, 2, 102);
        focused->setFocus();
        QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(2, 2));
        QApplication::sendEvent(focused, &key);
        QVERIFY(listContextMenu());
        QVERIFY(menuAction(listContextMenu(), "删除"));
        QVERIFY(!menuAction(listContextMenu(), "锁定")); // carol's row, not the first
        listContextMenu()->close();
    }

    void theContextMenuCopiesTheCellTheRowAndTheCheckedRows()
    {
        QString copied;
        setClipboardWriter([&copied](const QString &text) {
            copied = text;
            return true;
        });
        // The account cell of alice's row (template column 2).
        QWidget *account = childElements(list(*page)->rowInstance(0)).value(1);
        QMenu *menu = rightClick(account);
        QVERIFY(!menuAction(menu, "复制选中行")->isEnabled()); // nothing checked yet
        menuAction(menu, "复制单元格")->trigger();
        QCOMPARE(copied, QString("alice"));
        QCOMPARE(toastText(), QString("已复制到剪辑版"));
        // The row: its shown cells, tab-separated, without the check box and the buttons.
        menuAction(rightClick(account), "复制整行")->trigger();
        QCOMPARE(copied, QString("alice"));
        click(rowButton(*page, 0, 1));
        click(rowButton(*page, 2, 1));
        menuAction(rightClick(account), "复制选中行")->trigger();
        QCOMPARE(copied, QString("alice\ncarol"));
        // Outside a row only what needs no row is offered.
        menu = rightClick(list(*page)->viewport());
        QVERIFY(menu);
        QVERIFY(!menuAction(menu, "复制整行")->isEnabled());
        QVERIFY(!menuAction(menu, "锁定"));
        QVERIFY(menuAction(menu, "导出全部")->isEnabled());
        menu->close();
    }

    void f5FetchesTheShownPageAgainWithItsFilter()
    {
        QVERIFY(filter->open());
        type("@fxScreen:user", "bob");
        click("@fxScreen:oper");
        QTRY_VERIFY(!isLoading() && !filter->form().isOpen());
        click(pageButton(element("@fx:body"), "3"));
        QTRY_COMPARE(page->paging().figures().current, 3);
        QTRY_VERIFY(!isLoading());

        int before = mark();
        pressKey(Qt::Key_F5);
        QTRY_COMPARE(sent("getFx", before).size(), 1);
        QCOMPARE(
            sent("getFx", before)[0].toJson(),
            QString(R"({"user":"","token":"","appid":0,"userName":"bob","curr":3,"limit":10})"));
        QTRY_VERIFY(!isLoading());
        QCOMPARE(page->paging().figures().current, 3);
        QVERIFY(page->isFiltered());

        // Alt+Left / Alt+Right step through the pages; past either end they do nothing.
        before = mark();
        pressKey(Qt::ALT | Qt::Key_Right); // page 3 of 3
        pressKey(Qt::ALT | Qt::Key_Left);
        QTRY_COMPARE(sent("getFx", before).size(), 1);
        QCOMPARE(sent("getFx", before)[0].getInt("curr"), 2);
        QTRY_VERIFY(!isLoading());

        // While a layer lies over the list the keys are not the list's.
        QVERIFY(filter->open());
        before = mark();
        pressKey(Qt::Key_F5);
        pressKey(Qt::ALT | Qt::Key_Left);
        QVERIFY(!isLoading()); // a list request takes the loading layer at once
        click("@fxScreen:out");
        QCOMPARE(sent("getFx", before).size(), 0);
    }

    void ctrlFFocusesTheSearchFieldAndEnterSearches()
    {
        int searches = 0;
        registerEvent(element("@fx:search"), Event::Click, [&searches] { ++searches; });
        element("@fx:screen")->setFocus();
        pressKey(Qt::CTRL | Qt::Key_F);
        QTRY_VERIFY(edit("@fx:key")->hasFocus());
        QTest::keyClicks(edit("@fx:key"), "bob");
        QTest::keyClick(edit("@fx:key"), Qt::Key_Return);
        QCOMPARE(searches, 1);
        // The keys act on the list on top: a list in a layer over the page.
        layerList->open(JsonDocument());
        QTRY_VERIFY(!isLoading());
        element("@fxGoods:screen")->setFocus();
        pressKey(Qt::CTRL | Qt::Key_F);
        QVERIFY(edit("@fxGoods:key")->hasFocus());
    }

    void upDownMoveTheRowHighlightAndEnterOrTheMenuKeyOpenItsRow()
    {
        ListBoxElement *rows = list(*page);
        const auto highlighted = [rows] {
            QList<int> shown;
            for (int row : rows->instancedRows())
                if (rows->rowInstance(row)->property("highlighted").toBool())
                    shown.append(row);
            return shown;
        };
        // From the search field: the first move lands on the first row and the list takes the
        // keys; the highlight stops at either end.
        edit("@fx:key")->setFocus();
        pressKey(Qt::Key_Down);
        QCOMPARE(rows->highlightedRow(), 0);
        QVERIFY(rows->hasFocus());
        for (int i = 0; i < 3; ++i)
            pressKey(Qt::Key_Down);
        QCOMPARE(rows->highlightedRow(), 2);
        pressKey(Qt::Key_Up);
        QCOMPARE(rows->highlightedRow(), 1);
        QCOMPARE(highlighted(), QList<int>({1})); // what the theme shows
        screenshot("row_highlight");

        // Enter and the menu key open bob's menu, his "锁定" the button's own handler.
        pressKey(Qt::Key_Return);
        QVERIFY(listContextMenu());
        QVERIFY(menuAction(listContextMenu(), "锁定"));
        listContextMenu()->close();
        QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(2, 2),
                              rows->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(rows, &key);
        QVERIFY(listContextMenu());
        const int before = mark();
        menuAction(listContextMenu(), "锁定")->trigger();
        QTRY_COMPARE(toastText(), QString("操作成功."));
        QCOMPARE(sent("setFx", before).value(0).toJson("data"), QString(R"({"id":43,"type":1})"));
        QTRY_VERIFY(!isLoading());

        // While a layer lies over the list the arrows are the layer's.
        rows = list(*page);
        rows->setHighlightedRow(1);
        QVERIFY(filter->open());
        pressKey(Qt::Key_Down);
        QCOMPARE(rows->highlightedRow(), 1);
        click("@fxScreen:out");

        // A new page of rows starts without a highlight.
        page->reload();
        QTRY_VERIFY(!isLoading());
        QCOMPARE(list(*page)->highlightedRow(), -1);
    }

    void ctrlCCopiesTheHighlightedRowAndCtrlAChecksEveryRow()
    {
        QString copied;
        setClipboardWriter([&copied](const QString &text) {
            copied = text;
            return true;
        });
        ListBoxElement *rows = list(*page);
        // In the search field both keys are the field's.
        edit("@fx:key")->setText("abc");
        edit("@fx:key")->setFocus();
        QTest::keyClick(edit("@fx:key"), Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(edit("@fx:key")->selectedText(), QString("abc"));
        QCOMPARE(rows->itemData(0), 0);
        // On the list: the highlighted row as "复制整行" gives it, every row checked.
        pressKey(Qt::Key_Down);
        pressKey(Qt::Key_Down);
        QCOMPARE(rows->highlightedRow(), 1);
        pressKey(Qt::CTRL | Qt::Key_C);
        QCOMPARE(copied, QString("bob"));
        QCOMPARE(toastText(), QString("已复制到剪辑版"));
        pressKey(Qt::CTRL | Qt::Key_A);
        for (int row = 0; row < rows->rowCount(); ++row) {
            QCOMPARE(rows->itemData(row), 1);
            QVERIFY(rowButton(*page, row, 1)->isChecked());
        }
        QVERIFY(qobject_cast<QAbstractButton *>(element("@fx:check"))->isChecked());
    }

    void tabReachesTheListAsOneStop()
    {
        ListBoxElement *rows = list(*page);
        const QList<QWidget *> stops = tabStops(page->element());
        QVERIFY(stops.contains(rows));
        for (QWidget *stop : stops)
            QVERIFY2(stop == rows || !rows->isAncestorOf(stop),
                     qPrintable(QString("a cell is a stop: ") + stop->metaObject()->className()));
        // Tab from the list goes on past its rows.
        rows->setFocus(Qt::TabFocusReason);
        QTest::keyClick(rows, Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != rows);
        QVERIFY(!rows->isAncestorOf(QApplication::focusWidget()));
    }

    void aLostConnectionShowsInTheTitleUntilARequestGetsThrough()
    {
        const QString title = settings().title;
        serviceDown = true;
        const auto up = qScopeGuard([this] { serviceDown = false; });
        page->reload();
        QTRY_VERIFY(!isLoading());
        QCOMPARE(toastText(), QString("当前网络异常,请稍后再试."));
        QCOMPARE(mainWindow()->windowTitle(), title + " - 服务器连接中断");
        QCOMPARE(elementText(element("@main:title")), title + " - 服务器连接中断");
        screenshot("connection_lost");
        // It stays while the service is down, whatever the page does meanwhile.
        destroyElement(toastRoot());
        click(pageButton(element("@fx:body"), "2"));
        QTRY_VERIFY(!isLoading());
        QCOMPARE(mainWindow()->windowTitle(), title + " - 服务器连接中断");
        // The next request that gets through ends it; a refusal gets through too.
        serviceDown = false;
        refuseChanges = true;
        click(rowButton(*page, 0, 101));
        QTRY_COMPARE(toastText(), QString("没有权限"));
        QCOMPARE(mainWindow()->windowTitle(), title);
        QCOMPARE(elementText(element("@main:title")), title);
    }

    void theCardTextDialogShowsAndCopiesItsText()
    {
        const QString keys = QStringLiteral("AAAA-BBBB-CCCC-DDDD\n").repeated(40);
        openCardText("old");
        openCardText(keys); // one at a time: the newer replaces it
        QWidget *dialog = cardTextDialog();
        QVERIFY(dialog);
        auto *box = elementByName<QPlainTextEdit>("@cardSlistData:cdkey");
        QCOMPARE(box->toPlainText(), keys);
        QVERIFY(box->isReadOnly());
        box->verticalScrollBar()->setValue(box->verticalScrollBar()->maximum());
        screenshot("card_text");
        QApplication::clipboard()->clear();
        click("@cardSlistData:oper");
        QCOMPARE(QApplication::clipboard()->text(), keys);
        QCOMPARE(toastText(), QString("已复制到剪辑版"));
        QVERIFY(cardTextDialog()); // copying keeps it open
        // It outlives the page and closes only by its own buttons.
        page->unload();
        QVERIFY(cardTextDialog());
        click("@cardSlistData:cancel");
        QVERIFY(!cardTextDialog());
    }

    void aPageThatIsAFormSubmitsOnEnterAndStartsInItsFirstEmptyField()
    {
        QStringList clicked;
        ViewPage form(formPage("fxForm", clicked));
        form.load();
        QVERIFY(form.isOpen());
        QTRY_COMPARE(QApplication::focusWidget(), form.named("code"));
        QTest::keyClick(form.named("user"), Qt::Key_Return);
        QTest::keyClick(form.named("code"), Qt::Key_Enter);
        QCOMPARE(clicked, QStringList({"go", "go"}));
        // A disabled submit button is not pressed by Enter either.
        form.named("go")->setEnabled(false);
        QTest::keyClick(form.named("code"), Qt::Key_Return);
        QCOMPARE(clicked.size(), 2);
        form.unload();
    }

    void aPageOpenedAgainStartsFromAFreshInstanceBuiltWhileIdle()
    {
        // What the user leaves on the page: a typed search, a checked row, page 2.
        type("@fx:key", "alice");
        click(rowButton(*page, 1, 1));
        click(pagingElement(element("@fx:body"), "next"));
        QTRY_VERIFY(!isLoading() && page->paging().figures().current == 2);
        const QPointer<QMenu> menu = rightClick(list(*page)->rowInstance(0));
        QVERIFY(menu && menu->isVisible());
        const Element left = page->element();
        page->unload();
        // Gone at once, its open menu too: nothing finds or shows it, nothing of it takes input;
        // its widgets are freed when the program idles.
        QVERIFY(left);
        QVERIFY(!isLive(left) && !left->isVisible());
        QVERIFY(!menu || !menu->isVisible());
        QVERIFY(!QApplication::activePopupWidget());
        mainWindow()->activateWindow(); // the closed popup may have taken that
        QVERIFY(QTest::qWaitForWindowActive(mainWindow()));
        QVERIFY(!elementByName("@fx:list") && !elementByName("@fx:key"));
        waitForIdleWork();
        QTRY_VERIFY(left.isNull());

        // Built meanwhile in the same host: hidden and unnamed until taken.
        const Element parked = page->parked();
        QVERIFY(parked);
        QVERIFY(isParked(parked));
        QCOMPARE(parked->parentWidget(), contentOf(elementByName("@main:body")));
        QVERIFY(!parked->isVisible());
        QVERIFY(!elementByName("@fx:list") && !elementByName("@fx:key") &&
                !elementByName("@fx:body"));
        QVERIFY(!parked->isAncestorOf(QApplication::focusWidget()));

        // Its rows for a screenful are made too, empty.
        auto *parkedList = parked->findChild<ListBoxElement *>();
        QVERIFY(parkedList);
        const QObjectList madeRows = parkedList->viewport()->children();
        QVERIFY(madeRows.size() >= 3);

        int before = mark();
        page->load();
        QCOMPARE(page->element(), parked.data());
        QVERIFY(!page->parked() && !isParked(parked));
        QVERIFY(parked->isVisible());
        QCOMPARE(element("@fx:list"), page->list());
        // Nothing of the last visit: its rows come from the new reply only.
        QVERIFY(edit("@fx:key")->text().isEmpty());
        QCOMPARE(list(*page)->rowCount(), 0);
        QTRY_VERIFY(!isLoading() && list(*page)->rowCount() == 3);
        QCOMPARE(sent("getFx", before).size(), 1);
        QCOMPARE(sent("getFx", before)[0].getInt("curr"), 1);
        QCOMPARE(page->paging().figures().current, 1);
        QCOMPARE(checkedPage(element("@fx:body")), QString("1"));
        QCOMPARE(list(*page)->cell(2, 1), QString("carol"));
        QVERIFY(!rowButton(*page, 1, 1)->isChecked());
        for (int row = 0; row < 3; ++row)
            QVERIFY(madeRows.contains(list(*page)->rowInstance(row)));
        screenshot("revisited_list");

        // Wired as a page built on the click: paging, row actions, the quick search.
        before = mark();
        click(pagingElement(element("@fx:body"), "next"));
        QTRY_VERIFY(!isLoading() && page->paging().figures().current == 2);
        click(rowButton(*page, 0, 101));
        QTRY_COMPARE(sent("setFx", before).size(), 1);
        QTRY_VERIFY(!isLoading());
        QCOMPARE(sent("getFx", before).size(), 2); // page 2, then the reload after the change
    }

    void aPageOpenedAgainBeforeItsInstanceIsBuiltIsBuiltOnTheClick()
    {
        page->unload();
        QVERIFY(idleWorkPending());
        page->load(); // back at once
        QVERIFY(page->isOpen());
        QTRY_VERIFY(!isLoading() && list(*page)->rowCount() == 3);
        // An open page has no second instance waiting.
        waitForIdleWork();
        QVERIFY(!page->parked());
    }

    void pagesLeftAndPagesBuiltAheadStayBounded()
    {
        std::vector<std::unique_ptr<ListPage>> pages;
        for (int i = 0; i < kMostParked + 2; ++i) {
            const QString table = QStringLiteral("fxPark%1").arg(i);
            pages.push_back(std::make_unique<ListPage>(ListPageSpec{
                .layout = fixture(table + ".xml", QString(kPage).arg(table, "pageHost").toUtf8()),
                .table = table,
                .action = "getFx",
                .columns = {"id", "userName", "lock", "dele"},
                .rowTemplate = templateFile,
                .parent = "main",
            }));
        }
        // Left one after another without a pause: only a few wait for their deletion.
        QList<Element> left;
        for (auto &p : pages) {
            p->load();
            QTRY_VERIFY(!isLoading() && list(*p)->rowCount() == 3);
            left << p->element();
            p->unload();
            QVERIFY(retiredCount() <= kMostRetired);
        }
        waitForIdleWork();
        QCOMPARE(retiredCount(), 0);
        for (const Element &e : left)
            QTRY_VERIFY(e.isNull());
        // The pages left last wait built; the ones left before them are gone.
        QCOMPARE(parkedCount(), kMostParked);
        for (int i = 0; i < int(pages.size()); ++i)
            QCOMPARE(bool(pages[i]->parked()), i >= int(pages.size()) - kMostParked);

        // One whose instance went is built on the click, one whose waits takes it.
        for (ListPage *p : {pages.front().get(), pages.back().get()}) {
            const Element parked = p->parked();
            p->load();
            QVERIFY(p->isOpen());
            QCOMPARE(p->element() == parked.data(), bool(parked));
            QTRY_VERIFY(!isLoading() && list(*p)->rowCount() == 3);
            p->unload();
        }
        // A page that ends takes its waiting instance with it.
        QList<Element> waiting;
        for (auto &p : pages)
            waiting << p->parked();
        pages.clear();
        for (const Element &e : waiting)
            QVERIFY(!isParked(e));
        waitForIdleWork();
        for (const Element &e : waiting)
            QTRY_VERIFY(e.isNull());
    }

    void aViewPageOpenedAgainTakesAFreshInstanceBuiltWhileIdle()
    {
        QStringList clicked;
        ViewPage view(formPage("fxView", clicked));
        view.load();
        type("@fxView:code", "1234");
        view.unload();
        waitForIdleWork();
        const Element parked = view.parked();
        QVERIFY(parked);
        QVERIFY(!parked->isVisible() && !elementByName("@fxView:user"));

        view.load();
        QCOMPARE(view.element(), parked.data());
        QVERIFY(parked->isVisible());
        // Its own set-up ran on the new instance; nothing typed before is there.
        QCOMPARE(edit("@fxView:user")->text(), QString("remembered"));
        QVERIFY(edit("@fxView:code")->text().isEmpty());
        QTRY_COMPARE(QApplication::focusWidget(), view.named("code"));
        // Clicks and Enter reach the page once each.
        click("@fxView:go");
        QCOMPARE(clicked, QStringList({"go"}));
        QTest::keyClick(view.named("code"), Qt::Key_Return);
        QCOMPARE(clicked, QStringList({"go", "go"}));
        view.unload();
    }
};

QTEST_MAIN(FlowsGuiTest)
#include "flows_gui_test.moc"
