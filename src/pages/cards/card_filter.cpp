// The card list's filter layer ("cardSlistScreen.xml"): software, group, card type, state,
// card key, created time, points and remarks, stored as the list's filter document.
#include "pages/cards/card_filter_parts.h"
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

const FilterChoosers kChoosers{.software = u"software"_s, .group = u"group"_s, .cards = u"cards"_s};
const QList<FormField> &filterFields()
{
    static const QList<FormField> fields =
        QList<FormField>{
            chooserRow(u"state"_s, u"state"_s),
            cardKeyFilterRow(),
        } +
        timeCriterionRows(u"timeType"_s, u"createdTime"_s, u"createdTimes"_s, kTimeRange,
                          u"请输入卡密创建时间."_s, u"请输入卡密创建时间范围."_s) +
        pointsFilter() + QList<FormField>{remarksFilterRow()};
    return fields;
}

} // namespace

FilterLayer &cardFilterLayer()
{
    static FilterLayer layer(cardListPage(),
                             cardFilterSpec(kChoosers, u"timeType"_s, u"createdTimes"_s,
                                            {.table = u"cardSlistScreen"_s,
                                             .fields = filterFields(),
                                             .prepare = [](FormLayer &form) {
                                                 addComboCaptions(
                                                     form.element(u"tallyType"_s),
                                                     {u"不限"_s, u"小于"_s, u"大于"_s, u"指定"_s});
                                             }}));
    return layer;
}
