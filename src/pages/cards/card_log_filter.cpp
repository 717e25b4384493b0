// The usage log's filter layer ("cardSlistEmployScreen.xml"): software, card type, card key,
// user, time of use and remarks, stored as the log's filter document. Its state chooser is
// filled for the agent to see but is not part of the filter.
#include "pages/cards/card_log.h"
#include "pages/shared/filter_choosers.h"
#include "toolkit/element.h"
#include "toolkit/events.h"
#include "ui/combo_fill.h"
#include "ui/filter_layer.h"
#include "ui/list_page.h"

using namespace Qt::StringLiterals;

namespace {

const FilterChoosers kChoosers{.software = QStringLiteral("software"),
                               .cards = QStringLiteral("cards")};
constexpr int kRange = 4; // the time type "范围" has an end

void showTimeEnd(FormLayer &form, bool shown)
{
    showElement(form.element(QStringLiteral("lifeTimes")), shown);
}

void prepareLayer(FormLayer &form)
{
    prepareFilterChoosers(form, kChoosers);
    const ComboItems states{
        {QStringLiteral("不限"), -1}, {QStringLiteral("正常"), 0}, {QStringLiteral("锁定"), 2}};
    const ComboItems lifeTypes{{QStringLiteral("不限"), 0},
                               {QStringLiteral("小于"), 1},
                               {QStringLiteral("大于"), 2},
                               {QStringLiteral("指定"), 3},
                               {QStringLiteral("范围"), 4}};
    for (const auto &[name, id] : states)
        addComboItem(form.element(QStringLiteral("state")), name, id);
    for (const auto &[name, id] : lifeTypes)
        addComboItem(form.element(QStringLiteral("lifeType")), name, id);
    registerEvent(form.element(QStringLiteral("lifeType")), Event::ComboSelectChanged,
                  [&form](EventArgs &args) {
                      showTimeEnd(form, args.row == kRange);
                      return false;
                  });
}

const QList<FormField> &filterFields()
{
    static const QList<FormField> fields =
        filterChooserFields(kChoosers) +
        QList<FormField>{
            textRow(u"cdkey"_s, u"cdkey"_s, {.maxBytes = 36}, u"请输入小于36位的卡密信息."_s),
            textRow(u"userName"_s, u"userName"_s, {.maxBytes = 16},
                    u"请输入小于16位的用户使用者."_s),
            chooserRow(u"lifeType"_s, u"lifeType"_s),
            {.element = u"lifeTime"_s,
             .key = u"lifeTime"_s,
             .kind = FieldKind::DateTime,
             .rule = {.blank = Blank::Fails},
             .message = u"请输入卡密使用时间."_s,
             .when = {u"lifeType"_s}},
            {.element = u"lifeTimes"_s,
             .key = u"lifeTimes"_s,
             .kind = FieldKind::DateTime,
             .rule = {.blank = Blank::Fails},
             .message = u"请输入卡密使用时间范围."_s,
             .when = {u"lifeType"_s, kRange}},
            textRow(u"remarks"_s, u"remarks"_s, {.maxBytes = 400},
                    u"请输入长度小于400的用户备注."_s),
        };
    return fields;
}

void restoreFilter(FormLayer &form, const JsonDocument &filter)
{
    if (filter.countOf() > 0)
        showTimeEnd(form, filter.getInt(u"lifeType"_s) == kRange);
    fillFilterChoosers(form, kChoosers, filter);
}

} // namespace

FilterLayer &cardLogFilterLayer()
{
    static FilterLayer layer(cardLogPage(), {.layout = QStringLiteral("cardSlistEmployScreen.xml"),
                                             .table = QStringLiteral("cardSlistEmployScreen"),
                                             .fields = filterFields(),
                                             .prepare = prepareLayer,
                                             .restore = restoreFilter});
    return layer;
}
