#pragma once
// The list keys, active on the list page on top while the back-office window has the focus:
// F5 fetches the page the bar shows again (its filter kept), Ctrl+F puts the focus in the page's
// search field, Alt+Left / Alt+Right fetch the previous / next page, Enter in the search field
// runs "@<table>:search", Ctrl+E exports all of the list. Up / Down move the list's row
// highlight (the list takes the focus; a chooser or text box keeps its own arrows), and Enter
// or the menu key on the list opens the highlighted row's menu. A key that means nothing on the
// page (no list, no search field, no next page, a request under way) does nothing.
class ListPage;
class QWidget;

// Called by every list page as it opens; the newest open list is the one the keys act on.
void noteListOpened(ListPage &page);
// The list page the keys act on, else nullptr.
ListPage *currentListPage();

// Installs the keys on the main window (once, at start-up).
void installListKeys(QWidget *window);
