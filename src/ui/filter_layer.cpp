/*
 * Ties a form layer to a list page: submitting stores a filter, cancelling clears it, and both
 * then reload from page 1 and close. The filter is changed before the request, which would
 * otherwise go out with the old one. The callbacks hold the page by reference, so it has to
 * outlive this layer.
 */
#include "ui/filter_layer.h"

#include "ui/list_page.h"

FilterLayer::FilterLayer(ListPage &page, FilterLayerSpec spec)
    : page_(page), form_({
                       .layout = spec.layout,
                       .table = spec.table,
                       .prepare = spec.prepare,
                       .fill = spec.restore,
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
    return form_.open(page_.isFiltered() ? page_.filter().toJson() : QString());
}
