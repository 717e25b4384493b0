/*
 * Ties the single-code list, its edit form and its detailed filter together; each is a
 * function-local static built on first use and shared by its callers. A row click turns the row's
 * cells into a parameter document that goes either to the edit form or to the popup, whose chosen
 * caption opens a holder dialog or starts the delete. The edit form requests the record, fills its
 * fields from the reply and sends back what readEditForm accepts. The filter layer works on a JSON
 * document whose keys readFilter writes and restoreFilter reads, so the two must change together.
 */
#include "pages/users/code_list.h"

#include "pages/cards/filter_choosers.h"
#include "pages/software/software_filter.h"
#include "pages/users/end_user_rows.h"
#include "pages/users/holder_dialogs.h"
#include "platform/gbk_text.h"
#include "shell/layers.h"
#include "shell/powers.h"
#include "shell/session_body.h"
#include "shell/views.h"
#include "toolkit/element.h"
#include "toolkit/events.h"
#include "ui/adjust_layers.h"
#include "ui/combo_fill.h"
#include "ui/date_picker.h"
#include "ui/filter_layer.h"
#include "ui/form_layer.h"
#include "ui/list_page.h"
#include "ui/more_popup.h"
#include "ui/number_text.h"
#include "ui/reply.h"
#include "ui/row_actions.h"

