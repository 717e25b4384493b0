#pragma once
// The single-code list (route "user/cdkeySlist"): end users known by a code, their edit form,
// the detailed filter layer, deletes and the more-actions popup that opens the code dialogs.
class FilterLayer;
class FormLayer;
class ListPage;

ListPage &codeListPage();
FormLayer &codeEditForm();
FilterLayer &codeFilterLayer();
