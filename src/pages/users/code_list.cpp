#include "pages/users/code_list.h"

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
    .action = QStringLiteral("delAppCdkeyList"),
    .fields = QStringLiteral("id"),
    .questions = deleteQuestions(),
};

// ---- edit form and filter layer -----------------------------------------------------------------

const QList<FormField> &editFields()
{
    static const QList<FormField> fields = holderEditFields(u"cdkeyId"_s, u"data.cdkeyid"_s);
    return fields;
}

const FilterChoosers kChoosers{.software = u"software"_s, .group = u"group"_s, .cards = u"cards"_s};

const QList<FormField> &filterFields()
{
    static const QList<FormField> fields =
        filterChooserFields(kChoosers) +
        QList<FormField>{
            chooserRow(u"state"_s, u"state"_s),
            textRow(u"cdkey"_s, u"cdkey"_s, {.maxBytes = 36}, u"请输入小于36位的用户单码."_s),
            chooserRow(u"lifeType"_s, u"lifeType"_s),
            requiredTimeRow(u"lifeTime"_s, u"lifeTime"_s, u"请输入用户使用时间."_s,
                            {u"lifeType"_s}),
            requiredTimeRow(u"lifeTimes"_s, u"lifeTimes"_s, u"请输入用户使用时间范围."_s,
                            {u"lifeType"_s, 3}),
        } +
        expiryAndPointsFilter() + openAndRemarksFilter();
    return fields;
}

void prepareFilter(FormLayer &form)
{
    prepareFilterChoosers(form, kChoosers);
    QWidget *state = form.element(u"state"_s);
    addComboItem(state, u"不限"_s, -1);
    addComboItem(state, u"正常"_s, 1);
    addComboItem(state, u"锁定"_s, 2);
    wireRangeChooser(form, u"lifeType"_s, u"lifeTimes"_s);
    wireRangeChooser(form, u"timeType"_s, u"expireTimes"_s);
    fillComparisonChooser(form.element(u"tallyType"_s), false);
}

// ---- the page -----------------------------------------------------------------------------------

QString moreItems()
{
    QStringList items;
    if (hasPower(QStringLiteral("userData")))
        items << QStringLiteral("单码数据");
    if (hasPower(QStringLiteral("mac")))
        items << QStringLiteral("绑定设备");
    items << QStringLiteral("单码详情") << QStringLiteral("单码日志");
    if (hasPower(QStringLiteral("userDel")))
        items << QStringLiteral("删除单码");
    return items.join(QLatin1Char('|'));
}

void moreChosen(const QString &caption, const JsonDocument &parameters, QWidget *anchor)
{
    if (caption == QStringLiteral("单码数据"))
        openHolderData(Holder::Code, parameters);
    else if (caption == QStringLiteral("绑定设备"))
        openHolderDevice(Holder::Code, parameters);
    else if (caption == QStringLiteral("单码详情"))
        openHolderDetails(Holder::Code, parameters);
    else if (caption == QStringLiteral("单码日志"))
        openHolderLog(Holder::Code, parameters);
    else if (caption == QStringLiteral("删除单码") && isLive(anchor))
        runRowsAction(codeListPage(), kRemove, anchor);
}

void rowAction(ListPage &page, QWidget *button, int row, const QString &caption)
{
    if (caption == QStringLiteral("编辑"))
        codeEditForm().open(
            rowParameters(page, row, QStringLiteral("userId"), QStringLiteral("cdkey")));
    else if (caption == QStringLiteral("更多"))
        openRowMenu(button,
                    rowParameters(page, row, QStringLiteral("cdkeyId"), QStringLiteral("cdkey")),
                    moreItems(), moreChosen);
}

void pageLoaded(ListPage &page)
{
    fillSoftwareChooser(page.named(QStringLiteral("software")));
    registerEvent(page.named(QStringLiteral("screen")), Event::Click,
                  [] { codeFilterLayer().open(); });
    registerEvent(page.named(QStringLiteral("delSet")), Event::Click,
                  [&page] { runRowsAction(page, kRemove); });
}

} // namespace

ListPage &codeListPage()
{
    static ListPage page({
        .layout = QStringLiteral("cdkeySlist.xml"),
        .table = QStringLiteral("cdkeySlist"),
        .action = QStringLiteral("getAppCdkeyList"),
        .columns = {QStringLiteral("id"), QStringLiteral("appId"), QStringLiteral("appName"),
                    QStringLiteral("bossName"), QStringLiteral("cdkey"),
                    QStringLiteral("cardsName"), QStringLiteral("groupName"),
                    QStringLiteral("state"), QStringLiteral("lifeTime"),
                    QStringLiteral("expireTime"), QStringLiteral("tally"),
                    QStringLiteral("remarks"), QStringLiteral("edit"), QStringLiteral("dele")},
        .copyCells = {2, 3, 4, 5, 6, 7, 8, 9, 10},
        .actions = {{101, QStringLiteral("edit")}, {102, QStringLiteral("dele")}},
        .loading = ViewLoading::Direct,
        .keys =
            [](ListPage &page, JsonDocument &body) {
                body.setInt64(QStringLiteral("appid"),
                              comboValue(page.named(QStringLiteral("software"))));
                body.setText(QStringLiteral("cdkey"),
                             editText(page.named(QStringLiteral("cdkey"))));
                body.setInt(QStringLiteral("groupid"), -1);
                body.setInt(QStringLiteral("cardsid"), -1);
                body.setInt(QStringLiteral("state"), -1);
            },
        .keysFirst = true,
        .rowAction = rowAction,
        .firstPageButtons = {QStringLiteral("search"), QStringLiteral("new")},
        .loaded = pageLoaded,
    });
    return page;
}

FormLayer &codeEditForm()
{
    static FormLayer form({
        .layout = QStringLiteral("cdkeySlistForm.xml"),
        .table = QStringLiteral("cdkeySlistForm"),
        .loading = ViewLoading::Direct,
        .action = QStringLiteral("setAppCdkeyInfo"),
        .fields = editFields(),
        .checkOrder = {u"expireTime"_s},
        .prepare = keepPointsAndExpiryWithoutRenew,
        .fill =
            [](FormLayer &form, const JsonDocument &parameters) {
                requestHolderInfo(form, parameters, u"cdkeyId"_s, u"编辑单码 - "_s,
                                  u"getAppCdkeyInfo"_s);
            },
        .succeeded = reloadListThenClose(codeListPage),
    });
    return form;
}

FilterLayer &codeFilterLayer()
{
    static FilterLayer layer(codeListPage(),
                             {
                                 .layout = QStringLiteral("cdkeySlistScreen.xml"),
                                 .table = QStringLiteral("cdkeySlistScreen"),
                                 .fields = filterFields(),
                                 .prepare = prepareFilter,
                                 .restore =
                                     [](FormLayer &form, const JsonDocument &filter) {
                                         fillFilterChoosers(form, kChoosers, filter);
                                     },
                             });
    return layer;
}
