// The usage log's filter layer ("cardSlistEmployScreen.xml"): software, card type, card key,
// user, time of use and remarks, stored as the log's filter document. Its state chooser is
// filled for the agent to see but is not part of the filter.
#include "pages/cards/card_filter_parts.h"
#include "pages/cards/card_log.h"
#include "pages/shared/filter_choosers.h"
#include "pages/users/end_user_rows.h"
#include "toolkit/element.h"
#include "toolkit/events.h"
#include "ui/combo_fill.h"
#include "ui/filter_layer.h"
#include "ui/list_page.h"

using namespace Qt::StringLiterals;

namespace {

const FilterChoosers kChoosers{.software = u"software"_s, .cards = u"cards"_s};
const QList<FormField> &filterFields()
{
    static const QList<FormField> fields =
        QList<FormField>{
            cardKeyFilterRow(),
            textRow(u"userName"_s, u"userName"_s, {.maxBytes = 16},
                    u"请输入小于16位的用户使用者."_s),
        } +
        timeCriterionRows(u"lifeType"_s, u"lifeTime"_s, u"lifeTimes"_s, kTimeRange,
                          u"请输入卡密使用时间."_s, u"请输入卡密使用时间范围."_s) +
        QList<FormField>{remarksFilterRow()};
    return fields;
}

} // namespace

FilterLayer &cardLogFilterLayer()
{
    static FilterLayer layer(cardLogPage(), cardFilterSpec(kChoosers, u"lifeType"_s, u"lifeTimes"_s,
                                                           {.table = u"cardSlistEmployScreen"_s,
                                                            .fields = filterFields()}));
    return layer;
}
