// The usage log's filter layer ("cardSlistEmployScreen.xml"): software, card type, card key,
// user, time of use and remarks, stored as the log's filter document. Its state chooser is
// filled for the agent to see but is not part of the filter.
#include "pages/cards/card_log.h"
#include "pages/cards/filter_choosers.h"
#include "platform/gbk_text.h"
#include "toolkit/element.h"
#include "toolkit/events.h"
#include "ui/combo_fill.h"
#include "ui/date_picker.h"
#include "ui/filter_layer.h"
#include "ui/list_page.h"

namespace {

// The group name stays empty, which makes the shared chooser code skip the group list and its
// request.
const FilterChoosers kChoosers{.software = QStringLiteral("software"),
                               .cards = QStringLiteral("cards")};
constexpr int kRange = 4; // the time type "范围" has an end

// Hiding does not clear the end time; its text is still stored with the filter.
void showTimeEnd(FormLayer &form, bool shown)
{
    showElement(form.element(QStringLiteral("lifeTimes")), shown);
}

// Adds the fixed entries and the reaction to the type chooser; the restore step relies on both
// being in place.
void prepareLayer(FormLayer &form)
{
    prepareFilterChoosers(form, kChoosers);
    attachDatePicker(form.element(QStringLiteral("lifeTime")));
    attachDatePicker(form.element(QStringLiteral("lifeTimes")));
    const ComboItems states{
        {QStringLiteral("不限"), -1}, {QStringLiteral("正常"), 0}, {QStringLiteral("锁定"), 2}};
    // Keep these in id order: the change handler below takes the row number for the id, so "范围"
    // with id 4 must stay the fifth entry.
    const ComboItems lifeTypes{{QStringLiteral("不限"), 0},
                               {QStringLiteral("小于"), 1},
                               {QStringLiteral("大于"), 2},
                               {QStringLiteral("指定"), 3},
                               {QStringLiteral("范围"), 4}};
    for (const auto &[name, id] : states)
        addComboItem(form.element(QStringLiteral("state")), name, id);
    for (const auto &[name, id] : lifeTypes)
        addComboItem(form.element(QStringLiteral("lifeType")), name, id);
    // Connected after the entries are added. A switch from "范围" to another type hides the end
    // field again.
    registerEvent(form.element(QStringLiteral("lifeType")), Event::ComboSelectChanged,
                  [&form](EventArgs &args) {
                      showTimeEnd(form, args.row == kRange);
                      return false;
                  });
}

// An empty document leaves the fields as they opened but still goes on to the choosers, which then
// fall back to their "any" entries. The state chooser is not restored because no state is stored.
void restoreFilter(FormLayer &form, const JsonDocument &filter)
{
    if (!filter.isEmpty() && filter.countOf() > 0) {
        selectComboValue(form.element(QStringLiteral("lifeType")),
                         filter.getInt64(QStringLiteral("lifeType")));
        // Each name is both the element in the layout and the key in the document, so the two must
        // be renamed together.
        for (const char *edit : {"cdkey", "userName", "lifeTime", "lifeTimes", "remarks"})
            form.setText(QString::fromLatin1(edit), filter.getText(QString::fromLatin1(edit)));
        // Follows the stored type itself and so does not depend on a change event from the
        // selection above.
        showTimeEnd(form, filter.getInt(QStringLiteral("lifeType")) == kRange);
    }
    fillFilterChoosers(form, kChoosers, filter);
}

// All checks come before the first write, so a refused form leaves the document as it was. The
// first failing check decides the message, in the order key, user, time, remarks.
FormCheck readFilter(FormLayer &form, JsonDocument &filter)
{
    const QString cdkey = form.text(QStringLiteral("cdkey"));
    const QString user = form.text(QStringLiteral("userName"));
    const QString start = form.text(QStringLiteral("lifeTime"));
    const QString end = form.text(QStringLiteral("lifeTimes"));
    const QString remarks = form.text(QStringLiteral("remarks"));
    const qint64 lifeType = comboValue(form.element(QStringLiteral("lifeType")));

    // Lengths are GBK bytes and the limit itself is allowed: a key may have 36, a user name 16,
    // which is eight Chinese characters. Empty text passes.
    if (gbkByteLength(cdkey) > 36)
        return FormCheck::fail(QStringLiteral("请输入小于36位的卡密信息."));
    if (gbkByteLength(user) > 16)
        return FormCheck::fail(QStringLiteral("请输入小于16位的用户使用者."));
    // Type 0 asks for no time. Types 1 to 3 need the start, and type 4 needs the end as well:
    // start filled and end blank passes for type 2 but fails for type 4.
    if (lifeType != 0 && isBlank(start))
        return FormCheck::fail(QStringLiteral("请输入卡密使用时间."));
    if (lifeType == kRange && isBlank(end))
        return FormCheck::fail(QStringLiteral("请输入卡密使用时间范围."));
    if (gbkByteLength(remarks) > 400)
        return FormCheck::fail(QStringLiteral("请输入长度小于400的用户备注."));

    // Software 0 and card type -1 are stored as they are and mean no restriction; they are the
    // same values the choosers fall back to without a filter.
    filter.setInt64(QStringLiteral("appid"), comboValue(form.element(QStringLiteral("software"))));
    filter.setInt64(QStringLiteral("cardsid"), comboValue(form.element(QStringLiteral("cards"))));
    filter.setText(QStringLiteral("cdkey"), cdkey);
    filter.setText(QStringLiteral("userName"), user);
    filter.setInt(QStringLiteral("lifeType"), int(lifeType));
    // Both times are stored even when the type does not use them, so they reappear when the layer
    // is opened again.
    filter.setText(QStringLiteral("lifeTime"), start);
    filter.setText(QStringLiteral("lifeTimes"), end);
    filter.setText(QStringLiteral("remarks"), remarks);
    return {};
}

} // namespace

FilterLayer &cardLogFilterLayer()
{
    // The log page is created first as the argument, so it outlives this layer at exit.
    static FilterLayer layer(cardLogPage(), {.layout = QStringLiteral("cardSlistEmployScreen.xml"),
                                             .table = QStringLiteral("cardSlistEmployScreen"),
                                             .prepare = prepareLayer,
                                             .restore = restoreFilter,
                                             .read = readFilter});
    return layer;
}
