#include "toolkit/list_box.h"

#include "toolkit/element.h"
#include "toolkit/element_layout.h"
#include "toolkit/events.h"
#include "toolkit/shown_text.h"
#include "toolkit/widgets.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>

namespace {

// The least a column is dragged down to, and how near a header cell's edge a press takes it.
constexpr int kLeastColumnWidth = 24;
constexpr int kEdgeGrip = 4;

// The strip a list's header row lives in: a scroll area without bars whose content is the
// header, as wide as the strip or as the header's minimum; only its list scrolls it.
class HeaderStrip : public QScrollArea
{
  public:
    HeaderStrip(ListBoxElement *list, QWidget *parent) : QScrollArea(parent), list_(list)
    {
        setObjectName(QStringLiteral("listHeaderStrip"));
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setWidgetResizable(true);
        setFocusPolicy(Qt::NoFocus);
        keepViewportUnstyled(this);
    }

    // The header goes while the strip is still whole: its parts report to the list's event
    // filter as they go, and the list asks the strip for them. Deleted where it is: taken out
    // first, it would be styled again as a window of its own on its way out.
    ~HeaderStrip() override { delete widget(); }

    void setRightMargin(int margin)
    {
        if (viewportMargins().right() != margin)
            setViewportMargins(0, 0, margin, 0);
    }

  protected:
    void wheelEvent(QWheelEvent *event) override
    {
        if (list_)
            list_->scrollByWheel(event);
        else
            event->ignore();
    }

  private:
    QPointer<ListBoxElement> list_;
};

// Lists draw their rows only while no assistive tool is active: such a tool reads the rows'
// widgets. One that starts gives every row in view its widgets.
class RowsForAssistiveTools : public QAccessible::ActivationObserver
{
  public:
    bool active = QAccessible::isActive();

    void accessibilityActiveChanged(bool now) override
    {
        active = now;
        if (!now)
            return;
        for (QWidget *w : QApplication::allWidgets())
            if (auto *list = qobject_cast<ListBoxElement *>(w))
                list->refresh();
    }
};

RowsForAssistiveTools &assistiveTools()
{
    static RowsForAssistiveTools *const observer = [] {
        auto *made = new RowsForAssistiveTools;
        QAccessible::installActivationObserver(made);
        return made;
    }();
    return *observer;
}

} // namespace

ListBoxElement::ListBoxElement(QWidget *parent) : QAbstractScrollArea(parent)
{
    assistiveTools();
    // One Tab stop for the whole list; its cells take the focus only when clicked.
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFrameShape(QFrame::NoFrame);
    viewport()->setObjectName(QStringLiteral("listViewport"));
    // Moves over a drawn row reach the list without a button held: the row gets its widgets
    // under the pointer.
    viewport()->setMouseTracking(true);
    keepViewportUnstyled(this);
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
    if (isLive(stamp_.root))
        destroyElement(stamp_.root);
    stamp_ = {};
    paintedRows_.clear();
    dropPictures();
    columnSpecs_.clear();
    widths_.clear();
    widthsFor_ = -1;
    ++widthsGeneration_;
    if (root.children.isEmpty()) {
        if (error)
            *error = QStringLiteral("the template has no row layout");
        updateScrollRange();
        return false;
    }
    rowNode_ = root.children.first();
    // A row takes its style class before it is first shown: no second polish per row.
    if (!rowNode_.has(QStringLiteral("style")))
        rowNode_.attributes.append({QStringLiteral("style"), QStringLiteral("listRow")});
    // Bound cells show data of any length: they elide it when their column is too narrow.
    // A column that may go to two lines has its cells say so.
    std::function<void(LayoutNode &, bool)> elide = [&](LayoutNode &n, bool twoLines) {
        if (n.has(QStringLiteral("bind")) && !n.has(QStringLiteral("elide")) &&
            (n.tag == QLatin1String("shapeText") || n.tag == QLatin1String("buttonUI"))) {
            n.attributes.append({QStringLiteral("elide"), QStringLiteral("true")});
            if (twoLines)
                n.attributes.append({QStringLiteral("lines"), QStringLiteral("2")});
        }
        for (LayoutNode &child : n.children)
            elide(child, twoLines);
    };
    for (const LayoutNode &column : std::as_const(rowNode_.children)) {
        const SizeSpec width = SizeSpec::parse(column.attr(QStringLiteral("layout.width")));
        ColumnSpec c;
        const int floor = std::max(0, column.number(QStringLiteral("minWidth")));
        c.pinned = column.flag(QStringLiteral("pinned"));
        if (width.kind == SizeSpec::Weight) {
            c.weight = width.value;
            c.least = floor;
            c.elastic = true;
        } else {
            c.preferred = width.kind == SizeSpec::Pixels ? width.value : floor;
            c.elastic = floor > 0 && floor < c.preferred;
            c.least = c.elastic ? floor : c.preferred;
        }
        const int twoLines = column.number(QStringLiteral("wrapWidth"));
        c.twoLines = twoLines > 0 && twoLines < c.least ? twoLines : 0;
        columnSpecs_.append(c);
    }
    for (int i = 0; i < rowNode_.children.size(); ++i)
        if (!columnSpecs_[i].pinned)
            elide(rowNode_.children[i], columnSpecs_[i].twoLines > 0);
    const QMargins padding = parsePadding(rowNode_.attr(QStringLiteral("layout.padding")));
    rowChrome_ = padding.left() + padding.right() +
                 rowNode_.number(QStringLiteral("layout.space")) *
                     std::max<int>(0, int(columnSpecs_.size()) - 1);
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
    updateScrollRange();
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
    if (paintedRows_.contains(row)) {
        dropPictures(row);
        viewport()->update();
    }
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
    if (!painting_ && paintedRows_.contains(row))
        const_cast<ListBoxElement *>(this)->materialize(row);
    const auto it = instances_.constFind(row);
    if (it == instances_.constEnd() || !isLive(it->root))
        return nullptr;
    QWidget *w = it->byId.value(id);
    return isLive(w) ? w : nullptr;
}

