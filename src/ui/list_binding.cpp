#include "ui/list_binding.h"

#include "shell/column_memory.h"
#include "shell/layers.h"
#include "shell/views.h"
#include "toolkit/element.h"
#include "toolkit/events.h"
#include "toolkit/layout_loader.h"
#include "toolkit/list_box.h"
#include "toolkit/names.h"
#include "ui/list_header.h"
#include "json/json_document.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QPointer>
#include <QScrollBar>

namespace {

const QString kCopiedNotice = QStringLiteral("已复制到剪辑版");
// Shown in the body of a list whose reply had no rows (not before the first reply).
const QString kNoData = QStringLiteral("暂无数据");

// The page routines of one list, owned by the list element.
class ListHooks : public QObject
{
  public:
    explicit ListHooks(QObject *list) : QObject(list)
    {
        setObjectName(QStringLiteral("_listHooks"));
    }
    ListBinding binding;
    RowActionHandler rowAction;
    CellProcessor cellProcessor;
};

ListHooks *hooksOf(QWidget *list, bool create)
{
    if (!list)
        return nullptr;
    auto *hooks =
        list->findChild<ListHooks *>(QStringLiteral("_listHooks"), Qt::FindDirectChildrenOnly);
    // Callers that only read pass false and take nullptr as "no routine set", so a lookup leaves
    // no empty object behind.
    if (!hooks && create)
        hooks = new ListHooks(list);
    return hooks;
}

ListBoxElement *listBox(QWidget *list)
{
    // Gives nullptr for a dead widget or one of another kind, which the functions below take as
    // "do nothing".
    return isLive(list) ? qobject_cast<ListBoxElement *>(list) : nullptr;
}

const ListBinding &bindingOf(QWidget *list)
{
    static const ListBinding unbound;
    const ListHooks *hooks = hooksOf(list, false);
    return hooks ? hooks->binding : unbound;
}

QAbstractButton *selectAllBox(QWidget *list)
{
    const QString mapping = bindingOf(list).mapping;
    if (mapping.isEmpty())
        return nullptr;
    return qobject_cast<QAbstractButton *>(
        elementByName(fullElementName(mapping, QStringLiteral("check"))));
}

void putOnClipboard(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
    showTips(kCopiedNotice, TipTips, true);
}

// What copying a cell takes: the whole cell, not the part of a long one the element shows.
QString copiedText(QAbstractButton *cell)
{
    for (QWidget *w = cell->parentWidget(); w; w = w->parentWidget())
        if (auto *list = qobject_cast<ListBoxElement *>(w)) {
            const QString whole = list->boundCell(cell);
            return whole.isEmpty() ? cell->text() : whole;
        }
    return cell->text();
}

// A copy cell is selected by a double click and copied by a right click or Ctrl+C. Its check
// state is the selection; left presses and double clicks are kept from the button itself so
// that it never toggles on its own.
bool copyCellMessage(EventArgs &a)
{
    auto *cell = qobject_cast<QAbstractButton *>(a.element);
    if (!cell)
        return false;
    cell->setCheckable(true);
    switch (Event(a.message)) {
    case Event::LeftButtonDown: // deselects; the press is kept from toggling the cell itself
        if (cell->isChecked())
            cell->setChecked(false);
        return true;
    case Event::DoubleClick: // selects; kept from Qt, which would take it as a press and toggle
                             // back
        cell->setChecked(true);
        cell->setFocus(Qt::MouseFocusReason);
        return true;
    case Event::FocusLost:
        cell->setChecked(false);
        return false;
    case Event::RightButtonUp:
        if (cell->isChecked() && !cell->text().isEmpty())
            putOnClipboard(copiedText(cell));
        return false;
    case Event::KeyDown:
        if (a.key == Qt::Key_C && (a.modifiers & Qt::ControlModifier) && cell->isChecked() &&
            !cell->text().isEmpty()) {
            putOnClipboard(copiedText(cell));
            cell->setChecked(false);
        }
        return false;
    default:
        return false;
    }
}

void updateSelectAll(ListBoxElement *list)
{
    QAbstractButton *all = selectAllBox(list);
    if (!all)
        return;
    // Starts false for an empty list, which would otherwise count as fully selected. The marks 1,
    // 0, 1 settle it at the second row, and the third is not read.
    bool every = list->rowCount() > 0;
    for (int row = 0; row < list->rowCount() && every; ++row)
        every = list->itemData(row) == 1;
    all->setChecked(every);
}

void rowCreated(ListBoxElement *list, int row)
{
    for (const int id : bindingOf(list).copyCells) {
        if (QWidget *cell = list->templateObject(row, id)) {
            if (auto *b = qobject_cast<QAbstractButton *>(cell))
                b->setCheckable(true);
            registerEvent(cell, Event::Message, EventHandler(copyCellMessage));
        }
    }

    QPointer<ListBoxElement> guard(list);
    for (const auto &[id, key] : bindingOf(list).actions) {
        QWidget *button = list->templateObject(row, id);
        if (!button)
            continue;
        const QString text = list->cell(row, columnIndex(list, key));
        if (text.isEmpty() && key != QLatin1String("event")) {
            showElement(button, false);
            continue;
        }
        registerEvent(button, Event::Click, [guard, button = Element(button)] {
            if (!isLive(guard) || !isLive(button))
                return;
            ListHooks *hooks = hooksOf(guard, false);
            if (!hooks || !hooks->rowAction)
                return;
            QString caption = elementText(button);
            if (caption.isEmpty())
                caption = button->toolTip();
            hooks->rowAction(guard, button, guard->rowOf(button), caption);
        });
    }

    if (ListHooks *hooks = hooksOf(list, false); hooks && hooks->cellProcessor) {
        for (const auto &[id, key] : bindingOf(list).processed)
            if (QWidget *element = list->templateObject(row, id))
                hooks->cellProcessor(element, id, list->cell(row, columnIndex(list, key)));
    }

    if (auto *box = qobject_cast<QAbstractButton *>(list->templateObject(row, 1))) {
        box->setCheckable(true);
        // A row scrolled back into view shows its mark as kept in the item data.
        box->setChecked(list->itemData(row) == 1);
        registerEvent(box, Event::Click, [guard, box = QPointer<QAbstractButton>(box)] {
            if (!isLive(guard) || !box)
                return;
            guard->setItemData(guard->rowOf(box), box->isChecked() ? 1 : 0);
            updateSelectAll(guard);
        });
    }
}

void markAllRows(ListBoxElement *list, bool checked)
{
    for (int row = 0; row < list->rowCount(); ++row)
        list->setItemData(row, checked ? 1 : 0);
    for (int row : list->instancedRows())
        if (auto *box = qobject_cast<QAbstractButton *>(list->templateObject(row, 1)))
            box->setChecked(checked);
}

void selectAllClick(ListBoxElement *list, QAbstractButton *all)
{
    // The box has already changed its state: checked now means "select every row".
    markAllRows(list, all->isChecked());
    all->setChecked(all->isChecked() && list->rowCount() > 0);
}

void uncheckSelectAll(QWidget *list)
{
    // Changes the header box only; the marks in the item data are left as they are.
    if (QAbstractButton *all = selectAllBox(list))
        all->setChecked(false);
}

} // namespace

