#pragma once
// The list-page flow, written once: a page loads its layout into its host, gets its paging bar
// and its bound list, fetches page 1, and from then on every paging click or page-size choice
// fetches a page under the loading-layer guard; each reply fills the list and the bar (a
// refusal empties the list and resets the bar from the reply). A page states only its own:
// its columns, the keys of its request, what its row buttons and toolbar buttons do.
//
//     ListPage &rechargeCardPage()
//     {
//         static ListPage page({
//             .table = "agentCardSlist", // the layout "agentCardSlist.xml"
//             .action = "getAgnetCardList",
//             .columns = "id cdkey price state lifeUser lifeTime remarks createdTime edit dele"_s
//                            .split(u' '),
//             .copyCells = {2, 3, 4, 5, 6, 7, 8},
//             .actions = {{101, "edit"}, {102, "dele"}},
//             .keyFields = {chooserKey("appid", "@cardSlist:software"),
//                           textKey("cdkey", "@cardSlist:cdkey")},
//             .rowCommands = {{"锁定", lockAction(1)}, {"解锁", lockAction(0)}, {"删除", kRemove}},
//             .firstPageButtons = {"search", "new"},
//             .buttons = {opens("add", rechargeCardForm), onCheckedRows("delSet", kRemove)},
//         });
//         return page;
//     }
//
// Elements by name: "@<table>:list" (the list), "@<table>:listTop" (header host),
// "@<table>:body" (paging bar host). The row template is "<table>Temp.xml" unless stated.
//
// The same flow serves a list in a layer over the window (goods of a category, a user's logs):
// parent "main", opened with open(parameters) and closed by its "@<table>:out" button.
#include "shell/parked_page.h"
#include "shell/routes.h"
#include "shell/views.h"
#include "toolkit/element.h"
#include "ui/list_binding.h"
#include "ui/page_keys.h"
#include "ui/paging_bar.h"
#include "ui/row_actions.h"
#include "json/json_document.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class FormLayer;
class QLineEdit;
class ListPage;

// A row button of the template: element id and the column whose text it shows (its caption).
// An empty cell hides the button, except for the key "event" (always shown, caption as laid out).
using RowButton = ListButton;

// What a row button does, by the caption it shows: a rows action on the button's row, or a
// hook (a form or a layer opened on the row, a menu by the button).
struct RowCommand
{
    using Run = std::function<void(ListPage &page, int row, QWidget *button)>;
    RowCommand(QString caption, RowsAction rows)
        : caption(std::move(caption)), rows(std::move(rows))
    {
    }
    RowCommand(QString caption, Run run) : caption(std::move(caption)), run(std::move(run)) {}

    QString caption;
    RowsAction rows{};
    Run run{}; // when set, instead of rows
};

// How a row command opens a form or a layer on the clicked row: the parameter document is the
// row itself, with the page's own parameters of carried (the owner's id), the row's numbers of
// renamed under other keys ({"classId", "id"}), then what adjust changes (a state's text as the
// id its chooser holds).
struct RowOpening
{
    QStringList carried{};
    QList<std::pair<QString, QString>> renamed{};
    std::function<void(JsonDocument &parameters)> adjust{};
};
JsonDocument openingParameters(const ListPage &page, int row, const RowOpening &how);

template <typename Layer>
RowCommand opensOnRow(const QString &caption, Layer &(*layer)(), RowOpening how = {})
{
    return {caption, [layer, how = std::move(how)](ListPage &page, int row, QWidget *) {
                layer().open(openingParameters(page, row, how));
            }};
}

// A named button of the page ("add", "screen", "delSet") and what its click does.
struct PageButton
{
    QString name;
    std::function<void(ListPage &page)> click;
};

// A page button that opens a form or a layer (without parameters).
template <typename Layer> PageButton opens(const QString &name, Layer &(*layer)())
{
    return {name, [layer](ListPage &) { layer().open(); }};
}
// A page button that opens a form with the page's own numbers of those parameter keys (the
// owner's id a list in a layer was opened with).
PageButton opensWith(const QString &name, FormLayer &(*form)(), const QStringList &parameters);
// A page button that runs a rows action on the checked rows ("delSet").
PageButton onCheckedRows(const QString &name, const RowsAction &action);

struct ListPageSpec
{
    QString layout;             // file in the views folder; empty: table + ".xml"
    QString table;              // name table of the layout; also the list's "映射表"
    QString action;             // the list request
    QStringList columns;        // "信息列": reply keys, one per cell
    QList<int> copyCells;       // "复制列": template ids of the cells that copy
    QList<RowButton> actions;   // "事件列"
    QList<RowButton> processed; // "处理列"
    QString rowTemplate;        // empty: table + "Temp.xml"
    QString parent =
        QStringLiteral("back"); // route parent whose host holds the page; "main": a layer
    int rowHeight = 0;          // 0: 40
    // A list in a layer: "@<table>:title" shows this before the parameter "name" (the owner's).
    QString titlePrefix;
    ViewLoading loading = ViewLoading::Loader;

