#pragma once
// Filter layers (users, single codes, cards, usage log): a layer over the window in which the
// agent composes a detailed filter for a list page. Its "oper" reads and checks the fields into
// a filter document (after "user" and the token) that the page then uses as the whole body of
// its list requests, requests page 1 and closes; "cancel" clears the filter, requests page 1 and
// closes; "out" only closes. Opened again, the layer shows the stored filter. The filter ends
// with the page.
//
//     FilterLayer &cardFilter()
//     {
//         static FilterLayer layer(cardListPage(), {
//             .layout = "cardSlistScreen.xml", .table = "cardSlistScreen",
//             .restore = [](FormLayer &form, const JsonDocument &filter) { ... },
//             .read = [](FormLayer &form, JsonDocument &filter) -> FormCheck { ... },
//         });
//         return layer;
//     }
#include "ui/form_layer.h"

class ListPage;

struct FilterLayerSpec
{
    QString layout;
    QString table;
    // Opening, after the buttons are wired: fixed choices, chooser requests, field wiring.
    std::function<void(FormLayer &form)> prepare;
    // Opening, last: the stored filter back into the fields (an empty document at first).
    std::function<void(FormLayer &form, const JsonDocument &filter)> restore;
    // "oper": the fields into the filter document, checked in order; a failure keeps the layer.
    std::function<FormCheck(FormLayer &form, JsonDocument &filter)> read;
};

class FilterLayer
{
  public:
    FilterLayer(ListPage &page, FilterLayerSpec spec);

    // Opens the layer over the window with the page's stored filter.
    bool open();
    FormLayer &form() { return form_; }

  private:
    ListPage &page_;
    FormLayer form_;
};
