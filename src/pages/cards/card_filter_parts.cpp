#include "pages/cards/card_filter_parts.h"

#include "toolkit/element.h"
#include "toolkit/events.h"
#include "ui/combo_fill.h"
#include "ui/form_layer.h"

using namespace Qt::StringLiterals;

void fillCardStates(QWidget *combo)
{
    addComboItems(combo, {{u"不限"_s, -1}, {u"正常"_s, 0}, {u"锁定"_s, 2}});
}

FormField cardKeyFilterRow()
{
    return textRow(u"cdkey"_s, u"cdkey"_s, {.maxBytes = 36}, u"请输入小于36位的卡密信息."_s);
}

void wireTimeType(FormLayer &form, const QString &typeName, const QString &endName)
{
    QWidget *type = form.element(typeName);
    addComboCaptions(type, {u"不限"_s, u"小于"_s, u"大于"_s, u"指定"_s, u"范围"_s});
    // Restoring a stored type selects it too, so the end box follows there as well.
    registerEvent(type, Event::ComboSelectChanged, [&form, endName](EventArgs &args) {
        showElement(form.element(endName), args.row == kTimeRange);
        return false;
    });
}

FilterLayerSpec cardFilterSpec(const FilterChoosers &choosers, const QString &typeName,
                               const QString &endName, FilterLayerSpec spec)
{
    spec.prepare = [typeName, endName, prepare = std::move(spec.prepare)](FormLayer &form) {
        fillCardStates(form.element(u"state"_s));
        wireTimeType(form, typeName, endName);
        if (prepare)
            prepare(form);
    };
    return withFilterChoosers(choosers, std::move(spec));
}