    // The page's own keys as a table, before "curr" and "limit" (not sent while a filter
    // document is set).
    QList<PageKey> keyFields;
    // What no table says: more of the page's own keys after "curr" and "limit", or before them
    // (after the table's) with keysFirst (not sent while a filter document is set).
    std::function<void(ListPage &page, JsonDocument &body)> keys;
    // true: the page's own keys come before "curr" and "limit" (the order its request states).
    bool keysFirst = false;
    // Row buttons by caption; a caption none names goes to rowAction (none: the button does
    // nothing).
    QList<RowCommand> rowCommands;
    std::function<void(ListPage &page, QWidget *button, int row, const QString &caption)> rowAction;
    CellProcessor processCell;
    // Named buttons of the page that fetch page 1 ("search", "new"): the quick search and the
    // refresh of a toolbar.
    QStringList firstPageButtons;
    // The page's other buttons, wired with the list.
    QList<PageButton> buttons;
    // After the list and the bar are wired, before the first request (page buttons, choosers).
    std::function<void(ListPage &page)> loaded;
    // After a successful reply has filled the list and the bar.
    std::function<void(ListPage &page, const JsonDocument &reply)> filled;
};

class ListPage : public PageFlow
{
  public:
    explicit ListPage(ListPageSpec spec);

    // The route's routines: load opens the page (again, when open), unload closes it and ends
    // its filter document. After an unload the page is built again, hidden, when the program
    // idles (shell/parked_page.h): the next opening takes that fresh instance, wired up to the
    // page's own set-up, instead of building one.
    void load() override;
    void unload() override;
    // A list in a layer: opens with a parameter document (kept while open, see parameters()).
    void open(const JsonDocument &parameters);

    // Fetches a page (0 means 1) with the bar's page size; nothing when a request is under way.
    void request(int page);
    // Fetches the page the bar shows again (after a change that may move rows).
    void reload();
    // The body of the list request for that page and page size, as request() sends it (the
    // filter document or the page's own keys); the export fetches its pages with it.
    JsonDocument requestBody(int page, int limit);

    bool isOpen() const { return isLive(page_); }
    QWidget *element() const { return isOpen() ? page_.data() : nullptr; }
    QWidget *list() const { return isLive(list_) ? list_.data() : nullptr; }
    PagingBar &paging() { return paging_; }
    const ListPageSpec &spec() const { return spec_; }
    // "@<table>:<name>" of this page.
    QWidget *named(const QString &name) const;
    // Row i as the last reply gave it (a copy of its "data[i]" object, every key of it, with its
    // JSON types): the parameter document of a form opened on the row. Empty outside the rows.
    JsonDocument row(int i) const;
    // The text of a cell of row (column by its reply key), as the list shows it.
    QString cell(int row, const QString &column) const;

    // The page's quick search: the one-line edit in the row of its "search" button, or null.
    QLineEdit *searchField() const;

    // The filter document: while set it is the whole body of the list request, to which only
    // "curr" and "limit" are added. It lives until the page closes. While it is set the page
    // shows it: the filter button "screen" says "(已启用)" after its caption, and the quick
    // search says that the filter applies instead, with a mark that clears the filter and
    // fetches page 1.
    const JsonDocument &filter() const { return filter_; }
    bool isFiltered() const { return !filter_.isEmpty() && filter_.countOf() > 0; }
    void setFilter(const JsonDocument &filter);
    void clearFilter();

    // The parameter document the page was opened with (a list in a layer).
    const JsonDocument &parameters() const { return parameters_; }

    // The next opening runs prepare after the page's own set-up and before page 1 is asked for,
    // so that page 1 carries what another place chose (a search text, a filter).
    void prepareNextOpening(std::function<void(ListPage &page)> prepare);

    // The instance built for the next opening, while it waits (nullptr otherwise).
    QWidget *parked() const { return parked_.waiting(); }

  private:
    // The bar, the list and its template, the page's buttons: what an opening makes before the
    // page's own set-up.
    void wire();
    void pagingClick(QWidget *element);
    void replied(const JsonDocument &reply, bool success);
    void showFilterState();

    ListPageSpec spec_;
    Element page_;
    Element list_;
    ParkedPage parked_;
    PagingBar paging_;
    JsonDocument filter_;
    JsonDocument parameters_;
    JsonDocument rows_; // the last reply's "data"
    // The page has a set-up of its own (hook, buttons, title, choosers): page 1 waits for it.
    bool ownSetUp_ = false;
    std::function<void(ListPage &page)> nextOpening_;
};

// The follow-up of a form that changed rows of a list: page 1 again (its filter kept), the reply's
// "msg", then the form closes.
std::function<void(FormLayer &form, const JsonDocument &reply)>
reloadListThenClose(ListPage &(*page)());
