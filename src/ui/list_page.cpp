#include "ui/list_page.h"

#include "shell/layers.h"
#include "shell/session_body.h"
#include "shell/settings.h"
#include "shell/views.h"
#include "toolkit/events.h"
#include "toolkit/names.h"
#include "toolkit/widgets.h"
#include "ui/form_layer.h"
#include "ui/list_comforts.h"
#include "ui/reply.h"
#include "ui/typing_fields.h"

#include <QAction>
#include <QLineEdit>
#include <algorithm>
#include <memory>
#include <utility>

namespace {

// What a page shows while its filter document is set.
const QString kFilterOnSuffix = QStringLiteral(" (已启用)");
const QString kFilterOnNotice = QStringLiteral("已按筛选条件显示");
const QString kClearFilterCaption = QStringLiteral("清除筛选");
const QString kClearFilterIcon = QStringLiteral("image/common/closeIcon.png");

// A deep copy: the page keeps its documents as they were handed over.
JsonDocument copyOf(const JsonDocument &document)
{
    if (document.isEmpty())
        return {};
    JsonDocument shared = document;
    return shared.cloneAt(QString());
}

// A row button reading a column the reply does not have would show (and send) column 0.
void checkButtons(const ListPageSpec &spec, const QList<RowButton> &buttons)
{
    for (const RowButton &b : buttons)
        if (b.key != QLatin1String("event") && !spec.columns.contains(b.key))
            reportSpecError(spec.table, b.key);
}

} // namespace

ListPage::ListPage(ListPageSpec spec) : spec_(std::move(spec))
{
    if (spec_.layout.isEmpty())
        spec_.layout = spec_.table + QStringLiteral(".xml");
    if (spec_.rowTemplate.isEmpty())
        spec_.rowTemplate = spec_.table + QStringLiteral("Temp.xml");
    checkButtons(spec_, spec_.actions);
    ownSetUp_ = spec_.loaded || !spec_.buttons.isEmpty() || !spec_.titlePrefix.isEmpty() ||
                std::any_of(spec_.keyFields.begin(), spec_.keyFields.end(),
                            [](const PageKey &k) { return !k.choices.isEmpty() || k.ask; });
    checkButtons(spec_, spec_.processed);
}

QWidget *ListPage::named(const QString &name) const
{
    return isOpen() ? elementByName(fullElementName(spec_.table, name)) : nullptr;
}

JsonDocument ListPage::row(int i) const
{
    if (i < 0 || i >= rows_.countOf())
        return {};
    JsonDocument row = rows_.itemOf(QString(), i);
    return row.cloneAt(QString());
}

QString ListPage::cell(int row, const QString &column) const
{
    return listCellText(list(), row, columnIndex(list(), column));
}

void ListPage::load()
{
    open(JsonDocument());
}

void ListPage::open(const JsonDocument &parameters)
{
    if (isOpen())
        unload();
    parameters_ = copyOf(parameters);
    page_ = parked_.take(spec_.parent);
    const bool built = isOpen();
    if (built)
        list_ = named(QStringLiteral("list"));
    else if (!loadView(hostOf(spec_.parent), page_, spec_.layout, spec_.loading))
        return;
    // Page 1 travels while the bar, the header and the rows' template are made (its reply is
    // handled by the event loop, so after them). A page's own set-up may change what the request
    // carries: then it is sent after that.
    const auto prepare = std::exchange(nextOpening_, nullptr);
    const bool sendFirst = !ownSetUp_ && !prepare;
    if (sendFirst)
        request(0);
    if (!built)
        wire();
    attachListComforts(*this);
    if (!spec_.titlePrefix.isEmpty())
        setElementText(named(QStringLiteral("title")),
                       spec_.titlePrefix + parameters_.getText(QStringLiteral("name")));
    askKeyChoosers(*this, spec_.keyFields);
    if (spec_.loaded)
        spec_.loaded(*this);
    if (prepare)
        prepare(*this);
    // A list over the window takes the keyboard from the row that opened it (Escape closes it).
    if (spec_.parent == QLatin1String("main"))
        takeKeyboard(page_);
    if (!sendFirst)
        request(0);
}