void setListBinding(QWidget *list, ListBinding binding)
{
    if (ListHooks *hooks = hooksOf(list, true))
        hooks->binding = std::move(binding);
}

void setRowActionHandler(QWidget *list, RowActionHandler handler)
{
    if (isLive(list))
        hooksOf(list, true)->rowAction = std::move(handler);
}

// Set this before the rows are made: rowCreated() runs the processor once while wiring a row, and
// setting it later does not go back over rows already there.
void setCellProcessor(QWidget *list, CellProcessor processor)
{
    if (isLive(list))
        hooksOf(list, true)->cellProcessor = std::move(processor);
}

// The header's looks as style classes of the theme, written into the tree before anything is
// made: every element takes its rules when first polished, and no caption carries a style sheet
// of its own (the written text colour is the theme's header text colour).
void styleHeaderTree(LayoutNode &node, bool root)
{
    // The recursion passes false, so only the outermost node gets this class.
    if (root)
        node.attributes.append({QStringLiteral("style"), QStringLiteral("listHeader")});
    if (node.tag == QLatin1String("shapeText")) {
        // Removed before the new class is appended, so that the node ends up with a single style
        // entry.
        node.attributes.removeIf([](const std::pair<QString, QString> &a) {
            return a.first == QLatin1String("textColor") || a.first == QLatin1String("style");
        });
        node.attributes.append({QStringLiteral("style"), QStringLiteral("listHeaderText")});
    }
    // The select-all box (see initList) has its look from the start: not styled twice.
    if (node.tag == QLatin1String("buttonUI") &&
        node.attr(QStringLiteral("name")) == QLatin1String("check"))
        node.attributes.append({QStringLiteral("style"), QStringLiteral("checkMark")});
    for (LayoutNode &child : node.children)
        styleHeaderTree(child, false);
}

