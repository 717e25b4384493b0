#include "toolkit/list_box.h"

#include "toolkit/element.h"
#include "toolkit/events.h"
#include "toolkit/widgets.h"

#include <QAbstractButton>
#include <QEvent>
#include <QScrollBar>

ListBoxElement::ListBoxElement(QWidget *parent) : QAbstractScrollArea(parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFrameShape(QFrame::NoFrame);
    viewport()->setObjectName(QStringLiteral("listViewport"));
}

bool ListBoxElement::setItemTemplateFile(const QString &path, QString *error)
{
    const LayoutNode *root = parsedLayoutFile(path, error);
    if (!root) {
        hasTemplate_ = false;
        return false;
    }
    return setItemTree(*root, error);
}

bool ListBoxElement::setItemTemplate(const QByteArray &xml, QString *error)
{
    LayoutNode root;
    if (!parseLayout(xml, &root, error)) {
        hasTemplate_ = false;
        return false;
    }
    return setItemTree(root, error);
}

bool ListBoxElement::setItemTree(const LayoutNode &root, QString *error)
{
    hasTemplate_ = false;
    bound_.clear();
    ided_.clear();
    defaults_.clear();
    // Instances of the old template are of no use for the new one.
    for (const Instance &old : std::as_const(instances_))
        destroyElement(old.root);
    instances_.clear();
    rowOfRoot_.clear();
    for (const Instance &old : std::as_const(spare_))
        destroyElement(old.root);
    spare_.clear();
    if (root.children.isEmpty()) {
        if (error)
            *error = QStringLiteral("the template has no row layout");
        return false;
    }
    rowNode_ = root.children.first();
    // A row takes its style class before it is first shown: no second polish per row.
    if (!rowNode_.has(QStringLiteral("style")))
        rowNode_.attributes.append({QStringLiteral("style"), QStringLiteral("listRow")});
    // Where the bound and numbered elements sit, found once for every row.
    std::function<void(const LayoutNode &, QList<int>)> scan = [&](const LayoutNode &n,
                                                                   QList<int> path) {
        if (n.has(QStringLiteral("bind")))
            bound_.append({path, n.attr(QStringLiteral("bind"))});
        const int id = n.number(QStringLiteral("id"));
        if (id != 0)
            ided_.append({path, id});
        Defaults d;
        d.path = path;
        d.visible = n.flag(QStringLiteral("visible"), true);
        d.enabled = n.flag(QStringLiteral("enabled"), true);
        d.checked = n.flag(QStringLiteral("checked"));
        d.style = n.attr(QStringLiteral("style"));
        d.hasContent = n.has(QStringLiteral("content"));
        d.content = n.attr(QStringLiteral("content"));
        d.tooltip = n.attr(QStringLiteral("tooltip"));
        defaults_.append(d);
        for (int i = 0; i < n.children.size(); ++i)
            scan(n.children[i], path + QList<int>{i});
    };
    scan(rowNode_, {});
    hasTemplate_ = true;
    placeRows(true);
    return true;
}

void ListBoxElement::setRowHeight(int height)
{
    rowHeight_ = height > 0 ? height : 40;
    updateScrollRange();
    placeRows(false);
}

void ListBoxElement::setColumns(const QStringList &names)
{
    columns_ = names;
}

int ListBoxElement::columnOf(const QString &name) const
{
    return int(columns_.indexOf(name));
}

void ListBoxElement::clearRows()
{
    cells_.clear();
    itemData_.clear();
    highlighted_ = -1;
}

int ListBoxElement::addRow(const QStringList &cells)
{
    cells_.append(cells);
    itemData_.append(0);
    return int(cells_.size()) - 1;
}

void ListBoxElement::setCell(int row, int column, const QString &text)
{
    if (row < 0 || row >= cells_.size() || column < 0)
        return;
    QStringList &r = cells_[row];
    while (r.size() <= column)
        r.append(QString());
    r[column] = text;
}

QString ListBoxElement::cell(int row, int column) const
{
    if (row < 0 || row >= cells_.size() || column < 0 || column >= cells_[row].size())
        return {};
    return cells_[row][column];
}

void ListBoxElement::refresh()
{
    updateScrollRange();
    placeRows(true);
}

int ListBoxElement::itemData(int row) const
{
    return row >= 0 && row < itemData_.size() ? itemData_[row] : 0;
}

void ListBoxElement::setItemData(int row, int value)
{
    if (row >= 0 && row < itemData_.size())
        itemData_[row] = value;
}

