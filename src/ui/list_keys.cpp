#include "ui/list_keys.h"

#include "shell/layers.h"
#include "toolkit/element.h"
#include "toolkit/list_box.h"
#include "ui/list_binding.h"
#include "ui/list_context_menu.h"
#include "ui/list_export.h"
#include "ui/list_page.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QList>
#include <QPlainTextEdit>
#include <QPointer>
#include <QShortcut>
#include <QTextEdit>

#include <algorithm>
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

// Widgets whose own Up/Down mean something: a chooser, a text box, a spin box, a radio group.
bool keepsArrows(const QWidget *w)
{
    if (qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractSpinBox *>(w) ||
        qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QTextEdit *>(w) ||
        qobject_cast<const QAbstractItemView *>(w) || qobject_cast<const QAbstractSlider *>(w))
        return true;
    const auto *button = qobject_cast<const QAbstractButton *>(w);
    return button && (button->autoExclusive() || button->group());
}

// Up/Down move the row highlight of the list the keys act on, and give the list the focus so
// that the menu key and Enter go to the highlighted row; Enter on the list opens that row's menu
// (its copies and its own actions). Keys of a widget that uses the arrows itself stay its own.
class RowHighlightKeys : public QObject
{
  public:
    RowHighlightKeys(QWidget *window) : QObject(window), window_(window) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        auto *target = static_cast<QWidget *>(watched);
        if (!window_ || target->window() != window_)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if (modifiers == Qt::ControlModifier)
            return rowKey(key->key());
        if (modifiers != Qt::NoModifier)
            return false;
        switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
            return !keepsArrows(QApplication::focusWidget()) &&
                   step(key->key() == Qt::Key_Down ? 1 : -1);
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return openHighlighted();
        default:
            return false;
        }
    }

  private:
    static ListBoxElement *rowsOf(ListPage *page)
    {
        return page ? qobject_cast<ListBoxElement *>(page->list()) : nullptr;
    }

    static bool step(int by)
    {
        ListPage *page = listForKeys();
        ListBoxElement *box = rowsOf(page);
        if (!box || box->rowCount() == 0)
            return false;
        const int current = box->highlightedRow();
        // The first move lands on the first row in view.
        int row = current < 0 ? box->instancedRows().value(0, 0) : current + by;
        if (current < 0)
            for (int r : box->instancedRows())
                row = std::min(row, r);
        box->setHighlightedRow(std::clamp(row, 0, box->rowCount() - 1));
        box->setFocus(Qt::OtherFocusReason);
        return true;
    }

    // While the list itself has the focus: Ctrl+C copies the highlighted row as "复制整行"
    // does, Ctrl+A checks every row of the page (a field keeps both keys for its text).
    static bool rowKey(int key)
    {
        if (key != Qt::Key_C && key != Qt::Key_A)
            return false;
        ListPage *page = listForKeys();
        ListBoxElement *box = rowsOf(page);
        if (!box || QApplication::focusWidget() != box)
            return false;
        if (key == Qt::Key_C)
            return copyListRow(*page, box->highlightedRow());
        checkAllRows(box);
        return true;
    }

    // Enter while the list itself has the focus (after Up/Down): elsewhere it stays the focused
    // field's or button's.
    static bool openHighlighted()
    {
        ListPage *page = listForKeys();
        ListBoxElement *box = rowsOf(page);
        if (!box || QApplication::focusWidget() != box || box->highlightedRow() < 0)
            return false;
        openListContextMenuAtRow(*page, box->highlightedRow());
        return true;
    }

    QPointer<QWidget> window_;
};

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
    if (QLineEdit *edit = page.searchField()) {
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
    qApp->installEventFilter(new RowHighlightKeys(window));
    addKey(window, QKeySequence(Qt::Key_F5), [] {
        if (ListPage *page = listForKeys())
            page->reload();
    });
    addKey(window, QKeySequence(Qt::CTRL | Qt::Key_F), [] {
        if (ListPage *page = listForKeys())
            if (QLineEdit *edit = page->searchField()) {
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