QWidget *ListBoxElement::rowInstance(int row) const
{
    if (!painting_ && paintedRows_.contains(row))
        const_cast<ListBoxElement *>(this)->materialize(row);
    const auto it = instances_.constFind(row);
    return it == instances_.constEnd() ? nullptr : it->root.data();
}

QList<int> ListBoxElement::instancedRows() const
{
    QList<int> rows = instances_.keys() + paintedRows_;
    std::sort(rows.begin(), rows.end());
    return rows;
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

int ListBoxElement::contentWidth() const
{
    if (!hasTemplate_)
        return 0;
    int least = rowChrome_;
    for (int i = 0; i < columnSpecs_.size(); ++i) {
        const ColumnSpec &c = columnSpecs_[i];
        least += chosen_.value(i, c.twoLines > 0 ? c.twoLines : c.least);
    }
    return least;
}

QList<int> ListBoxElement::fitColumns(int room) const
{
    const int n = int(columnSpecs_.size());
    QList<int> widths(n, 0);
    int used = rowChrome_;
    // A width the user chose is the column's own: it neither gives up nor takes room.
    QList<ColumnSpec> specs = columnSpecs_;
    for (auto it = chosen_.cbegin(); it != chosen_.cend(); ++it)
        if (it.key() >= 0 && it.key() < n)
            specs[it.key()] = {
                .preferred = it.value(), .least = it.value(), .pinned = specs[it.key()].pinned};
    // Columns that may go to two lines do so only when the others at their least leave too
    // little room for them on one: those that give up least first, as few as will do.
    int least = rowChrome_;
    QList<int> wrapping;
    for (int i = 0; i < n; ++i) {
        least += specs[i].least;
        if (specs[i].twoLines > 0)
            wrapping.append(i);
    }
    std::stable_sort(wrapping.begin(), wrapping.end(), [&](int a, int b) {
        return specs[a].least - specs[a].twoLines < specs[b].least - specs[b].twoLines;
    });
    for (int i : std::as_const(wrapping)) {
        if (least <= room)
            break;
        ColumnSpec &c = specs[i];
        least -= c.least - c.twoLines;
        c.least = c.twoLines;
        if (c.weight == 0)
            c.preferred = c.twoLines;
    }
    for (int i = 0; i < n; ++i) {
        const ColumnSpec &c = specs[i];
        widths[i] = c.weight > 0 ? c.least : c.preferred;
        used += widths[i];
    }
    // Share out `amount` (negative: take it back) over the columns by their share of it, what
    // the rounding leaves over from the first that can still take or give.
    auto share = [&](int amount, const QList<int> &parts) {
        qint64 total = 0;
        for (int p : parts)
            total += p;
        if (total <= 0)
            return;
        int done = 0;
        for (int i = 0; i < n; ++i) {
            const int part = int(qint64(amount) * parts[i] / total);
            widths[i] += part;
            done += part;
        }
        // Rounding leaves less than a pixel per column: one more to (from) each in turn.
        const int step = amount > 0 ? 1 : -1;
        for (int i = 0; i < n && done != amount; ++i)
            if (parts[i] > 0 && (step > 0 || widths[i] > specs[i].least)) {
                widths[i] += step;
                done += step;
            }
    };
    QList<int> parts(n, 0);
    if (used > room) {
        // Too narrow: text columns give up width, each in proportion to what it can give.
        int slack = 0;
        for (int i = 0; i < n; ++i) {
            parts[i] = specs[i].weight > 0 ? 0 : widths[i] - specs[i].least;
            slack += parts[i];
        }
        share(-std::min(slack, used - room), parts);
    } else if (used < room) {
        // Room to spare: the text columns take it by their widths (weighted ones that many times
        // theirs), so that none is cut while another grows far past its text; else the last
        // column that is not pinned (the row buttons stay at the right edge).
        for (int i = 0; i < n; ++i)
            parts[i] = specs[i].elastic ? std::max(1, widths[i]) * std::max(1, specs[i].weight) : 0;
        if (std::all_of(parts.cbegin(), parts.cend(), [](int p) { return p == 0; }))
            for (int i = n - 1; i >= 0; --i)
                if (!specs[i].pinned) {
                    parts[i] = 1;
                    break;
                }
        share(room - used, parts);
    }
    return widths;
}

void ListBoxElement::fitTo(int width)
{
    if (!hasTemplate_ || width == widthsFor_)
        return;
    const QList<int> widths = fitColumns(width);
    widthsFor_ = width;
    if (widths == widths_)
        return;
    widths_ = widths;
    ++widthsGeneration_;
    dropPictures();
    if (QWidget *row = header())
        applyWidths(row);
}

void ListBoxElement::setColumnWidth(int column, int width)
{
    if (column < 0 || column >= columnSpecs_.size())
        return;
    if (width > 0)
        chosen_.insert(column, std::max(kLeastColumnWidth, width));
    else
        chosen_.remove(column);
    widthsFor_ = -1;
    updateScrollRange();
    placeRows(false);
}

int ListBoxElement::headerEdgeAt(QWidget *from, QPoint pos) const
{
    QWidget *row = header();
    if (!row)
        return -1;
    const int x = from->mapTo(row, pos).x();
    const QList<QWidget *> captions = childElements(row);
    for (int i = 0; i < captions.size() && i < columnSpecs_.size(); ++i) {
        if (columnSpecs_[i].pinned)
            continue;
        const int edge = captions[i]->geometry().right() + 1;
        if (std::abs(x - edge) <= kEdgeGrip)
            return i;
    }
    return -1;
}

// Over a header cell's right edge the pointer shows that it resizes; a drag there sets the
// column's width.
bool ListBoxElement::headerMouse(QWidget *watched, QEvent *event)
{
    QWidget *row = header();
    if (!row)
        return false;
    const auto *mouse = static_cast<QMouseEvent *>(event);
    const QPoint pos = mouse->position().toPoint();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (mouse->button() != Qt::LeftButton)
            return false;
        dragColumn_ = headerEdgeAt(watched, pos);
        if (dragColumn_ < 0)
            return false;
        dragStartX_ = watched->mapTo(row, pos).x();
        dragStartWidth_ = childElements(row).value(dragColumn_)->width();
        return true;
    case QEvent::MouseMove:
        if (dragColumn_ >= 0) {
            setColumnWidth(dragColumn_,
                           dragStartWidth_ + watched->mapTo(row, pos).x() - dragStartX_);
            return true;
        }
        if (headerEdgeAt(watched, pos) >= 0)
            row->setCursor(Qt::SplitHCursor);
        else
            row->unsetCursor();
        return false;
    case QEvent::MouseButtonRelease:
        if (dragColumn_ < 0)
            return false;
        dragColumn_ = -1;
        emit columnsResized();
        return true;
    default:
        return false;
    }
}

