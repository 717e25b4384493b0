#pragma once
// The view-page flow, for pages that are neither a list nor a form over the window (the home
// dashboard, the personal center, the batch query, the login page): load the layout into the
// parent's host, send clicks of named elements to the page, send the info request and fill named
// elements from its reply, then run the page's own follow-up. A page states only its own:
//
//     ViewPage &homePage()
//     {
//         static ViewPage page({
//             .layout = "home.xml", .table = "homeDev",
//             .clicks = {"rene", "renewLog"}, .clicked = homeLinkClick,
//             .infoAction = "getHomeInfo",
//             .fills = {{"app", "data.app", Shown::Integer}, {"balance", "data.balance",
//             Shown::Money}},
//         });
//         return page;
//     }
#include "shell/parked_page.h"
#include "shell/routes.h"
#include "shell/views.h"
#include "toolkit/element.h"
#include "json/json_document.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class ViewPage;

// How a reply value is shown in its element.
enum class Shown {
    Text,    // as the reply has it
    Integer, // a whole number
    Money,   // two decimals, no thousands separator ("-0.00" shows as "0.00")
};

// An element filled from the info reply: "@<table>:<name>" gets the value at key.
struct ElementFill
{
    QString name;
    QString key;
    Shown shown = Shown::Text;
};

struct ViewPageSpec
{
    QString layout; // file in the views folder; empty: table + ".xml"
    QString table;  // name table of the layout
    QString parent = QStringLiteral("back");
    ViewLoading loading = ViewLoading::Loader;
    QStringList scrollViews; // short names of the scroll views that get the slim bars

    // Short names of the elements whose clicks go to clicked.
    QStringList clicks;
    std::function<void(ViewPage &page, const QString &name, QWidget *element)> clicked;
    // After loading and wiring, before the info request: the page's own set-up.
    std::function<void(ViewPage &page)> loaded;
    // A page that is a form (the login page): the short name of its submit button, one of
    // clicks. Enter in a one-line field clicks it while it is enabled, and after the set-up the
    // keyboard goes to the first field still empty.
    QString submit;

    // Sent at opening (and by requestInfo) under the loading-layer guard: "user", the token, keys.
    QString infoAction;
    std::function<void(ViewPage &page, JsonDocument &body)> infoKeys;
    QList<ElementFill> fills;
    // After the fills, with the same successful reply.
    std::function<void(ViewPage &page, const JsonDocument &reply)> filled;
};

class ViewPage : public PageFlow
{
  public:
    explicit ViewPage(ViewPageSpec spec);

    void load() override;
    void unload() override;

    bool isOpen() const { return isLive(page_); }
    QWidget *element() const { return isOpen() ? page_.data() : nullptr; }
    // "@<table>:<name>" of this page while open.
    QWidget *named(const QString &name) const;
    // Sends the info request again; false when another request holds the loading layer.
    bool requestInfo();
    // True while this opening of the page lasts: what comes later (a reply, a paint) for an
    // opening the agent has left, or that was opened again since, does nothing.
    std::function<bool()> thisOpening() const
    {
        const Element opening = element();
        return [this, opening] { return opening && element() == opening; };
    }

    const ViewPageSpec &spec() const { return spec_; }
    // The instance built for the next opening, while it waits (see shell/parked_page.h).
    QWidget *parked() const { return parked_.waiting(); }

  private:
    // Scroll bars and clicks: what an opening makes before the page's own set-up.
    void wire();
    void infoReplied(const JsonDocument &reply);

    ViewPageSpec spec_;
    Element page_;
    ParkedPage parked_;
};

// A value as an element shows it.
QString shownText(const JsonDocument &reply, const QString &key, Shown shown);
