#include "pages/users/online_list.h"

#include "pages/shared/software_filter.h"
#include "pages/users/end_user_rows.h"
#include "shell/views.h"
#include "toolkit/events.h"
#include "ui/combo_fill.h"
#include "ui/list_page.h"
#include "ui/row_actions.h"

namespace {

// Each session is named by its id, software, user and the end user's own session token.
const RowsAction kForceOff{
    .action = QStringLiteral("delAppOnlineList"),
    .fields = QStringLiteral("id appId user- token-"),
    .questions = {QStringLiteral("确定将用户踢下线?")},
};

void pageLoaded(ListPage &page)
{
    fillSoftwareChooser(page.named(QStringLiteral("software")));
    QWidget *type = page.named(QStringLiteral("type"));
    addComboItem(type, QStringLiteral("全部用户"), 0);
    addComboItem(type, QStringLiteral("注册用户"), 1);
    addComboItem(type, QStringLiteral("单码用户"), 2);
    registerEvent(page.named(QStringLiteral("delSet")), Event::Click,
                  [&page] { runRowsAction(page, kForceOff); });
}

} // namespace

ListPage &onlineListPage()
{
    static ListPage page({
        .layout = QStringLiteral("onlineSlist.xml"),
        .table = QStringLiteral("onlineSlist"),
        .action = QStringLiteral("getAppOnlineList"),
        // "token" is kept in the row for forcing off, never shown: it is the end user's.
        .columns = {QStringLiteral("id"), QStringLiteral("appId"), QStringLiteral("appName"),
                    QStringLiteral("bossName"), QStringLiteral("user"), QStringLiteral("type"),
                    QStringLiteral("version"), QStringLiteral("loginTime"),
                    QStringLiteral("pulseTime"), QStringLiteral("online"), QStringLiteral("token"),
                    QStringLiteral("edit"), QStringLiteral("dele")},
        .copyCells = {2, 3, 4, 5, 6, 7, 8, 9, 10},
        .actions = {{101, QStringLiteral("edit")}, {102, QStringLiteral("dele")}},
        .loading = ViewLoading::Direct,
        .keys =
            [](ListPage &page, JsonDocument &body) {
                body.setInt64(QStringLiteral("appid"),
                              comboValue(page.named(QStringLiteral("software"))));
                body.setInt64(QStringLiteral("type"),
                              comboValue(page.named(QStringLiteral("type"))));
                body.setText(QStringLiteral("userName"),
                             editText(page.named(QStringLiteral("userName"))));
            },
        .keysFirst = true,
        .rowAction =
            [](ListPage &page, QWidget *button, int, const QString &caption) {
                if (caption == QStringLiteral("下线"))
                    runRowsAction(page, kForceOff, button);
            },
        .firstPageButtons = {QStringLiteral("search"), QStringLiteral("new")},
        .loaded = pageLoaded,
    });
    return page;
}
