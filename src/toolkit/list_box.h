#pragma once
// listBoxUI: a list whose rows are made from a row template. The template is parsed once;
// rows get a template instance only while they are in view, and every new instance fires
// Event::ListTemplateCreated (args.row = the row) so that the owner can wire it. The cells
// are a table of texts with named columns; each row also keeps one integer of item data.
//
// Drawn rows: a row in view is first drawn from one hidden stamp instance, filled and wired as
// its own would be (ListTemplateCreated fires for the stamp), into a picture kept until the row
// changes. It gets an instance of its own when asked for (templateObject, rowInstance), when the
// pointer comes over it, when highlighted, and while an assistive tool is active.
//
// Template file: the first child of the root is the row layout. Template elements with a
// "bind" attribute show the cell of the column of that name (at most kShownCellChars of it,
// toolkit/shown_text.h; boundCell gives it whole); elements are found per row by their id
// (templateObject).
//
// Instances are recycled: when a row leaves the view or the rows are replaced, its instance is
// put back to the template's state (handlers removed; visibility, enabled state, style, text,
// tooltip and check state as the template says) and serves the next row that comes into view.
// Row elements are therefore valid for their row only until the next fill or scroll; read what
// a handler needs from the row when it runs.
//
// Columns: the row layout's children. A pixel width is the column's preferred width. A column
// with a "minWidth" (a text: names, remarks, software) gives up width down to it when the list
// is narrower than the preferred widths, and grows when it is wider (by its width; a weighted
// column starts at its minWidth and grows that many times as fast); other columns (numbers,
// states, times, card keys, buttons) keep theirs. A column with a "wrapWidth" (times, card keys)
// shows its cells on two lines at that width when even the others at their least leave too
// little room for it on one line (toolkit/elided_text.h). The list
// sets every column of its rows and of its header to the widths so worked out, so that header
// and cells line up to the pixel. Bound cells elide their text when their column is too narrow
// (toolkit/elided_text.h).
//
// Sideways: rows are as wide as the viewport, or as wide as their columns at their least when
// that is wider; then a horizontal bar, shown only while needed, scrolls them (Shift+wheel and
// sideways wheels too). A header above the list (buildHeader) moves with them; a column marked
// pinned="true" (the row buttons) stays at the list's right edge meanwhile.
//
// A list made from a template file hands its instances, put back the same way, to the next list
// of the same file when it is deleted (a screenful per file is kept): a page opened again makes
// no new rows.
#include "toolkit/layout_loader.h"

#include <QAbstractScrollArea>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QScrollArea>
#include <QStringList>

class ListBoxElement : public QAbstractScrollArea
{
    Q_OBJECT
    // Qt reads the style sheet of every ancestor of a widget it styles, by name, class by class
    // from the most derived one: declared here it is found at once for every row element, instead
    // of after the scroll area's, the frame's and most of QWidget's (see LayoutPanel).
    Q_PROPERTY(QString styleSheet READ styleSheet WRITE setStyleSheet)
  public:
    explicit ListBoxElement(QWidget *parent = nullptr);

    // The row template; false (and no template) when the file cannot be read or parsed.
    bool setItemTemplateFile(const QString &path, QString *error = nullptr);
    bool setItemTemplate(const QByteArray &xml, QString *error = nullptr);
    bool setItemTree(const LayoutNode &root, QString *error = nullptr);
    bool hasItemTemplate() const { return hasTemplate_; }

    void setRowHeight(int height);
    int rowHeight() const { return rowHeight_; }

    // Columns of the cell table, by name.
    void setColumns(const QStringList &names);
    QStringList columns() const { return columns_; }
    int columnOf(const QString &name) const; // -1 when absent

    // Rows: replace them as a whole (item data restarts at 0), then refresh() shows them.
    void clearRows();
    int addRow(const QStringList &cells = {});
    void setCell(int row, int column, const QString &text);
    QString cell(int row, int column) const; // empty outside the table
    int rowCount() const { return int(cells_.size()); }
    // Re-creates the instances of the rows in view from the table.
    void refresh();

    int itemData(int row) const;
    void setItemData(int row, int value);

    // The row whose instance holds the element, or -1.
    int rowOf(const QWidget *element) const;
    // The whole cell a bound element of a row shows (cut to kShownCellChars, shown_text.h);
    // empty for an element bound to no column.
    QString boundCell(const QWidget *element) const;
    // The element with that id in the row's instance; nullptr while the row is not in view.
    QWidget *templateObject(int row, int id) const;
    QWidget *rowInstance(int row) const;
    // Rows in view, from the top. A row in view is drawn by the list from a stamp until its
    // instance is asked for (templateObject, rowInstance), touched or highlighted, and while an
    // assistive tool is active (it reads the rows' widgets).
    QList<int> instancedRows() const;

    // Makes the instances a screenful of rows needs before there are rows (hidden, in the
    // template's state, each painted once unseen and with its accessibility interfaces), so that
    // the next fill only gives them their texts: for a list built ahead of its showing
    // (toolkit/parking.h).
    void prepareRows();

    // Scrolls so that the row is in view.
    void scrollToRow(int row);

    // The width the rows need: their columns at their least; 0 before there is a template.
    int contentWidth() const;
    // The columns' widths as the rows show them now (empty before the first placing).
    QList<int> columnWidths() const { return widths_; }
    // What the columns get of that much room (the rows' width), by the rules above.
    QList<int> fitColumns(int room) const;
    // A width the user gave a column (dragging its header cell's right edge): the column keeps
    // it from then on, whatever the list's width; 0 gives it back to the rules above.
    void setColumnWidth(int column, int width);
    QHash<int, int> chosenColumnWidths() const { return chosen_; }