void ListPage::wire()
{
    paging_.create(
        named(QStringLiteral("body")), [this](QWidget *element) { pagingClick(element); },
        [this] { request(0); });
    // A list in a layer closes by its own mark.
    if (QWidget *out = named(QStringLiteral("out"))) {
        registerEvent(out, Event::Click, [this] { unload(); });
        closeOnEscape(page_, [this] { unload(); });
    }

    list_ = named(QStringLiteral("list"));
    setListBinding(list_, {.mapping = spec_.table,
                           .columns = spec_.columns,
                           .copyCells = spec_.copyCells,
                           .actions = spec_.actions,
                           .processed = spec_.processed});
    setRowActionHandler(list_, [this](QWidget *, QWidget *button, int row, const QString &caption) {
        for (const RowCommand &command : spec_.rowCommands) {
            if (command.caption != caption)
                continue;
            if (command.run)
                command.run(*this, row, button);
            else
                runRowsAction(*this, command.rows, button);
            return;
        }
        if (spec_.rowAction)
            spec_.rowAction(*this, button, row, caption);
    });
    if (spec_.processCell)
        setCellProcessor(list_, spec_.processCell);
    initList(list_, settings().viewsDir + spec_.rowTemplate, spec_.rowHeight);
    for (const QString &name : spec_.firstPageButtons)
        registerEvent(named(name), Event::Click, [this] { request(1); });
    fillKeyChoosers(*this, spec_.keyFields);
    for (const PageButton &button : spec_.buttons)
        registerEvent(named(button.name), Event::Click,
                      [this, click = button.click] { click(*this); });
}

void ListPage::unload()
{
    const bool wasOpen = isOpen();
    closePage(page_);
    list_ = nullptr;
    filter_.clear();
    parameters_.clear();
    // The next visit takes a page built meanwhile, when the program has nothing else to do.
    if (!wasOpen)
        return;
    auto list = std::make_shared<Element>();
    parked_.buildWhenIdle({
        .parent = spec_.parent,
        .layout = spec_.layout,
        .open = [this] { return isOpen(); },
        // Wired as an opening does, up to the page's own set-up. The set-up finds the page's
        // elements by name, so the page counts as open meanwhile (no request, no reply).
        .wire =
            [this, list](QWidget *root) {
                page_ = root;
                wire();
                *list = list_;
                page_ = nullptr;
                list_ = nullptr;
            },
        // Once laid out, the list knows how many rows it shows.
        .ready = [list](QWidget *) { prepareListRows(*list); },
    });
}

void ListPage::setFilter(const JsonDocument &filter)
{
    filter_ = copyOf(filter);
    showFilterState();
}

void ListPage::clearFilter()
{
    filter_.clear();
    showFilterState();
}

QLineEdit *ListPage::searchField() const
{
    QWidget *search = named(QStringLiteral("search"));
    if (!search || !search->parentWidget())
        return nullptr;
    for (QWidget *w : childElements(search->parentWidget()))
        if (auto *edit = qobject_cast<QLineEdit *>(w); edit && edit->isVisible())
            return edit;
    return nullptr;
}

