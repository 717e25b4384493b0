/*
 * Runs the list of registered users together with its edit form and filter layer, each a static
 * object configured with the callbacks above it. A row's edit button opens the form, which
 * requests the user's current data, fills itself from the reply, checks the input and reloads the
 * list after a successful save. The more button carries the row's parameters as JSON text through
 * a popup to moreChosen, which opens the matching dialog or deletes the user. Element names, JSON
 * keys and menu captions are the links between these steps, so both ends of each must change
 * together.
 */
#include "pages/users/user_list.h"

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

// Shared by the bulk button and the popup's delete item, so both ask the same two questions before
// anything is removed.
const RowsAction kRemove{
    .action = QStringLiteral("delAppUserList"),
    .fields = QStringLiteral("id"),
    .questions = {QStringLiteral("确定删除?删除后将不可恢复!!"),
                  QStringLiteral("删除后不可恢复,请再次确认!!!")},
};

// ---- edit form ----------------------------------------------------------------------------------

void fillEditForm(FormLayer &form, const JsonDocument &reply)
{
    checkStateId(form.element(QStringLiteral("state")), reply.getInt(QStringLiteral("data.state")));
    // These elements have the same names as their keys under "data." in the reply, so one loop
    // serves them; the fields after it need formatting or extra wiring.
    for (const char *key : {"email", "phone", "qq", "open", "remarks"})
        form.setText(QString::fromLatin1(key),
                     reply.getText(QStringLiteral("data.") + QString::fromLatin1(key)));
    // Fixed notation with two decimals keeps large values out of exponent form: 12.5 shows as
    // 12.50 and 12345678 as 12345678.00.
    form.setText(QStringLiteral("tally"),
                 QString::number(reply.getDouble(QStringLiteral("data.tally")), 'f', 2));
    attachDatePicker(form.element(QStringLiteral("expireTime")),
                     reply.getText(QStringLiteral("data.expireTime")), true);
    // readEditForm reads neither operTime nor operTally. An adjustment therefore reaches the
    // service only through the expireTime and tally elements bound here.
    bindTimeAdjuster(form.element(QStringLiteral("operTime")),
                     form.element(QStringLiteral("expireTime")));
    bindTallyAdjuster(form.element(QStringLiteral("operTally")),
                      form.element(QStringLiteral("tally")));
}

// Reads every field first, then checks them in turn and returns the first failure. The body is
// written only after the last check, so a rejected form adds nothing to it.
FormCheck readEditForm(FormLayer &form, JsonDocument &body)
{
    const int state = checkedStateId(form.element(QStringLiteral("state")));
    const QString email = form.text(QStringLiteral("email"));
    const QString phone = form.text(QStringLiteral("phone"));
    const QString qq = form.text(QStringLiteral("qq"));
    const QString expire = form.text(QStringLiteral("expireTime"));
    const double tally = leadingDouble(form.text(QStringLiteral("tally")));
    const qint64 open = leadingInt64(form.text(QStringLiteral("open")));
    const QString remarks = form.text(QStringLiteral("remarks"));
    // Optional fields: blank text passes, anything else must have a GBK length within both limits.
    // With 6 to 11 for the phone, 11 digits pass and 12 fail, while three Chinese characters
    // already count as 6.
    auto outside = [](const QString &text, int low, int high) {
        const int bytes = gbkByteLength(text);
        return !isBlank(text) && (bytes < low || bytes > high);
    };
    if (outside(email, 6, 20))
        return FormCheck::fail(QStringLiteral("请输入6-20位的用户邮箱."));
    if (outside(phone, 6, 11))
        return FormCheck::fail(QStringLiteral("请输入6-11位的手机号码."));
    if (outside(qq, 6, 12))
        return FormCheck::fail(QStringLiteral("请输入6-12位的QQ号码."));
    // Unlike email, phone and QQ, the expiry time may not be left blank.
    if (isBlank(expire))
        return FormCheck::fail(QStringLiteral("请输入用户过期时间."));
    if (!pointsFitEight(tally))
        return FormCheck::fail(QStringLiteral("请输入1-8位的用户点数."));
    if (!openFitsFour(open))
        return FormCheck::fail(QStringLiteral("请输入1-4位的多开数量."));
    // The limit is in bytes, not characters: 200 Chinese characters take 400 and pass, 201 take
    // 402 and fail.
    if (gbkByteLength(remarks) > 400)
        return FormCheck::fail(QStringLiteral("请输入长度小于400的用户备注."));
    // The ids are not among the checked fields; toLongLong turns a missing or non-numeric one into
    // 0. The request spells them "appid" and "userid", the form's values "appId" and "userId".
    body.setInt64(QStringLiteral("data.appid"), form.value(QStringLiteral("appId")).toLongLong());
    body.setInt64(QStringLiteral("data.userid"), form.value(QStringLiteral("userId")).toLongLong());
    body.setInt(QStringLiteral("data.state"), state);
    body.setDouble(QStringLiteral("data.tally"), tally);
    body.setInt64(QStringLiteral("data.open"), open);
    body.setText(QStringLiteral("data.email"), email);
    body.setText(QStringLiteral("data.phone"), phone);
    body.setText(QStringLiteral("data.qq"), qq);
    body.setText(QStringLiteral("data.expireTime"), expire);
    body.setText(QStringLiteral("data.remarks"), remarks);
    return {};
}

