#include "pages/users/online_list.h"

#include "pages/shared/software_filter.h"
#include "pages/users/end_user_rows.h"
#include "shell/views.h"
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

} // namespace

ListPage &onlineListPage()
{
    static ListPage page({
        .table = u"onlineSlist"_s,
        .action = u"getAppOnlineList"_s,
        // "token" is kept in the row for forcing off, never shown: it is the end user's.
        .columns = u"id appId appName bossName user type version loginTime pulseTime online token "
                   u"edit dele"_s.split(u' '),
        .copyCells = {2, 3, 4, 5, 6, 7, 8, 9, 10},
        .actions = {{101, u"edit"_s}, {102, u"dele"_s}},
        .loading = ViewLoading::Direct,
        .keyFields = {softwareKey(),
                      chooserKey(u"type"_s, u"type"_s,
                                 {u"全部用户"_s, u"注册用户"_s, u"单码用户"_s}),
                      textKey(u"userName"_s, u"userName"_s)},
        .rowCommands = {{u"下线"_s, kForceOff}},
        .firstPageButtons = {u"search"_s, u"new"_s},
        .buttons = {onCheckedRows(u"delSet"_s, kForceOff)},
    });
    return page;
}
