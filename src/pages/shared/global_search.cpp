#include "pages/shared/global_search.h"

#include "pages/account/back_frame.h"
#include "pages/agents/agent_list.h"
#include "pages/cards/card_list.h"
#include "pages/store/order_page.h"
#include "pages/users/user_list.h"
#include "platform/field_rules.h"
#include "shell/routes.h"
#include "shell/views.h"
#include "toolkit/element.h"
#include "toolkit/names.h"
#include "toolkit/theme.h"
#include "ui/list_page.h"
#include "ui/suggestion_box.h"

#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {

// A card key: 32 to 36 ASCII characters, spaces not counted.
const FieldRule kCardKey{.minBytes = 32, .maxBytes = 36, .asciiOnly = true, .spacesIgnored = true};

// The pages a search opens; the text goes into the page's own quick search field.
struct SearchTarget
{
    QString kind; // what the text is taken for
    QString path; // route under "back"
    ListPage &(*page)();
};

const QList<SearchTarget> &targets()
{
    static const QList<SearchTarget> list{
        {u"卡密"_s, u"card/card"_s, cardListPage},
        {u"用户"_s, u"user/userSlist"_s, userListPage},
        {u"代理商"_s, u"agentList"_s, agentListPage},
        {u"订单号"_s, u"store/order"_s, orderPage},
    };
    return list;
}

// The route of a page under "back" while the agent's powers show its menu entry.
const Route *offeredRoute(const QString &path)
{
    for (const Route &route : routeTable())
        if (route.parent == u"back"_s && route.path == path && route.page && routeOffered(route))
            return &route;
    return nullptr;
}

// A long term keeps its ends in the popup line.
QString shortened(const QString &term)
{
    return term.size() <= 24 ? term : term.left(12) + u"…"_s + term.right(8);
}

QLineEdit *box()
{
    return elementByName<QLineEdit>("@main:search");
}

QStringList choiceLines(const QString &text)
{
    QStringList lines;
    for (const SearchChoice &choice : searchChoices(text))
        lines.append(choice.text);
    return lines;
}

// Once: a box wired already keeps its popup.
void wire(QLineEdit *edit)
{
    edit->setAccessibleName(u"全局搜索"_s);
    // On the dark title bar the placeholder takes the muted colour of the theme.
    QPalette palette = edit->palette();
    palette.setColor(QPalette::PlaceholderText, themeColor(u"textMuted"_s));
    edit->setPalette(palette);
    attachSuggestions(edit, {.popupName = u"globalSearchPopup"_s,
                             .popupAccessible = u"全局搜索结果"_s,
                             .shortcut = QKeySequence(u"Ctrl+K"_s),
                             .lines = choiceLines,
                             .chosen = [](const QString &text, int row) {
                                 openSearchChoice(searchChoices(text).at(row));
                             }});
}

} // namespace

QList<SearchChoice> searchChoices(const QString &text)
{
    const QString term = text.trimmed();
    QList<SearchChoice> choices;
    if (term.isEmpty())
        return choices;
    const bool cardKey = textFits(term, kCardKey);
    // Pages first: a text that matches a caption is most likely meant for it.
    for (const Route &route : routeTable()) {
        if (route.parent != u"back"_s || route.path.isEmpty() || !route.page ||
            !route.caption.contains(term, Qt::CaseInsensitive) || !offeredRoute(route.path))
            continue;
        choices.append({.text = u"打开页面 — %1"_s.arg(route.caption), .path = route.path});
    }
    for (const SearchTarget &target : targets()) {
        // A card key is offered only for what looks like one, and nothing else then.
        if ((target.path == u"card/card"_s) != cardKey)
            continue;
        const Route *route = offeredRoute(target.path);
        if (!route)
            continue;
        choices.append(
            {.text = u"%1:搜索%2 “%3”"_s.arg(route->caption, target.kind, shortened(term)),
             .path = target.path,
             .term = term});
    }
    return choices;
}

void openSearchChoice(const SearchChoice &choice)
{
    if (!choice.term.isEmpty()) {
        for (const SearchTarget &target : targets()) {
            if (target.path != choice.path)
                continue;
            target.page().prepareNextOpening(
                [term = choice.term](ListPage &page) { setEditText(page.searchField(), term); });
        }
    }
    openMenuPage(choice.path);
}

void showGlobalSearch(bool shown)
{
    QLineEdit *edit = box();
    if (!edit)
        return;
    if (shown)
        wire(edit);
    else {
        closeSuggestions(edit);
        edit->clear();
    }
    showElement(edit, shown);
}

QWidget *globalSearchPopup()
{
    return openSuggestions(box());
}