void buildHeader(QWidget *list, const QString &templatePath)
{
    const QString mapping = bindingOf(list).mapping;
    QWidget *top = elementByName(fullElementName(mapping, QStringLiteral("listTop")));
    if (!top)
        return;
    QByteArray templateXml;
    QFile file(templatePath);
    if (file.open(QIODevice::ReadOnly))
        templateXml = file.readAll();
    // The header of a template and name table, parsed once.
    static QHash<QByteArray, LayoutNode> headers;
    const QByteArray key = mapping.toUtf8() + '\n' + templateXml;
    auto header = headers.constFind(key);
    if (header == headers.constEnd()) {
        LayoutNode parsed;
        if (!parseLayout(headerLayoutXml(templateColumns(templateXml), mapping), &parsed))
            return;
        styleHeaderTree(parsed, true);
        parsed.attributes.append({QStringLiteral("layout.width"), QStringLiteral("fill")});
        parsed.attributes.append({QStringLiteral("layout.height"), QStringLiteral("fill")});
        header = headers.insert(key, std::move(parsed));
    }
    const LayoutNode tree = *header;
    for (QWidget *old : childElements(top))
        destroyElement(old);
    LayoutContext context;
    ListBoxElement *box = listBox(list);
    if (!box || tree.children.isEmpty()) {
        buildLayoutNode(tree, top, context);
        return;
    }
    // The row of header cells scrolls sideways with the rows when the columns are wider than
    // the list: it is built in the list's strip, its box shown once it holds it.
    LayoutNode holderNode = tree;
    holderNode.children.clear();
    context.hideRoot = true;
    QWidget *holder = buildLayoutNode(holderNode, top, context);
    if (!holder)
        return;
    LayoutContext rowContext;
    box->buildHeader(holder, tree.children.first(), rowContext);
    holder->show();
}