  signals:
    // The user has resized a column (at the end of the drag).
    void columnsResized();

  public:
    // How far the rows are scrolled sideways (0 while they fit).
    int horizontalOffset() const;
    // Builds the header row from its node in holder, the element above the list, inside a
    // strip that takes the row's place there and scrolls sideways with the rows (made in the
    // strip, the row is styled once rather than again when moved into it). The header is as
    // wide as the strip, or as its own minimum width when that is wider, shifted by the rows'
    // offset; a wheel over it scrolls the list. A header built before is deleted with its strip.
    // The header, or nullptr when the node could not be built.
    QWidget *buildHeader(QWidget *holder, const LayoutNode &row, LayoutContext &context);
    QWidget *header() const;

    // What an empty list shows in its body ("暂无数据"); empty: nothing.
    void setEmptyText(const QString &text);
    QString emptyText() const { return emptyText_; }

    // The highlighted row (keyboard navigation), or -1: its instance has the style property
    // "highlighted" for the theme to show. Scrolled into view when set; replacing the rows
    // (clearRows) ends it.
    void setHighlightedRow(int row);
    int highlightedRow() const { return highlighted_; }

    // Scrolls by a wheel event: sideways for a sideways wheel or with Shift held, else
    // up and down.
    void scrollByWheel(QWheelEvent *event);

  protected:
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

  private:
    struct Instance
    {
        QPointer<QWidget> root;
        QHash<int, QWidget *> byId;
        QList<QPointer<QWidget>> elements; // every template element, in template order
        int widthsGeneration = -1;         // the column widths it was given
    };
    struct ColumnSpec
    {
        int preferred = 0; // pixels; 0 for a weighted column
        int weight = 0;
        int least = 0;
        bool elastic = false; // gives up and takes room
        bool pinned = false;
        int twoLines = 0; // the width at which its cells take two lines ("wrapWidth"); 0: never
    };
    // What a template element looks like before any row touched it.
    struct Defaults
    {
        QList<int> path;
        bool visible = true;
        bool enabled = true;
        bool checked = false;
        QString style;
        bool hasContent = false;
        QString content;
        QString tooltip;
    };
    struct Bound
    {
        QList<int> path; // child indexes from the row layout
        QString column;
    };

    void updateScrollRange();
    // Works the column widths out for a row width and gives them to the header; instances take
    // them in fitInstance.
    void fitTo(int width);
    void fitInstance(Instance &instance);
    void applyWidths(QWidget *row) const;
    void pinColumns(QWidget *row) const;
    void syncHeader();
    void placeRows(bool rebuild);
    void placeRowsOnce(bool rebuild);
    void dropInstance(int row);
    void retire(Instance instance);
    void resetToTemplate(const Instance &instance);
    // An instance for the row (a spare or a new one) with its cells, placed and shown.
    Instance instantiate(int row, const QRect &place);
    Instance makeInstance(); // hidden, for its owner to fill, place and show
    void applyCells(int row, const Instance &instance);
    // Rows in view without an instance are drawn by the list from one hidden stamp row, filled
    // and wired for each in turn; a row gets an instance of its own when asked for or touched.
    // Each drawn row keeps its picture until the row changes (a fill, its item data, its
    // highlight, the widths, the theme), so that the owner wires it once per change.
    void paintRows(QPainter &painter, const QRect &area);
    QImage drawRow(int row, int width, bool *alive);
    void materialize(int row);
    // A row that gets its widgets under the pointer: the pointer's event goes on to them.
    bool passOnToRow(QEvent *event);
    bool painting_ = false;
    int materializing_ = -1;
    Instance stamp_;
    QList<int> paintedRows_;
    QHash<int, QImage> pictures_;
    QSize picturesFor_;              // the row size the pictures were drawn at, in device pixels
    QPointer<QWidget> pressedIn_;    // the widget a press passed on to, until its release
    void dropPictures(int row = -1); // -1: all
    void markHighlight(int row, QWidget *root) const;
    static QWidget *walk(QWidget *root, const QList<int> &path);

    LayoutNode rowNode_;
    bool hasTemplate_ = false;
    QList<Bound> bound_;
    QList<std::pair<QList<int>, int>> ided_; // path -> id
    QList<Defaults> defaults_;
    QList<Instance> spare_;
    int rowHeight_ = 40;
    int highlighted_ = -1;
    QStringList columns_;
    QList<QStringList> cells_;
    QList<int> itemData_;
    mutable QHash<int, Instance> instances_;
    QHash<const QWidget *, int> rowOfRoot_;
    bool placing_ = false;
    bool pendingRebuild_ = false;
    QString emptyText_;
    QHash<int, int> chosen_; // column -> width the user chose
    // A drag of a header cell's edge: the column, where it started and its width then.
    int dragColumn_ = -1;
    int dragStartX_ = 0;
    int dragStartWidth_ = 0;
    int headerEdgeAt(QWidget *from, QPoint pos) const;
    bool headerMouse(QWidget *watched, QEvent *event);
    QList<ColumnSpec> columnSpecs_;
    int rowChrome_ = 0; // the row layout's padding and gaps
    QList<int> widths_;
    int widthsFor_ = -1;
    int widthsGeneration_ = 0;
    QPointer<QScrollArea> headerStrip_;
};

// Registers the listBoxUI tag with the layout loader (idempotent; called at start-up).
void registerListBoxTag();