void ListBoxElement::fitInstance(Instance &instance)
{
    if (instance.widthsGeneration == widthsGeneration_ || !isLive(instance.root))
        return;
    applyWidths(instance.root);
    instance.widthsGeneration = widthsGeneration_;
}

void ListBoxElement::pinColumns(QWidget *row) const
{
    // While the rows scroll sideways, a pinned column stays at the list's right edge, drawn over
    // the cells it passes (in the row's own coordinates: the row starts at -offset).
    const QList<QWidget *> columns = childElements(row);
    const bool across = contentWidth() > viewport()->width();
    int right = row->width();
    if (across)
        right = std::min(right, horizontalOffset() + viewport()->width());
    for (int i = int(std::min(columns.size(), columnSpecs_.size())) - 1; i >= 0; --i) {
        if (!columnSpecs_[i].pinned)
            continue;
        QWidget *column = columns[i];
        right -= column->width();
        if (column->x() != right && (across || column->x() > right))
            column->move(right, column->y());
        column->raise();
    }
}

bool ListBoxElement::eventFilter(QObject *watched, QEvent *event)
{
    const bool mouse = event->type() == QEvent::MouseButtonPress ||
                       event->type() == QEvent::MouseMove ||
                       event->type() == QEvent::MouseButtonRelease;
    if (auto *w = qobject_cast<QWidget *>(watched);
        mouse && w && header() && header()->isAncestorOf(w))
        if (headerMouse(w, event))
            return true;
    // A row laid out again (a changed text) puts a pinned column back in its place in the row.
    if (event->type() == QEvent::Move && contentWidth() > viewport()->width())
        if (auto *column = qobject_cast<QWidget *>(watched); column && column->parentWidget())
            if (rowOfRoot_.contains(column->parentWidget()) || column->parentWidget() == header())
                pinColumns(column->parentWidget());
    return QAbstractScrollArea::eventFilter(watched, event);
}

