#include "ui/list_context_menu.h"

#include "shell/external_links.h"
#include "shell/layers.h"
#include "toolkit/element.h"
#include "toolkit/list_box.h"
#include "ui/list_binding.h"
#include "ui/list_export.h"
#include "ui/list_page.h"

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPointer>

namespace {

const QString kCopiedNotice = QStringLiteral("已复制到剪辑版");

QPointer<QMenu> &openMenu()
{
    static QPointer<QMenu> menu;
    return menu;
}

void copyToClipboard(const QString &text)
{
    if (!text.isEmpty() && copyText(text))
        showTips(kCopiedNotice, TipTips, true);
}

QString rowText(ListBoxElement *box, const QList<ExportColumn> &columns, int row)
{
    QStringList cells;
    for (const ExportColumn &c : columns)
        cells.append(box->cell(row, box->columnOf(c.key)));
    return cells.join(u'\t');
}

// The template column (index among the row's column boxes) holding the widget, or -1.
int columnOfWidget(ListBoxElement *box, int row, QWidget *widget)
{
    QWidget *root = box->rowInstance(row);
    for (QWidget *w = widget; w && root; w = w->parentWidget())
        if (w->parentWidget() == root)
            return int(childElements(root).indexOf(w));
    return -1;
}

// Right clicks and the menu key on the list's viewport (rows pass theirs up to it) and the
// menu key on the list itself.
class MenuOpener : public QObject
{
  public:
    MenuOpener(ListPage &page, ListBoxElement *box) : QObject(box), page_(page), box_(box) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ContextMenu || !isLive(box_) || page_.list() != box_)
            return false;
        auto *e = static_cast<QContextMenuEvent *>(event);
        // On the list itself only the menu key: its scroll bar keeps its own menu.
        if (watched == box_ && e->reason() == QContextMenuEvent::Mouse)
            return false;
        int row = -1;
        int column = -1;
        QPoint at = e->globalPos();
        if (e->reason() == QContextMenuEvent::Mouse) {
            QWidget *hit = box_->viewport()->childAt(e->pos());
            // A selected copy cell is copied by the right button's release, and stays selected:
            // a menu would take that release and the focus that keeps the cell selected.
            if (isSelectedCopyCell(box_, hit))
                return true;
            row = hit ? box_->rowOf(hit) : -1;
            column = row >= 0 ? columnOfWidget(box_, row, hit) : -1;
            if (row >= 0)
                box_->setHighlightedRow(row);
        } else {
            QWidget *focus = QApplication::focusWidget();
            row = focus && box_->isAncestorOf(focus) ? box_->rowOf(focus) : -1;
            if (row < 0)
                row = box_->highlightedRow();
            if (row < 0)
                row = box_->instancedRows().value(0, -1);
            openListContextMenuAtRow(page_, row);
            return true;
        }
        openListContextMenu(page_, row, column, at);
        return true;
    }

  private:
    ListPage &page_;
    QPointer<ListBoxElement> box_;
};

void addRowActions(QMenu *menu, ListPage &page, ListBoxElement *box, int row)
{
    bool separated = false;
    for (const RowButton &b : page.spec().actions) {
        auto *button = qobject_cast<QAbstractButton *>(box->templateObject(row, b.id));
        if (!button || button->isHidden() || !button->isEnabled())
            continue;
        QString caption = elementText(button);
        if (caption.isEmpty())
            caption = button->toolTip();
        if (caption.isEmpty())
            continue;
        if (!separated)
            menu->addSeparator();
        separated = true;
        // The button itself is clicked: the row's handler runs exactly as for a click on it. Row
        // elements are recycled on scrolling, so the button must still belong to the row.
        QPointer<QAbstractButton> target(button);
        QPointer<ListBoxElement> list(box);
        menu->addAction(caption, [target, list, row] {
            if (target && isLive(list) && list->rowOf(target) == row)
                target->click();
        });
    }
}

} // namespace

void attachListContextMenu(ListPage &page)
{
    auto *box = qobject_cast<ListBoxElement *>(page.list());
    if (!box)
        return;
    // The rows pass theirs up to the viewport; the list itself gets the menu key when it holds
    // the focus (the row highlight gives it the focus).
    auto *opener = new MenuOpener(page, box);
    box->viewport()->installEventFilter(opener);
    box->installEventFilter(opener);
}

void openListContextMenuAtRow(ListPage &page, int row)
{
    auto *box = qobject_cast<ListBoxElement *>(page.list());
    if (!box)
        return;
    QWidget *instance = row >= 0 ? box->rowInstance(row) : nullptr;
    const QPoint at = instance ? instance->mapToGlobal(QPoint(20, instance->height() / 2))
                               : box->mapToGlobal(QPoint(20, 20));
    openListContextMenu(page, row, -1, at);
}

void openListContextMenu(ListPage &page, int row, int column, QPoint globalPos)
{
    auto *box = qobject_cast<ListBoxElement *>(page.list());
    if (!box)
        return;
    if (openMenu())
        openMenu()->close();
    const bool onRow = row >= 0 && row < box->rowCount();
    const QList<ExportColumn> columns = exportColumns(page);
    const QString cellKey = templateColumnBinds(page).value(column).key;

    auto *menu = new QMenu(box);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    openMenu() = menu;
    QPointer<ListBoxElement> list(box);

    const QString cell =
        onRow && !cellKey.isEmpty() ? box->cell(row, box->columnOf(cellKey)) : QString();
    menu->addAction(QStringLiteral("复制单元格"), [cell] { copyToClipboard(cell); })
        ->setEnabled(!cell.isEmpty());
    const QString line = onRow ? rowText(box, columns, row) : QString();
    menu->addAction(QStringLiteral("复制整行"), [line] { copyToClipboard(line); })
        ->setEnabled(onRow);
    QStringList checked;
    for (int r = 0; r < box->rowCount(); ++r)
        if (box->itemData(r) == 1)
            checked.append(rowText(box, columns, r));
    const QString checkedText = checked.join(u'\n');
    menu->addAction(QStringLiteral("复制选中行"), [checkedText] { copyToClipboard(checkedText); })
        ->setEnabled(!checked.isEmpty());

    if (onRow)
        addRowActions(menu, page, box, row);

    menu->addSeparator();
    // The page may close while the menu is open: the actions check it is still this list's.
    menu->addAction(QStringLiteral("导出当前页"), [&page, list] {
        if (isLive(list) && page.list() == list)
            exportList(page, ExportScope::CurrentPage);
    });
    menu->addAction(QStringLiteral("导出全部"), [&page, list] {
        if (isLive(list) && page.list() == list)
            exportList(page, ExportScope::AllPages);
    });
    menu->popup(globalPos);
}

bool copyListRow(ListPage &page, int row)
{
    auto *box = qobject_cast<ListBoxElement *>(page.list());
    if (!box || row < 0 || row >= box->rowCount())
        return false;
    copyToClipboard(rowText(box, exportColumns(page), row));
    return true;
}

QMenu *listContextMenu()
{
    return openMenu();
}
