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
//             .fields = {{.element = "cdkey", .key = "cdkey", .rule = {.maxBytes = 36},
//                         .message = "请输入小于36位的卡密信息."}, ...},
//             .prepare = [](FormLayer &form) { ... },
//         });
//         return layer;
//     }
#include "ui/form_layer.h"

class ListPage;

struct FilterLayerSpec
{
    QString layout; // empty: table + ".xml"
    QString table;
    // The filter's fields in the order of the filter document; restored by their keys.
    QList<FormField> fields{};
    QStringList checkOrder{};
    // Opening, after the buttons are wired: fixed choices, chooser requests, field wiring.
    std::function<void(FormLayer &form)> prepare;
    // Opening, last, after the table's fields: what else the stored filter gives back (an empty
    // document at first).
    std::function<void(FormLayer &form, const JsonDocument &filter)> restore{};
    // "oper", after the table's fields passed: what else goes into the filter document.
    std::function<FormCheck(FormLayer &form, JsonDocument &filter)> read{};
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