void ListBoxElement::applyWidths(QWidget *row) const
{
    const QList<QWidget *> columns = childElements(row);
    // Each at its least too: a header narrower than the rows (they scroll sideways) would
    // otherwise squeeze its text columns to their template minimum.
    for (int i = 0; i < columns.size() && i < widths_.size(); ++i) {
        const QString width = QString::number(widths_[i]);
        if (columns[i]->minimumWidth() != widths_[i])
            columns[i]->setMinimumWidth(widths_[i]);
        if (layoutWidth(columns[i]) != width)
            setLayoutWidth(columns[i], width);
    }
}

int ListBoxElement::horizontalOffset() const
{
    return horizontalScrollBar()->value();
}

QWidget *ListBoxElement::buildHeader(QWidget *holder, const LayoutNode &row, LayoutContext &context)
{
    if (isLive(headerStrip_))
        destroyElement(headerStrip_);
    headerStrip_ = nullptr;
    if (!isLive(holder))
        return nullptr;
    auto *strip = new HeaderStrip(this, holder);
    setLayoutWidth(strip, row.attr(QStringLiteral("layout.width")));
    setLayoutHeight(strip, row.attr(QStringLiteral("layout.height")));
    addChildElement(holder, strip);
    QWidget *header = buildLayoutNode(row, strip->viewport(), context);
    if (!header) {
        destroyElement(strip);
        return nullptr;
    }
    strip->setWidget(header);             // in the strip's view already: not moved
    header->setAutoFillBackground(false); // which setWidget turned on: the holder's looks show
    headerStrip_ = strip;
    // Every part of the header: a press on a caption's text lands on the text.
    header->installEventFilter(this);
    header->setMouseTracking(true);
    for (QWidget *part : header->findChildren<QWidget *>()) {
        part->installEventFilter(this);
        part->setMouseTracking(true);
    }
    const QList<QWidget *> captions = childElements(header);
    for (int i = 0; i < captions.size() && i < columnSpecs_.size(); ++i)
        if (columnSpecs_[i].pinned) {
            setStyleProperty(captions[i], "pinnedColumn", true);
            captions[i]->installEventFilter(this);
        }
    if (!widths_.isEmpty())
        applyWidths(header);
    // The strip's range follows its own size; whenever it changes, the offset is set again.
    connect(strip->horizontalScrollBar(), &QScrollBar::rangeChanged, this,
            [this] { syncHeader(); });
    syncHeader();
    return header;
}