void ListPage::showFilterState()
{
    const bool on = isFiltered();
    // The captions as laid out are kept on the elements, for when the filter ends.
    if (QWidget *button = named(QStringLiteral("screen"))) {
        if (!button->property("shownOff").isValid()) {
            button->setProperty("shownOff", elementText(button));
            button->setProperty("widthOff", layoutWidth(button));
        }
        const QString caption = button->property("shownOff").toString();
        setElementText(button, on ? caption + kFilterOnSuffix : caption);
        setLayoutWidth(button,
                       on ? QStringLiteral("auto") : button->property("widthOff").toString());
    }
    QLineEdit *search = searchField();
    if (!search)
        return;
    if (!search->property("placeholderOff").isValid())
        search->setProperty("placeholderOff", search->placeholderText());
    search->setPlaceholderText(on ? kFilterOnNotice
                                  : search->property("placeholderOff").toString());
    search->setToolTip(on ? kFilterOnNotice : QString());
    auto *clear = search->findChild<QAction *>(QStringLiteral("clearFilter"));
    if (on && !clear) {
        clear = search->addAction(iconFromFile(resolveViewPath(kClearFilterIcon)),
                                  QLineEdit::TrailingPosition);
        clear->setObjectName(QStringLiteral("clearFilter"));
        clear->setToolTip(kClearFilterCaption);
        QObject::connect(clear, &QAction::triggered, search, [this] {
            clearFilter();
            request(1);
        });
    }
    if (clear)
        clear->setVisible(on);
}

void ListPage::prepareNextOpening(std::function<void(ListPage &page)> prepare)
{
    nextOpening_ = std::move(prepare);
}

void ListPage::request(int page)
{
    if (!isOpen())
        return;
    sendFor(page_, spec_.action, requestBody(page, paging_.limit()),
            {
                .success = [this](const JsonDocument &reply) { replied(reply, true); },
                .failure = [this](const JsonDocument &reply) { replied(reply, false); },
            });
}

JsonDocument ListPage::requestBody(int page, int limit)
{
    // A copy: the page keeps its filter as it was saved.
    JsonDocument body = isFiltered() ? copyOf(filter_) : newSessionBody();
    const bool ownKeys = !isFiltered();
    if (ownKeys)
        writePageKeys(*this, spec_.keyFields, body);
    if (ownKeys && spec_.keys && spec_.keysFirst)
        spec_.keys(*this, body);
    body.setInt(QStringLiteral("curr"), page > 0 ? page : 1);
    body.setInt(QStringLiteral("limit"), limit);
    if (ownKeys && spec_.keys && !spec_.keysFirst)
        spec_.keys(*this, body);
    return body;
}

void ListPage::reload()
{
    request(paging_.figures().current);
}

void ListPage::replied(const JsonDocument &reply, bool success)
{
    // A refusal may have been the expired session, which has closed the page meanwhile.
    if (!isOpen())
        return;
    rows_ = success ? reply.memberOf(QString(), QStringLiteral("data")) : JsonDocument();
    if (success)
        fillList(list_, reply);
    else
        clearList(list_);
    paging_.setCounts(reply.getInt(QStringLiteral("count")), reply.getInt(QStringLiteral("limit")),
                      reply.getInt(QStringLiteral("curr")));
    if (success && spec_.filled)
        spec_.filled(*this, reply);
}

void ListPage::pagingClick(QWidget *element)
{
    if (const auto page = paging_.pageForClick(element))
        request(*page);
}

JsonDocument openingParameters(const ListPage &page, int row, const RowOpening &how)
{
    JsonDocument parameters = page.row(row);
    for (const QString &key : how.carried)
        parameters.setInt64(key, page.parameters().getInt64(key));
    for (const auto &[key, from] : how.renamed)
        parameters.setInt64(key, parameters.getInt64(from));
    if (how.adjust)
        how.adjust(parameters);
    return parameters;
}

PageButton onCheckedRows(const QString &name, const RowsAction &action)
{
    return {name, [action](ListPage &page) { runRowsAction(page, action); }};
}

PageButton opensWith(const QString &name, FormLayer &(*form)(), const QStringList &parameters)
{
    return {name, [form, parameters](ListPage &page) {
                JsonDocument carried = JsonDocument::newObject();
                for (const QString &key : parameters)
                    carried.setInt64(key, page.parameters().getInt64(key));
                form().open(carried);
            }};
}

std::function<void(FormLayer &form, const JsonDocument &reply)>
reloadListThenClose(ListPage &(*page)())
{
    return [page](FormLayer &form, const JsonDocument &reply) {
        page().request(1);
        showMessageAndClose(form, reply);
    };
}
