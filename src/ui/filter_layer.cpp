#include "ui/filter_layer.h"

#include "ui/list_page.h"

FilterLayer::FilterLayer(ListPage &page, FilterLayerSpec spec)
    : page_(page), form_({
                       .layout = spec.layout,
                       .table = spec.table,
                       .fields = spec.fields,
                       .checkOrder = spec.checkOrder,
                       .prepare = spec.prepare,
                       .fill =
                           [fields = spec.fields,
                            restore = spec.restore](FormLayer &form, const JsonDocument &filter) {
                               fillFields(form, fields, filter, true);
                               if (restore)
                                   restore(form, filter);
                           },
                       .read = spec.read,
                       .submitted =
                           [&page](FormLayer &form, const JsonDocument &filter) {
                               page.setFilter(filter);
                               page.request(1);
                               form.close();
                           },
                       .cancelled =
                           [&page](FormLayer &form) {
                               page.clearFilter();
                               page.request(1);
                               form.close();
                           },
                   })
{
}

bool FilterLayer::open()
{
    return form_.open(page_.isFiltered() ? page_.filter() : JsonDocument());
}