// ---- filter layer -------------------------------------------------------------------------------

const FilterChoosers kChoosers{.software = QStringLiteral("software"),
                               .group = QStringLiteral("group")};

// Adds the fixed choices and wires the date fields. The items have to be there before
// restoreFilter can select one of them by value.
void prepareFilter(FormLayer &form)
{
    prepareFilterChoosers(form, kChoosers);
    QWidget *state = form.element(QStringLiteral("state"));
    // No restriction is -1 because 0 is already a real state, 正常.
    addComboItem(state, QStringLiteral("不限"), -1);
    addComboItem(state, QStringLiteral("正常"), 0);
    addComboItem(state, QStringLiteral("锁定"), 1);
    wireRangeChooser(form, QStringLiteral("timeType"), QStringLiteral("expireTimes"));
    fillComparisonChooser(form.element(QStringLiteral("tallyType")), false);
    attachDatePicker(form.element(QStringLiteral("expireTime")));
    attachDatePicker(form.element(QStringLiteral("expireTimes")));
}

// Puts a stored filter back into the form, the reverse of readFilter; a key added to one has to be
// added to the other.
void restoreFilter(FormLayer &form, const JsonDocument &filter)
{
    // With an empty filter this part is skipped, so the choosers and text fields keep what they
    // had instead of being overwritten from keys that are not there.
    if (!filter.isEmpty()) {
        selectComboValue(form.element(QStringLiteral("state")),
                         filter.getInt64(QStringLiteral("state")));
        selectComboValue(form.element(QStringLiteral("timeType")),
                         filter.getInt64(QStringLiteral("timeType")));
        selectComboValue(form.element(QStringLiteral("tallyType")),
                         filter.getInt64(QStringLiteral("tallyType")));
        // The one text field whose element and filter key differ: "user" on the form, "userName"
        // in the filter.
        form.setText(QStringLiteral("user"), filter.getText(QStringLiteral("userName")));
        for (const char *key : {"expireTime", "expireTimes", "tally", "mac", "email", "phone", "qq",
                                "open", "remarks"})
            form.setText(QString::fromLatin1(key), filter.getText(QString::fromLatin1(key)));
    }
    // Runs for an empty filter too, since the software and group choosers need their items even
    // when there is nothing to restore.
    fillFilterChoosers(form, kChoosers, filter);
}

