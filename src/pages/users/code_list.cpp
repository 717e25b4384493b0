#include "pages/users/code_list.h"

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

const RowsAction kRemove = removeRowsAction(u"delAppCdkeyList"_s);

// ---- edit form and filter layer -----------------------------------------------------------------

const FilterChoosers kChoosers{.software = u"software"_s, .group = u"group"_s, .cards = u"cards"_s};

const QList<FormField> &filterFields()
{
    static const QList<FormField> fields =
        QList<FormField>{
            chooserRow(u"state"_s, u"state"_s),
            textRow(u"cdkey"_s, u"cdkey"_s, {.maxBytes = 36}, u"请输入小于36位的用户单码."_s),
        } +
        timeCriterionRows(u"lifeType"_s, u"lifeTime"_s, u"lifeTimes"_s, 3, u"请输入用户使用时间."_s,
                          u"请输入用户使用时间范围."_s) +
        expiryAndPointsFilter() + openAndRemarksFilter();
    return fields;
}

void prepareFilter(FormLayer &form)
{
    addComboItems(form.element(u"state"_s), {{u"不限"_s, -1}, {u"正常"_s, 1}, {u"锁定"_s, 2}});
    wireRangeChooser(form, u"lifeType"_s, u"lifeTimes"_s);
    wireRangeChooser(form, u"timeType"_s, u"expireTimes"_s);
    fillComparisonChooser(form.element(u"tallyType"_s), false);
}

// ---- the page -----------------------------------------------------------------------------------

} // namespace

ListPage &codeListPage()
{
    static ListPage page({
        .table = u"cdkeySlist"_s,
        .action = u"getAppCdkeyList"_s,
        .columns = u"id appId appName bossName cdkey cardsName groupName state lifeTime "
                   u"expireTime tally remarks edit dele"_s.split(u' '),
        .copyCells = {2, 3, 4, 5, 6, 7, 8, 9, 10},
        .actions = {{101, u"edit"_s}, {102, u"dele"_s}},
        .processed = {{9, u"expireTime"_s}}, // marked when it needs attention
        .loading = ViewLoading::Direct,
        .keyFields = {softwareKey(), textKey(u"cdkey"_s, u"cdkey"_s), fixedKey(u"groupid"_s, -1),
                      fixedKey(u"cardsid"_s, -1), fixedKey(u"state"_s, -1)},
        .rowCommands = holderRowCommands(Holder::Code, codeEditForm, {}, kRemove),
        .processCell = markExpiryCell,
        .firstPageButtons = {u"search"_s, u"new"_s},
        .buttons = {opens(u"screen"_s, codeFilterLayer), onCheckedRows(u"delSet"_s, kRemove)},
    });
    return page;
}

FormLayer &codeEditForm()
{
    static FormLayer form(holderEditSpec({
        .table = u"cdkeySlistForm"_s,
        .action = u"setAppCdkeyInfo"_s,
        .title = u"编辑单码 - "_s,
        .holder = Holder::Code,
        .checkOrder = {u"expireTime"_s},
        .page = codeListPage,
    }));
    return form;
}

FilterLayer &codeFilterLayer()
{
    static FilterLayer layer(codeListPage(),
                             withFilterChoosers(kChoosers, {
                                                               .table = u"cdkeySlistScreen"_s,
                                                               .fields = filterFields(),
                                                               .prepare = prepareFilter,
                                                           }));
    return layer;
}
