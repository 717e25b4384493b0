#include "pages/users/end_user_rows.h"

#include "shell/powers.h"
#include "toolkit/element.h"
#include "toolkit/events.h"
#include "ui/adjust_layers.h"
#include "ui/combo_fill.h"
#include "ui/form_layer.h"
#include "ui/list_page.h"

#include <QAbstractButton>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

QList<FormField> holderEditFields(Holder holder, const QList<FormField> &contacts)
{
    return QList<FormField>{
               keptId(u"appId"_s, u"data.appid"_s),
               holderKeptId(holder),
               {.element = u"state"_s,
                .key = u"data.state"_s,
                .kind = FieldKind::Checked,
                .source = u"data.state"_s},
               moneyRow(u"tally"_s, u"data.tally"_s, {.wholeChars = 8}, u"请输入1-8位的用户点数."_s,
                        u"data.tally"_s),
               intRow(u"open"_s, u"data.open"_s, {.wholeChars = 4}, u"请输入1-4位的多开数量."_s,
                      u"data.open"_s),
           } +
           contacts +
           QList<FormField>{
               requiredTimeRow(u"expireTime"_s, u"data.expireTime"_s, u"请输入用户过期时间."_s, {},
                               u"data.expireTime"_s),
               textRow(u"remarks"_s, u"data.remarks"_s, {.maxBytes = 400},
                       u"请输入长度小于400的用户备注."_s, u"data.remarks"_s),
           };
}

// Without the power to renew, points and expiry stay as loaded (and are sent so), without their
// adjust buttons.
void keepPointsAndExpiryWithoutRenew(FormLayer &form)
{
    if (hasPower(u"renew"_s))
        return;
    showElement(form.element(u"operTally"_s), false);
    showElement(form.element(u"operTime"_s), false);
    form.element(u"tally"_s)->setEnabled(false);
    form.element(u"expireTime"_s)->setEnabled(false);
}

// Keeps "appId" and the holder's id (parameter "userId") under its id parameter, puts the title
// before the holder's name and asks for its fields (type 0), which fill the form's table; then
// the adjusters of the expiry and the points.
void fillHolderEdit(FormLayer &form, const JsonDocument &parameters, Holder holder,
                    const QString &title)
{
    const qint64 app = parameters.getInt64(u"appId"_s);
    const qint64 id = parameters.getInt64(u"userId"_s);
    form.setValue(u"appId"_s, app);
    form.setValue(holderKeptId(holder).element, id);
    form.setText(u"title"_s, title + parameters.getText(u"name"_s));
    requestHolderInfo(form, holder, app, id, 0, [&form](const JsonDocument &reply) {
        form.fillFields(reply);
        bindTimeAdjuster(form.element(u"operTime"_s), form.element(u"expireTime"_s));
        bindTallyAdjuster(form.element(u"operTally"_s), form.element(u"tally"_s));
    });
}

} // namespace

FormSpec holderEditSpec(const HolderEdit &edit)
{
    return {
        .table = edit.table,
        .loading = ViewLoading::Direct,
        .action = edit.action,
        .fields = holderEditFields(edit.holder, edit.contacts),
        .checkOrder = edit.checkOrder,
        .prepare = keepPointsAndExpiryWithoutRenew,
        .fill =
            [edit](FormLayer &form, const JsonDocument &parameters) {
                fillHolderEdit(form, parameters, edit.holder, edit.title);
            },
        .succeeded = reloadListThenClose(edit.page),
    };
}

QList<FormField> pointsFilter()
{
    const ChooserIs typed{u"tallyType"_s};
    return {
        chooserRow(u"tallyType"_s, u"tallyType"_s),
        {.element = u"tally"_s,
         .rule = {.blank = Blank::Fails},
         .message = u"请输入用户点数."_s,
         .when = typed},
        {.element = u"tally"_s,
         .key = u"tally"_s,
         .kind = FieldKind::Money,
         .rule = {.min = -9999999999, .max = 9999999999},
         .message = u"请输入范围值在-99999999.99 - 99999999.99之间的用户点数."_s,
         .asText = true,
         .when = typed},
    };
}

QList<FormField> expiryAndPointsFilter()
{
    return timeCriterionRows(u"timeType"_s, u"expireTime"_s, u"expireTimes"_s, 3,
                             u"请输入用户过期时间."_s, u"请输入用户过期时间范围."_s) +
           pointsFilter() +
           QList<FormField>{
               textRow(u"mac"_s, u"mac"_s, {.maxBytes = 50}, u"请输入长度小于50的设备数据."_s)};
}

QList<FormField> openAndRemarksFilter()
{
    return {
        {.element = u"open"_s,
         .key = u"open"_s,
         .kind = FieldKind::Int64,
         .rule = {.min = 0, .max = 50},
         .message = u"请输入范围值在0 - 50之间的多开数量"_s,
         .asText = true},
        remarksFilterRow(),
    };
}

FormField remarksFilterRow()
{
    return textRow(u"remarks"_s, u"remarks"_s, {.maxBytes = 400},
                   u"请输入长度小于400的用户备注."_s);
}

void fillComparisonChooser(QWidget *combo, bool range)
{
    addComboCaptions(combo, {u"不限"_s, u"小于"_s, u"大于"_s});
    if (range)
        addComboItem(combo, u"范围"_s, 3);
}

// The handler finds both elements by name at each change and keeps no widget pointers. It does
// hold form by reference, so form must outlive the registration.
void wireRangeChooser(FormLayer &form, const QString &typeName, const QString &secondName)
{
    QWidget *type = form.element(typeName);
    fillComparisonChooser(type, true);
    registerEvent(type, Event::ComboSelectChanged, [&form, typeName, secondName] {
        showElement(form.element(secondName), comboValue(form.element(typeName)) == 3);
    });
}