// Collects the form into the filter document under the keys restoreFilter reads. As in
// readEditForm, nothing is stored until every check has passed, so a failure leaves the filter
// document as it was.
FormCheck readFilter(FormLayer &form, JsonDocument &filter)
{
    const QString user = form.text(QStringLiteral("user"));
    const QString email = form.text(QStringLiteral("email"));
    const QString phone = form.text(QStringLiteral("phone"));
    const QString qq = form.text(QStringLiteral("qq"));
    const qint64 timeType = comboValue(form.element(QStringLiteral("timeType")));
    const QString expire = form.text(QStringLiteral("expireTime"));
    const QString expires = form.text(QStringLiteral("expireTimes"));
    const qint64 tallyType = comboValue(form.element(QStringLiteral("tallyType")));
    const QString tally = form.text(QStringLiteral("tally"));
    const QString mac = form.text(QStringLiteral("mac"));
    const QString open = form.text(QStringLiteral("open"));
    const QString remarks = form.text(QStringLiteral("remarks"));
    if (gbkByteLength(user) > 16)
        return FormCheck::fail(QStringLiteral("请输入小于16位的用户账号."));
    // Only the upper limits are checked for email, phone and QQ, so a fragment such as the first
    // three digits of a number can be searched for, which the edit form would refuse.
    if (gbkByteLength(email) > 20)
        return FormCheck::fail(QStringLiteral("请输入6-20位的用户邮箱."));
    if (gbkByteLength(phone) > 11)
        return FormCheck::fail(QStringLiteral("请输入6-11位的手机号码."));
    if (gbkByteLength(qq) > 12)
        return FormCheck::fail(QStringLiteral("请输入6-12位的QQ号码."));
    // Choice 0 needs no date and every other choice needs the first one. Choice 3 is a range and
    // needs the second as well, so it passes only with both filled in.
    if (timeType != 0 && isBlank(expire))
        return FormCheck::fail(QStringLiteral("请输入用户过期时间."));
    if (timeType == 3 && isBlank(expires))
        return FormCheck::fail(QStringLiteral("请输入用户过期时间范围."));
    if (tallyType != 0 && isBlank(tally))
        return FormCheck::fail(QStringLiteral("请输入用户点数."));
    // The number is parsed just for this check and only when a comparison is chosen; the filter
    // keeps the text as entered, so it comes back unchanged in restoreFilter.
    if (tallyType != 0 && pointsOutOfRange(leadingDouble(tally)))
        return FormCheck::fail(
            QStringLiteral("请输入范围值在-99999999.99 - 99999999.99之间的用户点数."));
    if (gbkByteLength(mac) > 50)
        return FormCheck::fail(QStringLiteral("请输入长度小于50的设备数据."));
    // Both ends are allowed: 0 and 50 pass, 51 and -1 fail. The parsed count is dropped afterwards
    // and the text is what gets stored.
    const qint64 openCount = leadingInt64(open);
    if (openCount < 0 || openCount > 50)
        return FormCheck::fail(QStringLiteral("请输入范围值在0 - 50之间的多开数量"));
    if (gbkByteLength(remarks) > 400)
        return FormCheck::fail(QStringLiteral("请输入长度小于400的用户备注."));
    filter.setInt64(QStringLiteral("appid"), comboValue(form.element(QStringLiteral("software"))));
    filter.setInt64(QStringLiteral("groupid"), comboValue(form.element(QStringLiteral("group"))));
    filter.setInt64(QStringLiteral("state"), comboValue(form.element(QStringLiteral("state"))));
    filter.setText(QStringLiteral("userName"), user);
    filter.setInt64(QStringLiteral("timeType"), timeType);
    filter.setText(QStringLiteral("expireTime"), expire);
    filter.setText(QStringLiteral("expireTimes"), expires);
    filter.setInt64(QStringLiteral("tallyType"), tallyType);
    filter.setText(QStringLiteral("tally"), tally);
    filter.setText(QStringLiteral("mac"), mac);
    filter.setText(QStringLiteral("email"), email);
    filter.setText(QStringLiteral("phone"), phone);
    filter.setText(QStringLiteral("qq"), qq);
    filter.setText(QStringLiteral("open"), open);
    filter.setText(QStringLiteral("remarks"), remarks);
    return {};
}

// ---- the page -----------------------------------------------------------------------------------

// "更多": the items the agent's powers allow, in their fixed order.
QString moreItems()
{
    // Returns the captions joined with '|', so no caption may contain that character. An agent
    // with only the "mac" power gets 绑定设备|用户详情|用户日志.
    QStringList items;
    const std::pair<const char *, const char *> gated[] = {{"userData", "用户数据"},
                                                           {"mac", "绑定设备"},
                                                           {"pwd", "密码修改"},
                                                           {"pwds", "安全密码修改"}};
    // The power names are plain ASCII, but the captions are Chinese and have to be decoded as
    // UTF-8.
    for (const auto &[power, caption] : gated)
        if (hasPower(QString::fromLatin1(power)))
            items << QString::fromUtf8(caption);
    // Details and log depend on no power, so the menu is never empty.
    items << QStringLiteral("用户详情") << QStringLiteral("用户日志");
    if (hasPower(QStringLiteral("userDel")))
        items << QStringLiteral("删除用户");
    return items.join(QLatin1Char('|'));
}