int ListBoxElement::rowOf(const QWidget *element) const
{
    for (const QWidget *w = element; w && w != this; w = w->parentWidget()) {
        const auto it = rowOfRoot_.constFind(w);
        if (it != rowOfRoot_.constEnd())
            return *it;
    }
    return -1;
}

QWidget *ListBoxElement::templateObject(int row, int id) const
{
    const auto it = instances_.constFind(row);
    if (it == instances_.constEnd() || !isLive(it->root))
        return nullptr;
    QWidget *w = it->byId.value(id);
    return isLive(w) ? w : nullptr;
}

QWidget *ListBoxElement::rowInstance(int row) const
{
    const auto it = instances_.constFind(row);
    return it == instances_.constEnd() ? nullptr : it->root.data();
}

QList<int> ListBoxElement::instancedRows() const
{
    return instances_.keys();
}

void ListBoxElement::scrollToRow(int row)
{
    QScrollBar *bar = verticalScrollBar();
    const int top = row * rowHeight_;
    if (top < bar->value())
        bar->setValue(top);
    else if (top + rowHeight_ > bar->value() + viewport()->height())
        bar->setValue(top + rowHeight_ - viewport()->height());
}

void ListBoxElement::setHighlightedRow(int row)
{
    highlighted_ = row >= 0 && row < cells_.size() ? row : -1;
    if (highlighted_ >= 0)
        scrollToRow(highlighted_);
    for (auto it = instances_.cbegin(); it != instances_.cend(); ++it)
        markHighlight(it.key(), it->root);
}

void ListBoxElement::markHighlight(int row, QWidget *root) const
{
    // Rows never highlighted keep no property: a new instance costs no extra polish.
    const bool on = row == highlighted_;
    if (isLive(root) && root->property("highlighted").toBool() != on)
        setStyleProperty(root, "highlighted", on);
}

void ListBoxElement::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollRange();
    placeRows(false);
}

void ListBoxElement::scrollContentsBy(int, int)
{
    // Rows are placed by hand; nothing to scroll pixel-wise.
    placeRows(false);
}

bool ListBoxElement::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::Resize)
        placeRows(false);
    return QAbstractScrollArea::viewportEvent(event);
}

void ListBoxElement::updateScrollRange()
{
    QScrollBar *bar = verticalScrollBar();
    const int total = int(cells_.size()) * rowHeight_;
    bar->setRange(0, std::max(0, total - viewport()->height()));
    bar->setPageStep(viewport()->height());
    bar->setSingleStep(rowHeight_);
}

void ListBoxElement::dropInstance(int row)
{
    const auto it = instances_.find(row);
    if (it == instances_.end())
        return;
    Instance instance = *it;
    instances_.erase(it);
    if (instance.root)
        rowOfRoot_.remove(instance.root.data());
    retire(instance);
}

void ListBoxElement::retire(Instance instance)
{
    if (!isLive(instance.root))
        return;
    // Enough spares to refill a screenful; more are of no use.
    const int keep = viewport()->height() / rowHeight_ + 2;
    if (spare_.size() >= keep || instance.elements.size() != defaults_.size()) {
        destroyElement(instance.root);
        return;
    }
    instance.root->hide();
    resetToTemplate(instance);
    spare_.append(instance);
}

void ListBoxElement::resetToTemplate(const Instance &instance)
{
    static const Event events[] = {Event::Message,
                                   Event::Paint,
                                   Event::MouseWheel,
                                   Event::LeftButtonDown,
                                   Event::LeftButtonUp,
                                   Event::RightButtonUp,
                                   Event::DoubleClick,
                                   Event::FocusLost,
                                   Event::Click,
                                   Event::KeyDown,
                                   Event::Char,
                                   Event::ComboSelectChanged,
                                   Event::ComboPopup,
                                   Event::ComboSelectComplete,
                                   Event::ListTemplateCreated,
                                   Event::EditChanged};
    for (int i = 0; i < defaults_.size(); ++i) {
        QWidget *w = instance.elements[i];
        if (!w)
            continue;
        const Defaults &d = defaults_[i];
        for (Event e : events)
            removeEvents(w, e);
        if (i > 0 && w->isHidden() == d.visible)
            w->setVisible(d.visible);
        if (w->isEnabled() != d.enabled)
            w->setEnabled(d.enabled);
        if (w->property("styleClass").toString() != d.style)
            setStyleClass(w, d.style);
        if (d.hasContent && elementText(w) != d.content)
            setElementText(w, d.content);
        if (w->toolTip() != d.tooltip)
            w->setToolTip(d.tooltip);
        if (auto *b = qobject_cast<QAbstractButton *>(w); b && b->isChecked() != d.checked)
            b->setChecked(d.checked);
    }
    if (instance.root->property("styleClass").toString() != QLatin1String("listRow") &&
        defaults_.first().style.isEmpty())
        setStyleClass(instance.root, QStringLiteral("listRow"));
}

