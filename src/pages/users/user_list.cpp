#include "pages/users/user_list.h"

#include "pages/shared/filter_choosers.h"
#include "pages/shared/form_rows.h"
#include "pages/shared/software_filter.h"
#include "pages/users/end_user_rows.h"
#include "pages/users/expiry_attention.h"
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

const RowsAction kRemove = removeRowsAction(u"delAppUserList"_s);

// ---- edit form and filter layer -----------------------------------------------------------------

const FilterChoosers kChoosers{.software = u"software"_s, .group = u"group"_s};

const QList<FormField> &filterFields()
{
    static const QList<FormField> fields =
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
    addComboItems(form.element(u"state"_s), {{u"不限"_s, -1}, {u"正常"_s, 0}, {u"锁定"_s, 1}});
    wireRangeChooser(form, u"timeType"_s, u"expireTimes"_s);
    fillComparisonChooser(form.element(u"tallyType"_s), false);
}

// ---- the page -----------------------------------------------------------------------------------

// The menu's passwords, each with its power.
QList<RowMenuItem> passwordItems()
{
    const auto password = [](int type) {
        return [type](const JsonDocument &row, QWidget *) {
            JsonDocument parameters = JsonDocument(row).cloneAt(QString());
            if (type == 1)
                parameters.setInt(u"type"_s, 1);
            openUserPassword(parameters);
        };
    };
    return {{u"密码修改"_s, u"pwd"_s, password(0)}, {u"安全密码修改"_s, u"pwds"_s, password(1)}};
}

} // namespace

ListPage &userListPage()
{
    static ListPage page({
        .table = u"userSlist"_s,
        .action = u"getAppUserList"_s,
        .columns = u"id appId appName bossName user groupName state createdTime expireTime tally "
                   u"remarks edit dele"_s.split(u' '),
        .copyCells = {2, 3, 4, 5, 6, 7, 8, 9, 10},
        .actions = {{101, u"edit"_s}, {102, u"dele"_s}},
        .processed = {{8, u"expireTime"_s}}, // marked when it needs attention
        .keyFields = {softwareKey(), fixedKey(u"groupid"_s, -1), fixedKey(u"state"_s, -1),
                      textKey(u"userName"_s, u"userName"_s)},
        .rowCommands = holderRowCommands(Holder::User, userEditForm, passwordItems(), kRemove),
        .processCell = markExpiryCell,
        .firstPageButtons = {u"search"_s, u"new"_s},
        .buttons = {opens(u"screen"_s, userFilterLayer), onCheckedRows(u"delSet"_s, kRemove)},
    });
    return page;
}

FormLayer &userEditForm()
{
    static FormLayer form(holderEditSpec({
        .table = u"userSlistForm"_s,
        .action = u"setAppUserInfo"_s,
        .title = u"编辑用户 - "_s,
        .holder = Holder::User,
        .contacts =
            {
                textRow(u"email"_s, u"data.email"_s,
                        {.minBytes = 6, .maxBytes = 20, .blank = Blank::Passes},
                        u"请输入6-20位的用户邮箱."_s, u"data.email"_s),
                textRow(u"phone"_s, u"data.phone"_s,
                        {.minBytes = 6, .maxBytes = 11, .blank = Blank::Passes},
                        u"请输入6-11位的手机号码."_s, u"data.phone"_s),
                textRow(u"qq"_s, u"data.qq"_s,
                        {.minBytes = 6, .maxBytes = 12, .blank = Blank::Passes},
                        u"请输入6-12位的QQ号码."_s, u"data.qq"_s),
            },
        .checkOrder = {u"email"_s, u"phone"_s, u"qq"_s, u"expireTime"_s},
        .page = userListPage,
    }));
    return form;
}

FilterLayer &userFilterLayer()
{
    static FilterLayer layer(userListPage(),
                             withFilterChoosers(kChoosers, {
                                                               .table = u"userSlistScreen"_s,
                                                               .fields = filterFields(),
                                                               .checkOrder = {u"user"_s, u"email"_s,
                                                                              u"phone"_s, u"qq"_s},
                                                               .prepare = prepareFilter,
                                                           }));
    return layer;
}