// Receives the chosen caption and the JSON text built in rowAction. The comparisons must match the
// captions in moreItems character for character, as an unknown caption is ignored without a
// message. Deleting is the only choice that uses the anchor button, so it alone checks that the
// button is still live.
void moreChosen(const QString &caption, const QString &parameterText, QWidget *anchor)
{
    JsonDocument parameters;
    parameters.parse(parameterText, true);
    if (caption == QStringLiteral("用户数据"))
        openHolderData(Holder::User, parameters);
    else if (caption == QStringLiteral("绑定设备"))
        openHolderDevice(Holder::User, parameters);
    else if (caption == QStringLiteral("密码修改"))
        openUserPassword(parameters);
    else if (caption == QStringLiteral("安全密码修改")) {
        // Both password items open the same dialog; without this key it would be the one for the
        // ordinary password.
        parameters.setInt(QStringLiteral("type"), 1);
        openUserPassword(parameters);
    } else if (caption == QStringLiteral("用户详情"))
        openHolderDetails(Holder::User, parameters);
    else if (caption == QStringLiteral("用户日志"))
        openHolderLog(Holder::User, parameters);
    else if (caption == QStringLiteral("删除用户") && isLive(anchor))
        runRowsAction(userListPage(), kRemove, anchor);
}

// Serves both row buttons by their caption. Editing passes the row's ids and name straight to the
// form, while the popup hands its copy on to moreChosen.
void rowAction(ListPage &page, QWidget *button, int row, const QString &caption)
{
    if (caption == QStringLiteral("编辑")) {
        userEditForm().open(
            rowParameters(page, row, QStringLiteral("userId"), QStringLiteral("user")).toJson());
    } else if (caption == QStringLiteral("更多")) {
        JsonDocument parameters =
            rowParameters(page, row, QStringLiteral("userId"), QStringLiteral("user"));
        // Added for the popup's dialogs only; the edit form opens without it.
        parameters.setInt(QStringLiteral("userType"), 1);
        openRowMenu(button, parameters.toJson(), moreItems(), moreChosen);
    }
}

// Wires the buttons of the loaded page. The filter layer is fetched inside the click handler, so
// it is not built before the agent first asks for it.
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
                // The page's own search sets neither group nor state, so both are sent as -1. For
                // the state that is the filter's 不限; a 0 would restrict the list to 正常 users and
                // hide the locked ones.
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

// Opening the form leads through fill, which requests getAppUserInfo with the row's parameters and
// passes fillEditForm on for the reply. Saving goes through readEditForm to setAppUserInfo.
FormLayer &userEditForm()
{
    static FormLayer form({
        .layout = QStringLiteral("userSlistForm.xml"),
        .table = QStringLiteral("userSlistForm"),
        .loading = ViewLoading::Direct,
        .action = QStringLiteral("setAppUserInfo"),
        .prepare = keepPointsAndExpiryWithoutRenew,
        .fill =
            [](FormLayer &form, const JsonDocument &parameters) {
                requestHolderInfo(form, parameters, QStringLiteral("userId"),
                                  QStringLiteral("编辑用户 - "), QStringLiteral("getAppUserInfo"),
                                  fillEditForm);
            },
        .read = readEditForm,
        .succeeded = reloadListThenClose(userListPage),
    });
    // The same form object is returned on every call, so callers share its state and must not
    // delete it.
    return form;
}

FilterLayer &userFilterLayer()
{
    // The list page is an argument here, so it is constructed before the layer and, as statics are
    // destroyed in reverse order, outlives it.
    static FilterLayer layer(userListPage(), {
                                                 .layout = QStringLiteral("userSlistScreen.xml"),
                                                 .table = QStringLiteral("userSlistScreen"),
                                                 .prepare = prepareFilter,
                                                 .restore = restoreFilter,
                                                 .read = readFilter,
                                             });
    return layer;
}
