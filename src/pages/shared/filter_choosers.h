#pragma once
// The software, user-group and card-type choosers of a filter layer (card keys, card usage, end
// users, single codes). The layer remembers
// the ids of its stored filter; the software list arrives with the remembered software
// selected, and the groups and card types of the chosen software follow each choice, with the
// remembered entries selected while the chosen software is the remembered one. Group and card
// type failures leave the fixed entries without a message; replies for a closed layer are
// dropped.
#include "ui/filter_layer.h"

#include <QString>

class FormLayer;
class JsonDocument;

struct FilterChoosers
{
    QString software;
    QString group; // empty: the layer has no group chooser
    QString cards; // empty: the layer has no card-type chooser
};

// The filter layer's spec with these choosers: their rows first, their opening before the layer's
// own and their restoring after it.
FilterLayerSpec withFilterChoosers(const FilterChoosers &names, FilterLayerSpec spec);

// Their rows of the filter's field table: "appid", then "groupid" and "cardsid" where the layer
// has those choosers.
QList<FormField> filterChooserFields(const FilterChoosers &names);

// Opening: the fixed entries and the reaction to a software choice.
void prepareFilterChoosers(FormLayer &form, const FilterChoosers &names);
// Opening, last: remembers "appid", "groupid" and "cardsid" of the stored filter (software 0,
// the others -1 without one) and asks for the software.
void fillFilterChoosers(FormLayer &form, const FilterChoosers &names, const JsonDocument &filter);
