#include "pages/users/online_list.h"

#include "pages/shared/software_filter.h"
#include "pages/users/end_user_rows.h"
#include "shell/views.h"
#include "toolkit/events.h"
#include "ui/combo_fill.h"
#include "ui/list_page.h"
#include "ui/row_actions.h"

using namespace Qt::StringLiterals;

namespace {

// Each session is named by its id, software, user and the end user's own session token.
const RowsAction kForceOff{
    .action = u"delAppOnlineList"_s,
    .fields = u"id appId user- token-"_s,
    .questions = {u"确定将用户踢下线?"_s},
};

void pageLoaded(ListPage &page)
{
    fillSoftwareChooser(page.named(u"software"_s));
    addComboCaptions(page.named(u"type"_s), {u"全部用户"_s, u"注册用户"_s, u"单码用户"_s});
    registerEvent(page.named(u"delSet"_s), Event::Click,
                  [&page] { runRowsAction(page, kForceOff); });
}

} // namespace

ListPage &onlineListPage()
{
    static ListPage page({
        .layout = u"onlineSlist.xml"_s,
        .table = u"onlineSlist"_s,
        .action = u"getAppOnlineList"_s,
        // "token" is kept in the row for forcing off, never shown: it is the end user's.
        .columns = {u"id"_s, u"appId"_s, u"appName"_s, u"bossName"_s, u"user"_s, u"type"_s,
                    u"version"_s, u"loginTime"_s, u"pulseTime"_s, u"online"_s, u"token"_s,
                    u"edit"_s, u"dele"_s},
        .copyCells = {2, 3, 4, 5, 6, 7, 8, 9, 10},
        .actions = {{101, u"edit"_s}, {102, u"dele"_s}},
        .loading = ViewLoading::Direct,
        .keys =
            [](ListPage &page, JsonDocument &body) {
                body.setInt64(u"appid"_s, comboValue(page.named(u"software"_s)));
                body.setInt64(u"type"_s, comboValue(page.named(u"type"_s)));
                body.setText(u"userName"_s, editText(page.named(u"userName"_s)));
            },
        .keysFirst = true,
        .rowAction =
            [](ListPage &page, QWidget *button, int, const QString &caption) {
                if (caption == u"下线"_s)
                    runRowsAction(page, kForceOff, button);
            },
        .firstPageButtons = {u"search"_s, u"new"_s},
        .loaded = pageLoaded,
    });
    return page;
}
