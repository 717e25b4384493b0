#pragma once
// What every list page gets besides its own facts, attached once its list is wired: the row
// context menu (ui/list_context_menu.h) and the list keys (ui/list_keys.h).
class ListPage;

void attachListComforts(ListPage &page);