QWidget *ListBoxElement::header() const
{
    return isLive(headerStrip_) ? headerStrip_->widget() : nullptr;
}

void ListBoxElement::syncHeader()
{
    if (!isLive(headerStrip_))
        return;
    // While the rows are wider than the list, the header is shown as far as the rows' viewport
    // reaches and no further (not over the gutter of the vertical bar): then it is as wide as
    // its columns at their least, as the rows are, and scrolls as far as they do.
    auto *strip = static_cast<HeaderStrip *>(headerStrip_.data());
    const bool across = contentWidth() > viewport()->width();
    strip->setRightMargin(across ? std::max(0, strip->width() - viewport()->width()) : 0);
    strip->horizontalScrollBar()->setValue(horizontalOffset());
    if (QWidget *row = header())
        pinColumns(row);
}

void ListBoxElement::scrollByWheel(QWheelEvent *event)
{
    const QPoint delta = event->angleDelta();
    const bool sideways =
        std::abs(delta.x()) > std::abs(delta.y()) || (event->modifiers() & Qt::ShiftModifier);
    QScrollBar *bar = sideways ? horizontalScrollBar() : verticalScrollBar();
    // A wheel with Shift held sends its turn up and down; some platforms already moved it to x.
    const int turn = std::abs(delta.x()) > std::abs(delta.y()) ? delta.x() : delta.y();
    const QPoint pixels = event->pixelDelta();
    const int pixelTurn = std::abs(pixels.x()) > std::abs(pixels.y()) ? pixels.x() : pixels.y();
    if (bar->maximum() <= bar->minimum() || (turn == 0 && pixelTurn == 0)) {
        event->ignore();
        return;
    }
    // A touchpad reports pixels; a wheel three steps per notch.
    const int step = pixelTurn != 0 ? pixelTurn : turn * 3 * bar->singleStep() / 120;
    bar->setValue(bar->value() - step);
    event->accept();
}

void ListBoxElement::setHighlightedRow(int row)
{
    dropPictures(highlighted_);
    highlighted_ = row >= 0 && row < cells_.size() ? row : -1;
    if (highlighted_ >= 0) {
        scrollToRow(highlighted_);
        // The keys act on the highlighted row: it has its widgets.
        materialize(highlighted_);
    }
    for (auto it = instances_.cbegin(); it != instances_.cend(); ++it)
        markHighlight(it.key(), it->root);
    viewport()->update();
}

void ListBoxElement::markHighlight(int row, QWidget *root) const
{
    // Rows never highlighted keep no property: a new instance costs no extra polish.
    const bool on = row == highlighted_;
    if (isLive(root) && root->property("highlighted").toBool() != on)
        setStyleProperty(root, "highlighted", on);
}

void ListBoxElement::setEmptyText(const QString &text)
{
    if (emptyText_ == text)
        return;
    emptyText_ = text;
    viewport()->update();
}

void ListBoxElement::paintEvent(QPaintEvent *event)
{
    if (!cells_.isEmpty() && !paintedRows_.isEmpty()) {
        QPainter painter(viewport());
        paintRows(painter, event->rect());
        return;
    }
    if (!cells_.isEmpty() || emptyText_.isEmpty())
        return;
    QPainter painter(viewport());
    QColor color = palette().color(QPalette::PlaceholderText);
    painter.setPen(color);
    painter.drawText(viewport()->rect(), Qt::AlignCenter, emptyText_);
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

void ListBoxElement::changeEvent(QEvent *event)
{
    // The theme or the fonts changed: the rows are drawn again from the stamp.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange ||
        event->type() == QEvent::FontChange) {
        dropPictures();
        viewport()->update();
    }
    QAbstractScrollArea::changeEvent(event);
}

