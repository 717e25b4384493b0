#pragma once
// The list-page flow, written once: a page loads its layout into its host, gets its paging bar
// and its bound list, fetches page 1, and from then on every paging click or page-size choice
// fetches a page under the loading-layer guard; each reply fills the list and the bar (a
// refusal empties the list and resets the bar from the reply). A page states only its own:
//
//     ListPage &chargeLog()
//     {
//         static ListPage page({.layout = "chargeSlist.xml", .table = "chargeSlist",
//                               .action = "getChargeLog",
//                               .columns = "id createdTime lastPrice price backPrice remarks",
//                               .copyCells = "2 3 4 5 6"});
//         return page;
//     }
//
// Elements by name: "@<table>:list" (the list), "@<table>:listTop" (header host),
// "@<table>:body" (paging bar host). The row template is "<table>Temp.xml" unless stated.
#include "toolkit/element.h"
#include "ui/list_binding.h"
#include "ui/paging_bar.h"
#include "json/json_document.h"

#include <QString>
#include <functional>

class ListPage;

struct ListPageSpec
{
    QString layout;      // file in the views folder
    QString table;       // name table of the layout; also the list's "映射表"
    QString action;      // the list request
    QString columns;     // "信息列"
    QString copyCells;   // "复制列"
    QString actions;     // "事件列"
    QString processed;   // "处理列"
    QString rowTemplate; // empty: table + "Temp.xml"
    QString parent = QStringLiteral("back"); // route parent whose host holds the page
    int rowHeight = 0;                       // 0: 40

    // The whole list body when the page has one (a filter document); "curr" and "limit" are
    // added to it. Empty document or no routine: "user", the token, "curr", "limit", then keys.
    std::function<JsonDocument(ListPage &page)> filterBody;
    // The page's own keys after "curr" and "limit".
    std::function<void(ListPage &page, JsonDocument &body)> keys;
    // Row actions by caption; none means the buttons do nothing.
    std::function<void(ListPage &page, QWidget *button, int row, const QString &caption)> rowAction;
    CellProcessor processCell;
    // After the list and the bar are wired, before the first request (page buttons, filters).
    std::function<void(ListPage &page)> loaded;
    // After a successful reply has filled the list and the bar.
    std::function<void(ListPage &page, const JsonDocument &reply)> filled;
};

class ListPage
{
  public:
    explicit ListPage(ListPageSpec spec);

    // The route's load and unload routines.
    void load();
    void unload();

    // Fetches a page (0 means 1) with the bar's page size; nothing when a request is under way.
    void request(int page);

    bool isOpen() const { return isLive(page_); }
    QWidget *element() const { return isOpen() ? page_.data() : nullptr; }
    QWidget *list() const { return isLive(list_) ? list_.data() : nullptr; }
    PagingBar &paging() { return paging_; }
    const ListPageSpec &spec() const { return spec_; }
    // "@<table>:<name>" of this page.
    QWidget *named(const QString &name) const;

  private:
    void pagingClick(QWidget *element);
    void replied(const JsonDocument &reply, bool success);

    ListPageSpec spec_;
    Element page_;
    Element list_;
    PagingBar paging_;
};
