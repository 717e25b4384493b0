// The card list's filter layer ("cardSlistScreen.xml"): software, group, card type, state,
// card key, created time, points and remarks, stored as the list's filter document.
#include "pages/cards/card_list.h"
#include "pages/cards/filter_choosers.h"
#include "platform/gbk_text.h"
#include "toolkit/element.h"
#include "toolkit/events.h"
#include "ui/combo_fill.h"
#include "ui/date_picker.h"
#include "ui/filter_layer.h"
#include "ui/list_page.h"
#include "ui/number_text.h"

namespace {

// Element names in the layout; the ids are stored under other keys, "appid", "groupid" and
// "cardsid".
const FilterChoosers kChoosers{.software = QStringLiteral("software"),
                               .group = QStringLiteral("group"),
                               .cards = QStringLiteral("cards")};
constexpr int kRange = 4; // the time type "范围" has an end
// Applied to the absolute value, so it limits both signs.
constexpr double kTallyBound = 99999999.99;

// Changes visibility only: text typed into the end field stays there and is still read when the
// filter is stored.
void showTimeEnd(FormLayer &form, bool shown)
{
    showElement(form.element(QStringLiteral("createdTimes")), shown);
}

// Runs before a filter is restored, because the restore step selects among the entries added here.
void prepareLayer(FormLayer &form)
{
    prepareFilterChoosers(form, kChoosers);
    attachDatePicker(form.element(QStringLiteral("createdTime")));
    attachDatePicker(form.element(QStringLiteral("createdTimes")));
    // "Any state" is -1 because 0 already stands for "正常"; the time and points types below use 0
    // for "no condition".
    const ComboItems states{
        {QStringLiteral("不限"), -1}, {QStringLiteral("正常"), 0}, {QStringLiteral("锁定"), 2}};
    const ComboItems timeTypes{{QStringLiteral("不限"), 0},
                               {QStringLiteral("小于"), 1},
                               {QStringLiteral("大于"), 2},
                               {QStringLiteral("指定"), 3},
                               {QStringLiteral("范围"), 4}};
    // Points have no range entry, so one value is enough for each type.
    const ComboItems tallyTypes{{QStringLiteral("不限"), 0},
                                {QStringLiteral("小于"), 1},
                                {QStringLiteral("大于"), 2},
                                {QStringLiteral("指定"), 3}};
    for (const auto &[combo, items] : {std::pair{QStringLiteral("state"), states},
                                       std::pair{QStringLiteral("timeType"), timeTypes},
                                       std::pair{QStringLiteral("tallyType"), tallyTypes}})
        for (const auto &[name, id] : items)
            addComboItem(form.element(combo), name, id);
    // The handler compares the row, not the id, with kRange. That works because the time types are
    // added in id order from 0, which puts "范围" at row 4; an entry inserted before it would break
    // the match.
    registerEvent(form.element(QStringLiteral("timeType")), Event::ComboSelectChanged,
                  [&form](EventArgs &args) {
                      showTimeEnd(form, args.row == kRange);
                      return false;
                  });
}

// With no stored filter the fields keep what the layer opened with. The choosers are filled in
// either case, since their lists must be requested even when nothing is remembered.
void restoreFilter(FormLayer &form, const JsonDocument &filter)
{
    if (!filter.isEmpty() && filter.countOf() > 0) {
        for (const char *combo : {"state", "timeType", "tallyType"})
            selectComboValue(form.element(QString::fromLatin1(combo)),
                             filter.getInt64(QString::fromLatin1(combo)));
        for (const char *edit : {"cdkey", "createdTime", "createdTimes", "tally", "remarks"})
            form.setText(QString::fromLatin1(edit), filter.getText(QString::fromLatin1(edit)));
        // Set from the stored type directly, so the end field is right whether or not the
        // selection above raises a change event.
        showTimeEnd(form, filter.getInt(QStringLiteral("timeType")) == kRange);
    }
    fillFilterChoosers(form, kChoosers, filter);
}

// Reads every field, then checks, then writes. A failed check returns before the first write, so
// the filter document is left untouched by refused input.
FormCheck readFilter(FormLayer &form, JsonDocument &filter)
{
    auto id = [&form](const char *combo) {
        return comboValue(form.element(QString::fromLatin1(combo)));
    };
    const QString cdkey = form.text(QStringLiteral("cdkey"));
    const QString start = form.text(QStringLiteral("createdTime"));
    const QString end = form.text(QStringLiteral("createdTimes"));
    const QString tally = form.text(QStringLiteral("tally"));
    const QString remarks = form.text(QStringLiteral("remarks"));
    const qint64 timeType = id("timeType");
    const qint64 tallyType = id("tallyType");

    // An empty key passes and 36 bytes is the longest accepted.
    if (gbkByteLength(cdkey) > 36)
        return FormCheck::fail(QStringLiteral("请输入小于36位的卡密信息."));
    // Types 1 to 3 need only the start; type 4 needs both ends. With type 0 neither is required,
    // yet whatever was typed is stored all the same.
    if (timeType != 0 && isBlank(start))
        return FormCheck::fail(QStringLiteral("请输入卡密创建时间."));
    if (timeType == kRange && isBlank(end))
        return FormCheck::fail(QStringLiteral("请输入卡密创建时间范围."));
    if (tallyType != 0 && isBlank(tally))
        return FormCheck::fail(QStringLiteral("请输入用户点数."));
    // Only the size of the number is checked, and the text itself is stored. "-100000000" has the
    // absolute value 100000000, above the bound, and is refused; "-99999999.99" passes.
    if (tallyType != 0 && qAbs(leadingDouble(tally)) > kTallyBound)
        return FormCheck::fail(
            QStringLiteral("请输入范围值在-99999999.99 - 99999999.99之间的用户点数."));
    // Counted in GBK bytes, so 400 allows 200 Chinese characters.
    if (gbkByteLength(remarks) > 400)
        return FormCheck::fail(QStringLiteral("请输入长度小于400的用户备注."));

    filter.setInt64(QStringLiteral("appid"), id("software"));
    filter.setInt64(QStringLiteral("groupid"), id("group"));
    filter.setInt64(QStringLiteral("cardsid"), id("cards"));
    // The state and type ids come from the fixed entries above, -1 to 4, so narrowing them to int
    // loses nothing.
    filter.setInt(QStringLiteral("state"), int(id("state")));
    filter.setText(QStringLiteral("cdkey"), cdkey);
    filter.setInt(QStringLiteral("timeType"), int(timeType));
    filter.setText(QStringLiteral("createdTime"), start);
    filter.setText(QStringLiteral("createdTimes"), end);
    filter.setInt(QStringLiteral("tallyType"), int(tallyType));
    filter.setText(QStringLiteral("tally"), tally);
    filter.setText(QStringLiteral("remarks"), remarks);
    return {};
}

} // namespace

FilterLayer &cardFilterLayer()
{
    // Built on the first call and kept. Its argument creates the list page first, so at exit the
    // layer is destroyed before the page it refers to.
    static FilterLayer layer(cardListPage(), {.layout = QStringLiteral("cardSlistScreen.xml"),
                                              .table = QStringLiteral("cardSlistScreen"),
                                              .prepare = prepareLayer,
                                              .restore = restoreFilter,
                                              .read = readFilter});
    return layer;
}