bool ListBoxElement::passOnToRow(QEvent *event)
{
    const QEvent::Type type = event->type();
    const bool mouse = type == QEvent::MouseMove || type == QEvent::MouseButtonPress ||
                       type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonDblClick;
    // A press passed on to a row's widget goes on there until its release, as Qt's own grab.
    if (mouse && type != QEvent::MouseButtonPress && pressedIn_) {
        const auto *m = static_cast<QMouseEvent *>(event);
        QPointer<QWidget> target = pressedIn_;
        if (type == QEvent::MouseButtonRelease)
            pressedIn_ = nullptr;
        QMouseEvent passed(type, target->mapFrom(viewport(), m->position()), m->scenePosition(),
                           m->globalPosition(), m->button(), m->buttons(), m->modifiers());
        QCoreApplication::sendEvent(target, &passed);
        return true;
    }
    if (paintedRows_.isEmpty() || (type != QEvent::MouseMove && type != QEvent::MouseButtonPress &&
                                   type != QEvent::ContextMenu && type != QEvent::ToolTip))
        return false;
    const QPoint pos = type == QEvent::ContextMenu ? static_cast<QContextMenuEvent *>(event)->pos()
                       : type == QEvent::ToolTip
                           ? static_cast<QHelpEvent *>(event)->pos()
                           : static_cast<QMouseEvent *>(event)->position().toPoint();
    const int row = (pos.y() + verticalScrollBar()->value()) / rowHeight_;
    if (!paintedRows_.contains(row))
        return false;
    materialize(row);
    QPointer<QWidget> target = viewport()->childAt(pos);
    if (!target)
        return false;
    const QPoint at = target->mapFrom(viewport(), pos);
    switch (type) {
    case QEvent::MouseMove: {
        // Moved again where it is, the pointer enters the row's widgets as a real move does
        // (hover look, cursor); after this move, so that Qt's own record of it comes first.
        const auto *m = static_cast<QMouseEvent *>(event);
        QWindow *window = this->window()->windowHandle();
        if (window && m->buttons() == Qt::NoButton)
            QCoreApplication::postEvent(
                window,
                new QMouseEvent(QEvent::MouseMove, window->mapFromGlobal(m->globalPosition()),
                                m->globalPosition(), Qt::NoButton, Qt::NoButton, m->modifiers()));
        return false;
    }
    case QEvent::MouseButtonPress: {
        const auto *m = static_cast<QMouseEvent *>(event);
        pressedIn_ = target;
        QMouseEvent passed(type, at, m->scenePosition(), m->globalPosition(), m->button(),
                           m->buttons(), m->modifiers());
        QCoreApplication::sendEvent(target, &passed);
        return true;
    }
    case QEvent::ContextMenu: {
        const auto *c = static_cast<QContextMenuEvent *>(event);
        QContextMenuEvent passed(c->reason(), at, c->globalPos(), c->modifiers());
        QCoreApplication::sendEvent(target, &passed);
        return true;
    }
    default: {
        QHelpEvent passed(type, at, static_cast<QHelpEvent *>(event)->globalPos());
        QCoreApplication::sendEvent(target, &passed);
        return true;
    }
    }
}

