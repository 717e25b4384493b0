#include "pages/users/user_list.h"

#include "pages/shared/filter_choosers.h"
#include "pages/shared/form_rows.h"
#include "pages/shared/software_filter.h"
#include "pages/users/end_user_rows.h"
#include "pages/users/holder_dialogs.h"
#include "shell/layers.h"
#include "shell/powers.h"
#include "shell/session_body.h"
#include "shell/views.h"
#include "toolkit/element.h"
#include "toolkit/events.h"
#include "ui/combo_fill.h"
#include "ui/filter_layer.h"
#include "ui/form_layer.h"
#include "ui/list_page.h"
#include "ui/more_popup.h"
#include "ui/reply.h"
#include "ui/row_actions.h"

using namespace Qt::StringLiterals;

namespace {

const RowsAction kRemove{
    .action = QStringLiteral("delAppUserList"),
    .fields = QStringLiteral("id"),
    .questions = deleteQuestions(),
};

// ---- edit form and filter layer -----------------------------------------------------------------

const QList<FormField> &editFields()
{
    static const QList<FormField> fields = holderEditFields(
        u"userId"_s, u"data.userid"_s,
        {
            textRow(u"email"_s, u"data.email"_s,
                    {.minBytes = 6, .maxBytes = 20, .blank = Blank::Passes},
                    u"请输入6-20位的用户邮箱."_s, u"data.email"_s),
            textRow(u"phone"_s, u"data.phone"_s,
                    {.minBytes = 6, .maxBytes = 11, .blank = Blank::Passes},
                    u"请输入6-11位的手机号码."_s, u"data.phone"_s),
            textRow(u"qq"_s, u"data.qq"_s, {.minBytes = 6, .maxBytes = 12, .blank = Blank::Passes},
                    u"请输入6-12位的QQ号码."_s, u"data.qq"_s),
        });
    return fields;
}

const FilterChoosers kChoosers{.software = u"software"_s, .group = u"group"_s};

const QList<FormField> &filterFields()
{
    static const QList<FormField> fields =
        filterChooserFields(kChoosers) +
        QList<FormField>{
            chooserRow(u"state"_s, u"state"_s),
            textRow(u"user"_s, u"userName"_s, {.maxBytes = 16}, u"请输入小于16位的用户账号."_s),
        } +
        expiryAndPointsFilter() +
        QList<FormField>{
            textRow(u"email"_s, u"email"_s, {.maxBytes = 20}, u"请输入6-20位的用户邮箱."_s),
            textRow(u"phone"_s, u"phone"_s, {.maxBytes = 11}, u"请输入6-11位的手机号码."_s),
            textRow(u"qq"_s, u"qq"_s, {.maxBytes = 12}, u"请输入6-12位的QQ号码."_s),
        } +
        openAndRemarksFilter();
    return fields;
}

void prepareFilter(FormLayer &form)
{
    prepareFilterChoosers(form, kChoosers);
    QWidget *state = form.element(u"state"_s);
    addComboItem(state, u"不限"_s, -1);
    addComboItem(state, u"正常"_s, 0);
    addComboItem(state, u"锁定"_s, 1);
    wireRangeChooser(form, u"timeType"_s, u"expireTimes"_s);
    fillComparisonChooser(form.element(u"tallyType"_s), false);
}

// ---- the page -----------------------------------------------------------------------------------

// "更多": the items the agent's powers allow, in their fixed order.
QString moreItems()
{
    QStringList items;
    const std::pair<const char *, const char *> gated[] = {{"userData", "用户数据"},
                                                           {"mac", "绑定设备"},
                                                           {"pwd", "密码修改"},
                                                           {"pwds", "安全密码修改"}};
    for (const auto &[power, caption] : gated)
        if (hasPower(QString::fromLatin1(power)))
            items << QString::fromUtf8(caption);
    items << QStringLiteral("用户详情") << QStringLiteral("用户日志");
    if (hasPower(QStringLiteral("userDel")))
        items << QStringLiteral("删除用户");
    return items.join(QLatin1Char('|'));
}

void moreChosen(const QString &caption, const JsonDocument &chosenRow, QWidget *anchor)
{
    JsonDocument shared = chosenRow;
    JsonDocument parameters = shared.cloneAt(QString()); // the safety password adds "type"
    if (caption == QStringLiteral("用户数据"))
        openHolderData(Holder::User, parameters);
    else if (caption == QStringLiteral("绑定设备"))
        openHolderDevice(Holder::User, parameters);
    else if (caption == QStringLiteral("密码修改"))
        openUserPassword(parameters);
    else if (caption == QStringLiteral("安全密码修改")) {
        parameters.setInt(QStringLiteral("type"), 1);
        openUserPassword(parameters);
    } else if (caption == QStringLiteral("用户详情"))
        openHolderDetails(Holder::User, parameters);
    else if (caption == QStringLiteral("用户日志"))
        openHolderLog(Holder::User, parameters);
    else if (caption == QStringLiteral("删除用户") && isLive(anchor))
        runRowsAction(userListPage(), kRemove, anchor);
}

void rowAction(ListPage &page, QWidget *button, int row, const QString &caption)
{
    if (caption == QStringLiteral("编辑")) {
        userEditForm().open(
            rowParameters(page, row, QStringLiteral("userId"), QStringLiteral("user")));
    } else if (caption == QStringLiteral("更多")) {
        JsonDocument parameters =
            rowParameters(page, row, QStringLiteral("userId"), QStringLiteral("user"));
        parameters.setInt(QStringLiteral("userType"), 1);
        openRowMenu(button, parameters, moreItems(), moreChosen);
    }
}

void pageLoaded(ListPage &page)
{
    fillSoftwareChooser(page.named(QStringLiteral("software")));
    registerEvent(page.named(QStringLiteral("screen")), Event::Click,
                  [] { userFilterLayer().open(); });
    registerEvent(page.named(QStringLiteral("delSet")), Event::Click,
                  [&page] { runRowsAction(page, kRemove); });
}

} // namespace

