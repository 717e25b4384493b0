#include "ui/list_keys.h"

#include "shell/layers.h"
#include "toolkit/element.h"
#include "ui/list_export.h"
#include "ui/list_page.h"

#include <QAbstractButton>
#include <QKeySequence>
#include <QLineEdit>
#include <QList>
#include <QShortcut>

#include <utility>

namespace {

// Open list pages with the element each was opened as, oldest first.
QList<std::pair<ListPage *, Element>> &openLists()
{
    static QList<std::pair<ListPage *, Element>> lists;
    return lists;
}

// True when something shown lies over the element in one of the stacking hosts it sits in (a
// form, a question, the export's progress): the list's keys are not the user's then. Layers
// the mouse passes through (the toast) do not count.
bool coveredByLayer(QWidget *element)
{
    for (QWidget *w = element; w && w->parentWidget(); w = w->parentWidget()) {
        const QObjectList siblings = w->parentWidget()->children();
        for (qsizetype i = siblings.indexOf(w) + 1; i < siblings.size(); ++i) {
            auto *above = qobject_cast<QWidget *>(siblings[i]);
            if (above && isLive(above) && above->isVisible() && !above->isWindow() &&
                !above->testAttribute(Qt::WA_TransparentForMouseEvents) &&
                above->geometry().intersects(w->geometry()))
                return true;
        }
    }
    return false;
}

// The page's search field: the one-line edit in the row of its "search" button.
QLineEdit *searchField(ListPage &page)
{
    QWidget *search = page.named(QStringLiteral("search"));
    if (!search || !search->parentWidget())
        return nullptr;
    for (QWidget *w : childElements(search->parentWidget()))
        if (auto *edit = qobject_cast<QLineEdit *>(w); edit && edit->isVisible())
            return edit;
    return nullptr;
}

// The list page the keys may act on now: the newest open one, not covered and not loading.
ListPage *listForKeys()
{
    ListPage *page = currentListPage();
    if (!page || isLoading() || coveredByLayer(page->element()))
        return nullptr;
    return page;
}

void stepPage(int step)
{
    ListPage *page = listForKeys();
    if (!page)
        return;
    const PagingFigures figures = page->paging().figures();
    const int target = figures.current + step;
    if (target >= 1 && target <= figures.pages)
        page->request(target);
}

void addKey(QWidget *window, const QKeySequence &key, void (*run)())
{
    auto *shortcut = new QShortcut(key, window);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, window, run);
}

} // namespace

void noteListOpened(ListPage &page)
{
    auto &lists = openLists();
    lists.removeIf([&page](const auto &entry) { return entry.first == &page || !entry.second; });
    lists.append({&page, Element(page.element())});
    // Enter in the search field searches, as a click on "search" does.
    if (QLineEdit *edit = searchField(page)) {
        Element search(page.named(QStringLiteral("search")));
        QObject::connect(edit, &QLineEdit::returnPressed, edit, [search] {
            if (auto *button = qobject_cast<QAbstractButton *>(search.data());
                button && isLive(button) && button->isEnabled())
                button->click();
        });
    }
}

ListPage *currentListPage()
{
    auto &lists = openLists();
    for (qsizetype i = lists.size() - 1; i >= 0; --i) {
        const auto &[page, element] = lists[i];
        if (isLive(element) && page->element() == element)
            return page;
    }
    return nullptr;
}

void installListKeys(QWidget *window)
{
    addKey(window, QKeySequence(Qt::Key_F5), [] {
        if (ListPage *page = listForKeys())
            page->reload();
    });
    addKey(window, QKeySequence(Qt::CTRL | Qt::Key_F), [] {
        if (ListPage *page = listForKeys())
            if (QLineEdit *edit = searchField(*page)) {
                edit->setFocus(Qt::ShortcutFocusReason);
                edit->selectAll();
            }
    });
    addKey(window, QKeySequence(Qt::ALT | Qt::Key_Left), [] { stepPage(-1); });
    addKey(window, QKeySequence(Qt::ALT | Qt::Key_Right), [] { stepPage(1); });
    addKey(window, QKeySequence(Qt::CTRL | Qt::Key_E), [] {
        if (ListPage *page = listForKeys())
            exportList(*page, ExportScope::AllPages);
    });
}
