#include "pages/store/store_rules.h"

#include "ui/form_layer.h"
#include "json/json_document.h"

using namespace Qt::StringLiterals;
#include "ui/combo_fill.h"

void fillShelfStates(QWidget *combo)
{
    setComboItems(combo, {{u"上架中"_s, 0}, {u"已下架"_s, 1}});
}

void shelfStateAsId(JsonDocument &row)
{
    row.setInt(u"state"_s, row.getText(u"state"_s) == u"上架中"_s ? 0 : 1);
}

QList<FormField> sortAndRemarksFields()
{
    return {
        {.element = u"sort"_s,
         .key = u"data.sort"_s,
         .kind = FieldKind::Int64,
         .source = u"sort"_s,
         .rule = {.max = 100}, // no lower bound: a negative sort comes first
         .message = u"请输入范围值小于100的排序."_s},
        textRow(u"remarks"_s, u"data.remarks"_s, {.maxBytes = 400}, u"请输入长度小于400的备注."_s,
                u"remarks"_s),
    };
}