ListPage &userListPage()
{
    static ListPage page({
        .layout = QStringLiteral("userSlist.xml"),
        .table = QStringLiteral("userSlist"),
        .action = QStringLiteral("getAppUserList"),
        .columns = {QStringLiteral("id"), QStringLiteral("appId"), QStringLiteral("appName"),
                    QStringLiteral("bossName"), QStringLiteral("user"), QStringLiteral("groupName"),
                    QStringLiteral("state"), QStringLiteral("createdTime"),
                    QStringLiteral("expireTime"), QStringLiteral("tally"),
                    QStringLiteral("remarks"), QStringLiteral("edit"), QStringLiteral("dele")},
        .copyCells = {2, 3, 4, 5, 6, 7, 8, 9, 10},
        .actions = {{101, QStringLiteral("edit")}, {102, QStringLiteral("dele")}},
        .keys =
            [](ListPage &page, JsonDocument &body) {
                body.setInt64(QStringLiteral("appid"),
                              comboValue(page.named(QStringLiteral("software"))));
                body.setInt(QStringLiteral("groupid"), -1);
                body.setInt(QStringLiteral("state"), -1);
                body.setText(QStringLiteral("userName"),
                             editText(page.named(QStringLiteral("userName"))));
            },
        .keysFirst = true,
        .rowAction = rowAction,
        .firstPageButtons = {QStringLiteral("search"), QStringLiteral("new")},
        .loaded = pageLoaded,
    });
    return page;
}

FormLayer &userEditForm()
{
    static FormLayer form({
        .layout = QStringLiteral("userSlistForm.xml"),
        .table = QStringLiteral("userSlistForm"),
        .loading = ViewLoading::Direct,
        .action = QStringLiteral("setAppUserInfo"),
        .fields = editFields(),
        .checkOrder = {u"email"_s, u"phone"_s, u"qq"_s, u"expireTime"_s},
        .prepare = keepPointsAndExpiryWithoutRenew,
        .fill =
            [](FormLayer &form, const JsonDocument &parameters) {
                requestHolderInfo(form, parameters, u"userId"_s, u"编辑用户 - "_s,
                                  u"getAppUserInfo"_s);
            },
        .succeeded = reloadListThenClose(userListPage),
    });
    return form;
}

FilterLayer &userFilterLayer()
{
    static FilterLayer layer(userListPage(),
                             {
                                 .layout = QStringLiteral("userSlistScreen.xml"),
                                 .table = QStringLiteral("userSlistScreen"),
                                 .fields = filterFields(),
                                 .checkOrder = {u"user"_s, u"email"_s, u"phone"_s, u"qq"_s},
                                 .prepare = prepareFilter,
                                 .restore =
                                     [](FormLayer &form, const JsonDocument &filter) {
                                         fillFilterChoosers(form, kChoosers, filter);
                                     },
                             });
    return layer;
}