bool ListBoxElement::viewportEvent(QEvent *event)
{
    if (passOnToRow(event))
        return true;
    if (event->type() == QEvent::Resize) {
        updateScrollRange();
        placeRows(false);
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void ListBoxElement::wheelEvent(QWheelEvent *event)
{
    scrollByWheel(event);
}

void ListBoxElement::updateScrollRange()
{
    QScrollBar *bar = verticalScrollBar();
    const int total = int(cells_.size()) * rowHeight_;
    bar->setRange(0, std::max(0, total - viewport()->height()));
    bar->setPageStep(viewport()->height());
    bar->setSingleStep(rowHeight_);
    // Sideways only as far as the columns reach past the viewport; a list wide enough again
    // is back at 0.
    QScrollBar *across = horizontalScrollBar();
    across->setRange(0, std::max(0, contentWidth() - viewport()->width()));
    across->setPageStep(viewport()->width());
    across->setSingleStep(20);
    syncHeader();
    // Qt shows or hides a bar on the next turn of the event loop; setting the policy lays the
    // bars out at once, so that the viewport is final when this returns.
    if (isVisible() && across->isVisibleTo(this) != (across->maximum() > 0))
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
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
        // The root's default is "listRow" (given to the template): a reused row keeps it.
        if (w->property("styleClass").toString() != d.style)
            setStyleClass(w, d.style);
        if (d.hasContent && elementText(w) != d.content)
            setElementText(w, d.content);
        if (w->toolTip() != d.tooltip)
            w->setToolTip(d.tooltip);
        if (auto *b = qobject_cast<QAbstractButton *>(w); b && b->isChecked() != d.checked)
            b->setChecked(d.checked);
    }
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

void ListBoxElement::prepareRows()
{
    if (!hasTemplate_)
        return;
    // A hidden list's viewport takes its size only once shown: the list's inside (laid out
    // ahead) is near enough.
    const QSize area = isVisible() ? viewport()->size() : contentsRect().size();
    const int keep = area.height() / rowHeight_ + 2;
    const int width = std::max(area.width(), contentWidth());
    fitTo(width);
    QList<Instance> made;
    for (int i = int(spare_.size()); i < keep; ++i) {
        Instance instance = makeInstance();
        if (!instance.root)
            break;
        fitInstance(instance);
        // Styled and laid out as the rows will be placed: a fill moves them, nothing more.
        instance.root->ensurePolished();
        made.append(instance);
        spare_.prepend(instance);
    }
    // Each made row is painted once, unseen: the theme's look of every element in it is worked
    // out at its first paint, which the paint after the fill would otherwise pay.
    QImage unseen;
    for (const Instance &instance : std::as_const(made)) {
        instance.root->setGeometry(0, 0, width, rowHeight_);
        layOutHidden(instance.root);
        if (unseen.size() != instance.root->size())
            unseen = QImage(instance.root->size(), QImage::Format_ARGB32_Premultiplied);
        instance.root->render(&unseen);
        makeAccessibleAhead(instance.root);
    }
}

ListBoxElement::Instance ListBoxElement::makeInstance()
{
    Instance instance;
    LayoutContext context;
    context.hideRoot = true;
    QWidget *root = buildLayoutNode(rowNode_, viewport(), context);
    if (!root)
        return instance;
    instance.root = root;
    for (QWidget *w : root->findChildren<QWidget *>())
        if (w->focusPolicy() & Qt::TabFocus)
            w->setFocusPolicy(Qt::FocusPolicy(w->focusPolicy() & ~Qt::TabFocus));
    const QList<QWidget *> columns = childElements(root);
    for (int i = 0; i < columns.size() && i < columnSpecs_.size(); ++i)
        if (columnSpecs_[i].pinned) {
            setStyleProperty(columns[i], "pinnedColumn", true);
            columns[i]->installEventFilter(this);
        }
    for (const auto &[path, id] : ided_)
        if (QWidget *w = walk(root, path))
            instance.byId.insert(id, w);
    for (const Defaults &d : defaults_)
        instance.elements.append(walk(root, d.path));
    return instance;
}

ListBoxElement::Instance ListBoxElement::instantiate(int row, const QRect &place)
{
    Instance instance;
    while (!instance.root && !spare_.isEmpty()) {
        Instance reused = spare_.takeLast();
        if (isLive(reused.root))
            instance = reused;
    }
    if (!instance.root)
        instance = makeInstance();
    if (!instance.root)
        return instance;
    fitInstance(instance);
    applyCells(row, instance);
    // Placed before it is shown: shown without a size of its own, a row would first be sized to
    // its hint, every text in it measured, only to be placed right after.
    instance.root->setGeometry(place);
    instance.root->show();
    return instance;
}

void ListBoxElement::applyCells(int row, const Instance &instance)
{
    for (const Bound &b : bound_)
        if (QWidget *w = walk(instance.root, b.path))
            setElementText(w, shownText(cell(row, columnOf(b.column)), kShownCellChars));
}

QString ListBoxElement::boundCell(const QWidget *element) const
{
    const int row = rowOf(element);
    const auto it = instances_.constFind(row);
    if (it == instances_.constEnd())
        return {};
    for (const Bound &b : bound_)
        if (walk(it->root, b.path) == element)
            return cell(row, columnOf(b.column));
    return {};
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
    paintedRows_.removeIf([&](int row) {
        const bool gone = row < first || row > last || row >= count;
        if (gone)
            pictures_.remove(row);
        return gone;
    });
    if (rebuild) {
        paintedRows_.clear();
        dropPictures();
    }
    viewport()->update();
    const int left = -horizontalOffset();
    const int width = std::max(viewport()->width(), contentWidth());
    fitTo(width);

    // Rows scrolled sideways keep their pinned columns in place as widgets (a stamp drawn
    // hidden is laid out again as it is drawn, which puts them back).
    const bool pinnedAcross = contentWidth() > viewport()->width() &&
                              std::any_of(columnSpecs_.cbegin(), columnSpecs_.cend(),
                                          [](const ColumnSpec &c) { return c.pinned; });
    const bool drawn = !pinnedAcross && !assistiveTools().active;
    if (!drawn) {
        paintedRows_.clear();
        dropPictures();
    }
    QList<int> created;
    for (int row = first; row <= last; ++row) {
        const QRect place(left, row * rowHeight_ - top, width, rowHeight_);
        if (!instances_.contains(row) && row != materializing_ && drawn) {
            if (!paintedRows_.contains(row))
                paintedRows_.append(row);
            continue;
        }
        if (!instances_.contains(row)) {
            Instance instance = instantiate(row, place);
            if (!instance.root)
                continue;
            rowOfRoot_.insert(instance.root.data(), row);
            instances_.insert(row, instance);
            created.append(row);
        }
        Instance &instance = instances_[row];
        fitInstance(instance);
        QWidget *root = instance.root;
        root->setGeometry(place);
        pinColumns(root);
        markHighlight(row, root);
    }
    syncHeader();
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

void ListBoxElement::materialize(int row)
{
    if (!paintedRows_.removeOne(row))
        return;
    pictures_.remove(row);
    materializing_ = row;
    placeRows(false);
    materializing_ = -1;
    // Asked for now, the row is laid out now, with what its owner changed in it.
    if (const auto it = instances_.constFind(row); it != instances_.constEnd() && it->root) {
        layOutHidden(it->root);
        pinColumns(it->root);
    }
}

void ListBoxElement::dropPictures(int row)
{
    if (row < 0)
        pictures_.clear();
    else
        pictures_.remove(row);
}

void ListBoxElement::paintRows(QPainter &painter, const QRect &area)
{
    const int top = verticalScrollBar()->value();
    const int left = -horizontalOffset();
    const int width = std::max(viewport()->width(), contentWidth());
    const QSize pixels = (QSizeF(width, rowHeight_) * viewport()->devicePixelRatioF()).toSize();
    if (picturesFor_ != pixels) {
        dropPictures();
        picturesFor_ = pixels;
    }
    const QList<int> rows = paintedRows_;
    for (int row : rows) {
        const QRect place(left, row * rowHeight_ - top, width, rowHeight_);
        if (!place.intersects(area) || row >= cells_.size())
            continue;
        auto it = pictures_.find(row);
        if (it == pictures_.end()) {
            bool alive = true;
            QImage picture = drawRow(row, width, &alive);
            if (!alive)
                return;
            if (picture.isNull())
                continue;
            it = pictures_.insert(row, picture);
        }
        painter.drawImage(place.topLeft(), *it);
    }
}

QImage ListBoxElement::drawRow(int row, int width, bool *alive)
{
    if (!isLive(stamp_.root))
        stamp_ = makeInstance();
    if (!stamp_.root)
        return {};
    resetToTemplate(stamp_);
    fitInstance(stamp_);
    applyCells(row, stamp_);
    stamp_.root->setGeometry(0, 0, width, rowHeight_);
    markHighlight(row, stamp_.root);
    // The owner wires the stamp as it would the row's instance: what it changes shows.
    QPointer<ListBoxElement> guard(this);
    painting_ = true;
    instances_.insert(row, stamp_);
    rowOfRoot_.insert(stamp_.root.data(), row);
    EventArgs args;
    args.element = this;
    args.event = Event::ListTemplateCreated;
    args.row = row;
    args.value = QVariant::fromValue<QWidget *>(stamp_.root.data());
    fireEvent(this, args);
    if (!guard) {
        *alive = false;
        return {};
    }
    instances_.remove(row);
    rowOfRoot_.remove(stamp_.root.data());
    painting_ = false;
    // A handler that refilled the list or gave the row its widgets meanwhile: nothing to draw.
    if (!paintedRows_.contains(row) || !isLive(stamp_.root))
        return {};
    layOutHidden(stamp_.root);
    pinColumns(stamp_.root);
    // Drawn into a picture of the viewport's pixel ratio: rendered straight onto the viewport's
    // painter inside its paint, the hidden row draws nothing.
    const qreal ratio = viewport()->devicePixelRatioF();
    QImage picture(picturesFor_, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    stamp_.root->render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    return picture;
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
