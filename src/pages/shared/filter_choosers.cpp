#include "pages/shared/filter_choosers.h"

#include "shell/session_body.h"
#include "toolkit/element.h"
#include "toolkit/events.h"
#include "ui/combo_fill.h"
#include "ui/form_layer.h"
#include "ui/reply.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace {

const QString kSoftware = u"appid"_s;
const QString kGroup = u"groupid"_s;
const QString kCards = u"cardsid"_s;
// Set while the software list is being filled: those selection changes are not choices.
const QString kFilling = u"fillingSoftware"_s;

ComboItems groupPlaceholders()
{
    return {{u"不限"_s, -1}, {u"普通"_s, 0}};
}

ComboItems cardsPlaceholders()
{
    return {{u"不限"_s, -1}};
}

void requestItems(FormLayer &form, const QString &combo, const QString &action,
                  const ComboItems &placeholders, const QString &rememberedKey, qint64 app)
{
    JsonDocument body = newSessionBody();
    body.setInt64(u"appid"_s, app);
    std::optional<qint64> reselect;
    if (app == form.value(kSoftware).toLongLong())
        reselect = form.value(rememberedKey).toLongLong();
    requestComboFill(form.element(combo), {.action = action,
                                           .body = body,
                                           .placeholders = placeholders,
                                           .reselect = reselect,
                                           .failure =
                                               [placeholders](QWidget *box, const JsonDocument &) {
                                                   fillComboFromReply(box, JsonDocument(),
                                                                      placeholders);
                                               },
                                           .silent = true});
}

void requestLookups(FormLayer &form, const FilterChoosers &names, qint64 app)
{
    if (!names.group.isEmpty())
        requestItems(form, names.group, u"getAppUserGroupInfo"_s, groupPlaceholders(), kGroup, app);
    if (!names.cards.isEmpty())
        requestItems(form, names.cards, u"getAppCardss"_s, cardsPlaceholders(), kCards, app);
}

} // namespace

QList<FormField> filterChooserFields(const FilterChoosers &names)
{
    QList<FormField> fields{chooserRow(names.software, kSoftware)};
    if (!names.group.isEmpty())
        fields << chooserRow(names.group, kGroup);
    if (!names.cards.isEmpty())
        fields << chooserRow(names.cards, kCards);
    return fields;
}

void prepareFilterChoosers(FormLayer &form, const FilterChoosers &names)
{
    QWidget *software = form.element(names.software);
    addComboItem(software, u"全部软件"_s, 0);
    if (!names.group.isEmpty())
        for (const auto &[name, id] : groupPlaceholders())
            addComboItem(form.element(names.group), name, id);
    if (!names.cards.isEmpty())
        for (const auto &[name, id] : cardsPlaceholders())
            addComboItem(form.element(names.cards), name, id);
    registerEvent(software, Event::ComboSelectChanged, [&form, names](EventArgs &args) {
        if (args.row >= 0 && !form.value(kFilling).toBool())
            requestLookups(form, names, comboValue(args.element));
        return false;
    });
}

void fillFilterChoosers(FormLayer &form, const FilterChoosers &names, const JsonDocument &filter)
{
    const bool stored = !filter.isEmpty() && filter.countOf() > 0;
    form.setValue(kSoftware, stored ? filter.getInt64(kSoftware) : 0);
    form.setValue(kGroup, stored ? filter.getInt64(kGroup) : -1);
    form.setValue(kCards, stored ? filter.getInt64(kCards) : -1);
    form.setValue(kFilling, false);

    QWidget *software = form.element(names.software);
    const Element target(software);
    sendFor(software, u"getAppGroup"_s, newSessionBody(),
            {.success =
                 [&form, names, target](const JsonDocument &reply) {
                     const qint64 remembered = form.value(kSoftware).toLongLong();
                     form.setValue(kFilling, true);
                     fillComboFromReply(target, reply, {{u"全部软件"_s, 0}});
                     selectComboValue(target, remembered);
                     form.setValue(kFilling, false);
                     // A remembered software that is gone leaves "全部软件" and its lookups.
                     requestLookups(form, names, comboValue(target));
                 }},
            Guard::None);
}

FilterLayerSpec withFilterChoosers(const FilterChoosers &names, FilterLayerSpec spec)
{
    spec.fields = filterChooserFields(names) + spec.fields;
    spec.prepare = [names, prepare = std::move(spec.prepare)](FormLayer &form) {
        prepareFilterChoosers(form, names);
        if (prepare)
            prepare(form);
    };
    spec.restore = [names, restore = std::move(spec.restore)](FormLayer &form,
                                                              const JsonDocument &filter) {
        if (restore)
            restore(form, filter);
        fillFilterChoosers(form, names, filter);
    };
    return spec;
}