void initList(QWidget *list, const QString &templatePath, int rowHeight)
{
    ListBoxElement *box = listBox(list);
    if (!box)
        return;
    // The template first: the header's captions take the columns' widths from the list.
    box->setRowHeight(rowHeight > 0 ? rowHeight : 40);
    box->setItemTemplateFile(templatePath);
    buildHeader(list, templatePath);
    box->setColumns(bindingOf(list).columns);
    // The widths the user dragged the columns to last time, and again whenever changed.
    const QString mapping = bindingOf(list).mapping;
    const QHash<int, int> kept = keptColumnWidths(mapping);
    for (auto it = kept.cbegin(); it != kept.cend(); ++it)
        box->setColumnWidth(it.key(), it.value());
    QObject::connect(box, &ListBoxElement::columnsResized, box,
                     [box, mapping] { keepColumnWidths(mapping, box->chosenColumnWidths()); });
    styleScrollBars(box);
    QPointer<ListBoxElement> guard(box);
    registerEvent(box, Event::ListTemplateCreated, EventHandler([guard](EventArgs &a) {
                      if (isLive(guard))
                          rowCreated(guard, a.row);
                      return false;
                  }));
    if (QAbstractButton *all = selectAllBox(list)) {
        all->setCheckable(true);
        all->setChecked(false);
        setStyleClass(all, QStringLiteral("checkMark"));
        registerEvent(all, Event::Click, [guard, all = QPointer<QAbstractButton>(all)] {
            if (isLive(guard) && all)
                selectAllClick(guard, all);
        });
    }
}

void fillList(QWidget *list, const JsonDocument &reply)
{
    ListBoxElement *box = listBox(list);
    if (!box)
        return;
    const QStringList keys = box->columns();
    box->clearRows();
    const int n = reply.countOf(QStringLiteral("data"));
    for (int i = 0; i < n; ++i) {
        const QString prefix = QStringLiteral("data[%1].").arg(i);
        QStringList cells;
        cells.reserve(keys.size());
        for (const QString &key : keys)
            cells.append(reply.getText(prefix + key));
        box->addRow(cells);
    }
    box->verticalScrollBar()->setValue(0);
    box->setEmptyText(kNoData);
    box->refresh();
    uncheckSelectAll(list);
}

void clearList(QWidget *list)
{
    ListBoxElement *box = listBox(list);
    if (!box)
        return;
    box->clearRows();
    box->setEmptyText(kNoData);
    box->refresh();
    uncheckSelectAll(list);
}

void prepareListRows(QWidget *list)
{
    if (ListBoxElement *box = listBox(list))
        box->prepareRows();
}

void checkAllRows(QWidget *list)
{
    ListBoxElement *box = listBox(list);
    if (!box || box->rowCount() == 0)
        return;
    markAllRows(box, true);
    updateSelectAll(box);
}

int columnIndex(QWidget *list, const QString &key)
{
    const int i = int(bindingOf(list).columns.indexOf(key));
    if (i < 0 && key != QLatin1String("event") && isLive(list))
        qWarning("list %s has no column \"%s\": column 0 is read",
                 qPrintable(bindingOf(list).mapping), qPrintable(key));
    return i < 0 ? 0 : i;
}

QString listCellText(QWidget *list, int row, int column)
{
    ListBoxElement *box = listBox(list);
    // Valid rows run from 0 to rowCount() - 1, so a -1 for "no row" gives an empty text. The
    // column is passed on unchecked.
    if (!box || row < 0 || row >= box->rowCount())
        return {};
    return box->cell(row, column);
}

void reportSpecError(const QString &table, const QString &key)
{
    // Written before the assertion, which stops a debug build and whose fixed text names neither
    // the list nor the key.
    qWarning("list %s names the column \"%s\", which its columns do not have", qPrintable(table),
             qPrintable(key));
    Q_ASSERT_X(false, "list columns", "a page names a column its list does not have");
}

bool isSelectedCopyCell(QWidget *list, QWidget *element)
{
    ListBoxElement *box = listBox(list);
    auto *cell = qobject_cast<QAbstractButton *>(element);
    if (!box || !cell || !cell->isChecked())
        return false;
    const int row = box->rowOf(cell);
    if (row < 0)
        return false;
    for (const int id : bindingOf(list).copyCells)
        if (box->templateObject(row, id) == cell)
            return true;
    return false;
}

QString rowCellText(QWidget *list, QWidget *element, int column)
{
    ListBoxElement *box = listBox(list);
    if (!box)
        return {};
    // The row is worked out at each call; after scrolling, the same element may belong to another
    // row.
    return box->cell(box->rowOf(element), column);
}
