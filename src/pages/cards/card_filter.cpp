// The card list's filter layer ("cardSlistScreen.xml"): software, group, card type, state,
// card key, created time, points and remarks, stored as the list's filter document.
#include "pages/cards/card_list.h"
#include "pages/shared/filter_choosers.h"
#include "pages/users/end_user_rows.h"
#include "toolkit/element.h"
#include "toolkit/events.h"
#include "ui/combo_fill.h"
#include "ui/filter_layer.h"
#include "ui/list_page.h"

using namespace Qt::StringLiterals;

namespace {

const FilterChoosers kChoosers{.software = QStringLiteral("software"),
                               .group = QStringLiteral("group"),
                               .cards = QStringLiteral("cards")};
constexpr int kRange = 4; // the time type "范围" has an end

void showTimeEnd(FormLayer &form, bool shown)
{
    showElement(form.element(QStringLiteral("createdTimes")), shown);
}

void prepareLayer(FormLayer &form)
{
    prepareFilterChoosers(form, kChoosers);
    const ComboItems states{
        {QStringLiteral("不限"), -1}, {QStringLiteral("正常"), 0}, {QStringLiteral("锁定"), 2}};
    const ComboItems timeTypes{{QStringLiteral("不限"), 0},
                               {QStringLiteral("小于"), 1},
                               {QStringLiteral("大于"), 2},
                               {QStringLiteral("指定"), 3},
                               {QStringLiteral("范围"), 4}};
    const ComboItems tallyTypes{{QStringLiteral("不限"), 0},
                                {QStringLiteral("小于"), 1},
                                {QStringLiteral("大于"), 2},
                                {QStringLiteral("指定"), 3}};
    for (const auto &[combo, items] : {std::pair{QStringLiteral("state"), states},
                                       std::pair{QStringLiteral("timeType"), timeTypes},
                                       std::pair{QStringLiteral("tallyType"), tallyTypes}})
        for (const auto &[name, id] : items)
            addComboItem(form.element(combo), name, id);
    registerEvent(form.element(QStringLiteral("timeType")), Event::ComboSelectChanged,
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
            chooserRow(u"state"_s, u"state"_s),
            textRow(u"cdkey"_s, u"cdkey"_s, {.maxBytes = 36}, u"请输入小于36位的卡密信息."_s),
            chooserRow(u"timeType"_s, u"timeType"_s),
            {.element = u"createdTime"_s,
             .key = u"createdTime"_s,
             .kind = FieldKind::DateTime,
             .rule = {.blank = Blank::Fails},
             .message = u"请输入卡密创建时间."_s,
             .when = {u"timeType"_s}},
            {.element = u"createdTimes"_s,
             .key = u"createdTimes"_s,
             .kind = FieldKind::DateTime,
             .rule = {.blank = Blank::Fails},
             .message = u"请输入卡密创建时间范围."_s,
             .when = {u"timeType"_s, kRange}},
        } +
        pointsFilter() +
        QList<FormField>{textRow(u"remarks"_s, u"remarks"_s, {.maxBytes = 400},
                                 u"请输入长度小于400的用户备注."_s)};
    return fields;
}

void restoreFilter(FormLayer &form, const JsonDocument &filter)
{
    if (filter.countOf() > 0)
        showTimeEnd(form, filter.getInt(u"timeType"_s) == kRange);
    fillFilterChoosers(form, kChoosers, filter);
}

} // namespace

FilterLayer &cardFilterLayer()
{
    static FilterLayer layer(cardListPage(), {.layout = QStringLiteral("cardSlistScreen.xml"),
                                              .table = QStringLiteral("cardSlistScreen"),
                                              .fields = filterFields(),
                                              .prepare = prepareLayer,
                                              .restore = restoreFilter});
    return layer;
}
