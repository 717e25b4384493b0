/*
 * Attaches the row context menu, then notes the list as opened.
 */
#include "ui/list_comforts.h"

#include "ui/list_context_menu.h"
#include "ui/list_keys.h"

void attachListComforts(ListPage &page)
{
    attachListContextMenu(page);
    noteListOpened(page);
}
