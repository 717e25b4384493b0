#pragma once
// The user list (route "user/userSlist"): the registered end users of the agent's software,
// their edit form, the detailed filter layer, deletes and the more-actions popup that opens
// the user dialogs.
class FilterLayer;
class FormLayer;
class ListPage;

ListPage &userListPage();
FormLayer &userEditForm();
FilterLayer &userFilterLayer();