namespace {

// Shared by the toolbar's delete and the popup's, so both send the same action and ask the same
// two questions.
const RowsAction kRemove{
    .action = QStringLiteral("delAppCdkeyList"),
    .fields = QStringLiteral("id"),
    .questions = {QStringLiteral("确定删除?删除后将不可恢复!!"),
                  QStringLiteral("删除后不可恢复,请再次确认!!!")},
};

// ---- edit form ----------------------------------------------------------------------------------

void fillEditForm(FormLayer &form, const JsonDocument &reply)
{
    // Buttons are matched by element id, so the reply's state number must equal a button's id; a
    // number without a matching button changes no check mark.
    checkStateId(form.element(QStringLiteral("state")), reply.getInt(QStringLiteral("data.state")));
    form.setText(QStringLiteral("tally"), reply.getText(QStringLiteral("data.tally")));
    form.setText(QStringLiteral("open"), reply.getText(QStringLiteral("data.open")));
    attachDatePicker(form.element(QStringLiteral("expireTime")),
                     reply.getText(QStringLiteral("data.expireTime")), true);
    form.setText(QStringLiteral("remarks"), reply.getText(QStringLiteral("data.remarks")));
    // Both adjusters are bound whatever powers the user has; without the renew power,
    // keepPointsAndExpiryWithoutRenew hides operTime and operTally.
    bindTimeAdjuster(form.element(QStringLiteral("operTime")),
                     form.element(QStringLiteral("expireTime")));
    bindTallyAdjuster(form.element(QStringLiteral("operTally")),
                      form.element(QStringLiteral("tally")));
}

// Turns the form into the save request. The two ids come from the values requestHolderInfo kept,
// not from fields the user edits. The body is filled before the checks run, so a failure comes
// back with a body already written. The checks stop at the first failure, in the order expiry,
// points, open count, remarks.
FormCheck readEditForm(FormLayer &form, JsonDocument &body)
{
    const double tally = leadingDouble(form.text(QStringLiteral("tally")));
    const qint64 open = leadingInt64(form.text(QStringLiteral("open")));
    const QString expire = form.text(QStringLiteral("expireTime"));
    const QString remarks = form.text(QStringLiteral("remarks"));
    body.setInt64(QStringLiteral("data.appid"), form.value(QStringLiteral("appId")).toLongLong());
    body.setInt64(QStringLiteral("data.cdkeyid"),
                  form.value(QStringLiteral("cdkeyId")).toLongLong());
    body.setInt(QStringLiteral("data.state"),
                checkedStateId(form.element(QStringLiteral("state"))));
    body.setDouble(QStringLiteral("data.tally"), tally);
    body.setInt64(QStringLiteral("data.open"), open);
    body.setText(QStringLiteral("data.expireTime"), expire);
    body.setText(QStringLiteral("data.remarks"), remarks);
    if (isBlank(expire))
        return FormCheck::fail(QStringLiteral("请输入用户过期时间."));
    if (!pointsFitEight(tally))
        return FormCheck::fail(QStringLiteral("请输入1-8位的用户点数."));
    if (!openFitsFour(open))
        return FormCheck::fail(QStringLiteral("请输入1-4位的多开数量."));
    // The limit counts GBK bytes, not characters: 200 Chinese characters of two bytes each make
    // 400 and pass, one more fails.
    if (gbkByteLength(remarks) > 400)
        return FormCheck::fail(QStringLiteral("请输入长度小于400的用户备注."));
    return {};
}

// ---- filter layer -------------------------------------------------------------------------------

const FilterChoosers kChoosers{.software = QStringLiteral("software"),
                               .group = QStringLiteral("group"),
                               .cards = QStringLiteral("cards")};

// Gives the choosers their entries; restoreFilter selects by value, so the entries have to exist
// before it runs.
void prepareFilter(FormLayer &form)
{
    prepareFilterChoosers(form, kChoosers);
    QWidget *state = form.element(QStringLiteral("state"));
    // No limit is -1 here, the number the list's own search also sends for state, while the
    // comparison choosers below use 0 for it.
    addComboItem(state, QStringLiteral("不限"), -1);
    addComboItem(state, QStringLiteral("正常"), 1);
    addComboItem(state, QStringLiteral("锁定"), 2);
    // A change of either chooser shows its second bound for value 3 and hides it otherwise. Points
    // have a single field, so their chooser is filled without the range entry.
    wireRangeChooser(form, QStringLiteral("lifeType"), QStringLiteral("lifeTimes"));
    wireRangeChooser(form, QStringLiteral("timeType"), QStringLiteral("expireTimes"));
    fillComparisonChooser(form.element(QStringLiteral("tallyType")), false);
    for (const char *name : {"lifeTime", "lifeTimes", "expireTime", "expireTimes"})
        attachDatePicker(form.element(QString::fromLatin1(name)));
}

// Puts an earlier filter back into the fields. With an empty document the fields keep what
// prepareFilter gave them.
void restoreFilter(FormLayer &form, const JsonDocument &filter)
{
    if (!filter.isEmpty()) {
        // These four are read as numbers because readFilter stores them as numbers; the fields of
        // the second loop are stored as text.
        for (const char *key : {"state", "lifeType", "timeType", "tallyType"})
            selectComboValue(form.element(QString::fromLatin1(key)),
                             filter.getInt64(QString::fromLatin1(key)));
        for (const char *key : {"cdkey", "lifeTime", "lifeTimes", "expireTime", "expireTimes",
                                "tally", "mac", "open", "remarks"})
            form.setText(QString::fromLatin1(key), filter.getText(QString::fromLatin1(key)));
    }
    // Stands outside the condition because the software, group and cards choosers need filling
    // even without an earlier filter.
    fillFilterChoosers(form, kChoosers, filter);
}

// Checks first and writes last: a failed check returns before the first set call, so the filter
// passed in keeps its former contents. The comparison type decides what is required: 0 needs no
// value, 1 and 2 need the first field, 3 needs both. With lifeType 3, lifeTime filled and
// lifeTimes blank, the first check passes and the second reports the missing range.
FormCheck readFilter(FormLayer &form, JsonDocument &filter)
{
    auto text = [&form](const char *name) { return form.text(QString::fromLatin1(name)); };
    auto chosen = [&form](const char *name) {
        return comboValue(form.element(QString::fromLatin1(name)));
    };
    const qint64 lifeType = chosen("lifeType");
    const qint64 timeType = chosen("timeType");
    const qint64 tallyType = chosen("tallyType");
    if (gbkByteLength(text("cdkey")) > 36)
        return FormCheck::fail(QStringLiteral("请输入小于36位的用户单码."));
    if (lifeType != 0 && isBlank(text("lifeTime")))
        return FormCheck::fail(QStringLiteral("请输入用户使用时间."));
    if (lifeType == 3 && isBlank(text("lifeTimes")))
        return FormCheck::fail(QStringLiteral("请输入用户使用时间范围."));
    if (timeType != 0 && isBlank(text("expireTime")))
        return FormCheck::fail(QStringLiteral("请输入用户过期时间."));
    if (timeType == 3 && isBlank(text("expireTimes")))
        return FormCheck::fail(QStringLiteral("请输入用户过期时间范围."));
    if (tallyType != 0 && isBlank(text("tally")))
        return FormCheck::fail(QStringLiteral("请输入用户点数."));
    // Type 0 skips this check, so leftover text in the points field cannot block a filter that
    // compares no points.
    if (tallyType != 0 && pointsOutOfRange(leadingDouble(text("tally"))))
        return FormCheck::fail(
            QStringLiteral("请输入范围值在-99999999.99 - 99999999.99之间的用户点数."));
    if (gbkByteLength(text("mac")) > 50)
        return FormCheck::fail(QStringLiteral("请输入长度小于50的设备数据."));
    // The number serves the check alone; the filter receives the typed text further down, so a
    // blank field stays blank and does not turn into a number.
    const qint64 open = leadingInt64(text("open"));
    if (open < 0 || open > 50)
        return FormCheck::fail(QStringLiteral("请输入范围值在0 - 50之间的多开数量"));
    if (gbkByteLength(text("remarks")) > 400)
        return FormCheck::fail(QStringLiteral("请输入长度小于400的用户备注."));
    filter.setInt64(QStringLiteral("appid"), chosen("software"));
    filter.setInt64(QStringLiteral("groupid"), chosen("group"));
    filter.setInt64(QStringLiteral("cardsid"), chosen("cards"));
    filter.setInt64(QStringLiteral("state"), chosen("state"));
    filter.setText(QStringLiteral("cdkey"), text("cdkey"));
    filter.setInt64(QStringLiteral("lifeType"), lifeType);
    filter.setText(QStringLiteral("lifeTime"), text("lifeTime"));
    // Stored for every type, not just for a range, so that restoreFilter can bring back a second
    // bound typed earlier.
    filter.setText(QStringLiteral("lifeTimes"), text("lifeTimes"));
    filter.setInt64(QStringLiteral("timeType"), timeType);
    filter.setText(QStringLiteral("expireTime"), text("expireTime"));
    filter.setText(QStringLiteral("expireTimes"), text("expireTimes"));
    filter.setInt64(QStringLiteral("tallyType"), tallyType);
    for (const char *key : {"tally", "mac", "open", "remarks"})
        filter.setText(QString::fromLatin1(key), text(key));
    return {};
}

// ---- the page -----------------------------------------------------------------------------------

QString moreItems()
{
    // The captions double as commands: moreChosen compares them literally, so a changed caption
    // has to be changed there too. Details and log need no power, so a user with none of the three
    // still gets "单码详情|单码日志".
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

// Receives the JSON text that rowAction built and parses it back into a document, in which the
// holder dialogs look for the id under "cdkeyId". The delete alone uses the anchor, and it runs
// only if isLive accepts it. A caption without a branch does nothing.
void moreChosen(const QString &caption, const QString &parameterText, QWidget *anchor)
{
    JsonDocument parameters;
    parameters.parse(parameterText, true);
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

// The same row id travels under two keys. The edit form gets it as "userId", the name
// requestHolderInfo reads for users and codes alike; the popup gets it as "cdkeyId", the name the
// code dialogs look up. With the keys swapped, neither receiver would find the id. The menu is put
// together at each click, so it follows the powers held at that moment.
void rowAction(ListPage &page, QWidget *button, int row, const QString &caption)
{
    if (caption == QStringLiteral("编辑"))
        codeEditForm().open(
            rowParameters(page, row, QStringLiteral("userId"), QStringLiteral("cdkey")).toJson());
    else if (caption == QStringLiteral("更多"))
        openRowMenu(
            button,
            rowParameters(page, row, QStringLiteral("cdkeyId"), QStringLiteral("cdkey")).toJson(),
            moreItems(), moreChosen);
}

void pageLoaded(ListPage &page)
{
    fillSoftwareChooser(page.named(QStringLiteral("software")));
    // The layer is fetched inside the handler, so loading the list does not itself build it.
    registerEvent(page.named(QStringLiteral("screen")), Event::Click,
                  [] { codeFilterLayer().open(); });
    // page is the static of codeListPage, so the reference kept by this handler stays valid after
    // pageLoaded has returned.
    registerEvent(page.named(QStringLiteral("delSet")), Event::Click,
                  [&page] { runRowsAction(page, kRemove); });
}

} // namespace

// Some column names are also lookup keys: rowParameters reads "id" and "appId", and rowAction
// names "cdkey" for the title text. Renaming one of them here means changing it there as well.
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
                // These three are fixed and not read from a field, so a plain search narrows by
                // software and code alone. For state, -1 is the value of "不限" in the filter layer.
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

// The key "cdkeyId" links three places: requestHolderInfo keeps the id under it, sends it under
// it, and readEditForm reads it back for the save. reloadListThenClose is handed the function
// codeListPage and not the page, so this initializer makes no call to it.
FormLayer &codeEditForm()
{
    static FormLayer form({
        .layout = QStringLiteral("cdkeySlistForm.xml"),
        .table = QStringLiteral("cdkeySlistForm"),
        .loading = ViewLoading::Direct,
        .action = QStringLiteral("setAppCdkeyInfo"),
        .prepare = keepPointsAndExpiryWithoutRenew,
        .fill =
            [](FormLayer &form, const JsonDocument &parameters) {
                requestHolderInfo(form, parameters, QStringLiteral("cdkeyId"),
                                  QStringLiteral("编辑单码 - "), QStringLiteral("getAppCdkeyInfo"),
                                  fillEditForm);
            },
        .read = readEditForm,
        .succeeded = reloadListThenClose(codeListPage),
    });
    return form;
}

// The layer takes the list page as an argument, so the page is complete before the layer is. As
// statics are destroyed in reverse order, the page also outlives it.
FilterLayer &codeFilterLayer()
{
    static FilterLayer layer(codeListPage(), {
                                                 .layout = QStringLiteral("cdkeySlistScreen.xml"),
                                                 .table = QStringLiteral("cdkeySlistScreen"),
                                                 .prepare = prepareFilter,
                                                 .restore = restoreFilter,
                                                 .read = readFilter,
                                             });
    return layer;
}
