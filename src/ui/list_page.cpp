#include "ui/list_page.h"

#include "app/layers.h"
#include "app/request_body.h"
#include "app/settings.h"
#include "app/views.h"
#include "net/reply.h"
#include "toolkit/names.h"

ListPage::ListPage(ListPageSpec spec) : spec_(std::move(spec))
{
    if (spec_.rowTemplate.isEmpty())
        spec_.rowTemplate = spec_.table + QStringLiteral("Temp.xml");
}

QWidget *ListPage::named(const QString &name) const
{
    return elementByName(fullElementName(spec_.table, name));
}

void ListPage::load()
{
    if (isOpen())
        unload();
    if (!loadView(hostOf(spec_.parent), page_, spec_.layout))
        return;
    paging_.create(
        named(QStringLiteral("body")), [this](QWidget *element) { pagingClick(element); },
        [this] { request(0); });

    list_ = named(QStringLiteral("list"));
    setElementProperty(list_, listprop::mapping, spec_.table);
    setElementProperty(list_, listprop::columns, spec_.columns);
    setElementProperty(list_, listprop::copyCells, spec_.copyCells);
    if (!spec_.actions.isEmpty())
        setElementProperty(list_, listprop::actions, spec_.actions);
    if (!spec_.processed.isEmpty())
        setElementProperty(list_, listprop::processed, spec_.processed);
    setRowActionHandler(list_, [this](QWidget *, QWidget *button, int row, const QString &caption) {
        if (spec_.rowAction)
            spec_.rowAction(*this, button, row, caption);
    });
    if (spec_.processCell)
        setCellProcessor(list_, spec_.processCell);
    initList(list_, settings().viewsDir + spec_.rowTemplate, spec_.rowHeight);
    if (spec_.loaded)
        spec_.loaded(*this);
    request(0);
}

void ListPage::unload()
{
    closePage(page_);
    list_ = nullptr;
}

void ListPage::request(int page)
{
    if (showLoading())
        return;
    JsonDocument body;
    if (spec_.filterBody) {
        // A copy: the page keeps its filter as it was saved.
        JsonDocument filter = spec_.filterBody(*this);
        if (!filter.isEmpty() && filter.countOf() > 0)
            body = filter.cloneAt(QString());
    }
    const bool filtered = !body.isEmpty();
    if (!filtered)
        body = newSessionBody();
    body.setInt(QStringLiteral("curr"), page > 0 ? page : 1);
    body.setInt(QStringLiteral("limit"), paging_.limit());
    if (!filtered && spec_.keys)
        spec_.keys(*this, body);
    const Element shown = page_;
    sendRequest(spec_.action, body.toJson(),
                replyHandler({
                    .pageAlive = [shown] { return isLive(shown); },
                    .success = [this](const JsonDocument &reply) { replied(reply, true); },
                    .failure = [this](const JsonDocument &reply) { replied(reply, false); },
                    .unreachable = {},
                }));
}

void ListPage::replied(const JsonDocument &reply, bool success)
{
    // A refusal may have been the expired session, which has closed the page meanwhile.
    if (!isOpen())
        return;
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