QWidget *ListBoxElement::walk(QWidget *root, const QList<int> &path)
{
    QWidget *w = root;
    for (int i : path) {
        const QList<QWidget *> children = childElements(w);
        if (i >= children.size())
            return nullptr;
        w = children[i];
    }
    return w;
}

ListBoxElement::Instance ListBoxElement::instantiate(int row)
{
    while (!spare_.isEmpty()) {
        Instance reused = spare_.takeLast();
        if (!isLive(reused.root))
            continue;
        applyCells(row, reused);
        reused.root->show();
        return reused;
    }
    Instance instance;
    LayoutContext context;
    QWidget *root = buildLayoutNode(rowNode_, viewport(), context);
    if (!root)
        return instance;
    instance.root = root;
    if (root->property("styleClass").toString().isEmpty())
        setStyleClass(root, QStringLiteral("listRow"));
    for (const auto &[path, id] : ided_)
        if (QWidget *w = walk(root, path))
            instance.byId.insert(id, w);
    for (const Defaults &d : defaults_)
        instance.elements.append(walk(root, d.path));
    applyCells(row, instance);
    return instance;
}

void ListBoxElement::applyCells(int row, const Instance &instance)
{
    for (const Bound &b : bound_)
        if (QWidget *w = walk(instance.root, b.path))
            setElementText(w, cell(row, columnOf(b.column)));
}

void ListBoxElement::placeRows(bool rebuild)
{
    if (placing_) {
        // Called back from a creation handler: the outer pass finishes the placing.
        pendingRebuild_ = pendingRebuild_ || rebuild;
        return;
    }
    placing_ = true;
    placeRowsOnce(rebuild);
    while (pendingRebuild_) {
        pendingRebuild_ = false;
        placeRowsOnce(true);
    }
    placing_ = false;
}

void ListBoxElement::placeRowsOnce(bool rebuild)
{
    if (rebuild) {
        const QList<int> rows = instances_.keys();
        for (int row : rows)
            dropInstance(row);
    }
    const int count = int(cells_.size());
    const int top = verticalScrollBar()->value();
    const int height = viewport()->height();
    int first = 0, last = -1;
    if (hasTemplate_ && count > 0 && height > 0) {
        first = std::min(count - 1, top / rowHeight_);
        last = std::min(count - 1, (top + height - 1) / rowHeight_);
    }
    const QList<int> rows = instances_.keys();
    for (int row : rows)
        if (row < first || row > last)
            dropInstance(row);

    QList<int> created;
    for (int row = first; row <= last; ++row) {
        if (!instances_.contains(row)) {
            Instance instance = instantiate(row);
            if (!instance.root)
                continue;
            rowOfRoot_.insert(instance.root.data(), row);
            instances_.insert(row, instance);
            created.append(row);
        }
        QWidget *root = instances_.value(row).root;
        root->setGeometry(0, row * rowHeight_ - top, viewport()->width(), rowHeight_);
        markHighlight(row, root);
    }
    // Owners wire the new instances; a handler may refill the list, so look each row up again.
    QPointer<ListBoxElement> guard(this);
    for (int row : created) {
        if (!guard || pendingRebuild_ || !instances_.contains(row))
            break;
        EventArgs args;
        args.element = this;
        args.event = Event::ListTemplateCreated;
        args.row = row;
        args.value = QVariant::fromValue<QWidget *>(instances_.value(row).root.data());
        fireEvent(this, args);
    }
}

void registerListBoxTag()
{
    if (isTagRegistered(QStringLiteral("listBoxUI")))
        return;
    registerTag(
        QStringLiteral("listBoxUI"),
        [](const LayoutNode &node, LayoutContext &context) -> QWidget * {
            auto *list = new ListBoxElement(context.parent);
            list->setRowHeight(node.number(QStringLiteral("rowHeight"), 40));
            const QString path = node.attr(QStringLiteral("itemTemplate"));
            if (!path.isEmpty())
                list->setItemTemplateFile(resolveViewPath(path));
            return list;
        },
        true);
}
