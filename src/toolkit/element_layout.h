#pragma once
// The layout of a panel: children in a row (horizon) or a column, each sized by its
// layout.width / layout.height spec (pixels, "fill", "auto", weight), aligned by the panel's
// alignH / alignV and inset by its padding. A stacking panel gives every child its whole
// area instead: the newest child on top, topmost children above the rest.
// A child's minimum ("minWidth" / "minHeight") is a floor along the layout's axis: a weighted
// child never gets less, and when pixel sizes add up to more than the room, a pixel-sized child
// with a smaller minimum gives up room down to it (a toolbar's search field that shrinks in a
// narrow window while its buttons keep their width).
#include <QLayout>
#include <QList>
#include <QMargins>
#include <QVariant>
#include <QWidget>

struct SizeSpec
{
    enum Kind { Pixels, Auto, Weight };
    Kind kind = Auto;
    int value = 0; // pixels or weight ("fill" is weight 1)
    static SizeSpec parse(const QString &text);
};

class ElementLayout : public QLayout
{
  public:
    enum Mode { Column, Row, Stack };
    explicit ElementLayout(QWidget *parent = nullptr);
    ~ElementLayout() override;

    void setMode(Mode mode);
    Mode mode() const { return mode_; }
    void setAlignH(Qt::Alignment a); // Qt::AlignLeft / AlignHCenter / AlignRight
    void setAlignV(Qt::Alignment a); // Qt::AlignTop / AlignVCenter / AlignBottom
    Qt::Alignment alignH() const { return alignH_; }
    Qt::Alignment alignV() const { return alignV_; }
    void setPadding(const QMargins &m);
    QMargins padding() const { return padding_; }
    void setGap(int gap); // room between neighbours of a row or column
    // For a scroll view's content: along the axes it scrolls, the minimum size is the preferred
    // size; along the others it is the least, so that the content follows the viewport there.
    void setMinimumIsPreferred(Qt::Orientations along);

    void addItem(QLayoutItem *item) override;
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override { return false; }

    // Restacks the children of a stacking layout: topmost ones above the others.
    void restack();
    // Reads a child's layout.width / layout.height specs again (they are kept parsed, as every
    // layout pass needs them).
    void refreshSpecs(const QWidget *child);

  private:
    struct Entry
    {
        QLayoutItem *item;
        SizeSpec width, height;
    };
    static Entry entryFor(QLayoutItem *item);
    QSize measure(bool preferred) const;
    QList<Entry> items_;
    Mode mode_ = Column;
    Qt::Alignment alignH_ = Qt::AlignLeft;
    Qt::Alignment alignV_ = Qt::AlignTop;
    QMargins padding_;
    int gap_ = 0;
    Qt::Orientations minimumIsPreferred_;
};

// layoutPanel / layoutEleUI: a styled box that lays its children out with an ElementLayout.
// A plain widget rather than a frame: a frame asks the style sheet for its margins while it is
// made, which Qt throws away when it polishes it; the panel asks once, when polished.
class LayoutPanel : public QWidget
{
    Q_OBJECT
    // QWidget's own property, declared again: Qt reads the style sheet of every ancestor by name
    // whenever it styles a widget, and a name is looked up class by class from the most derived
    // one; declared here it is found at once instead of after most of QWidget's.
    Q_PROPERTY(QString styleSheet READ styleSheet WRITE setStyleSheet)
    // Set by the theme ("qproperty-opaque: true") for a style whose background covers every pixel
    // of the panel: what lies under it is then not painted first (a list's rows over their card,
    // a page host over the window).
    Q_PROPERTY(bool opaque READ isOpaque WRITE setOpaque)
    // The properties the theme's rules select panels by ([styleClass="card"], a row's
    // [highlighted="true"], a column's [pinnedColumn="true"]), declared for the same reason:
    // set only at run time, Qt finds them after all of QWidget's, for every rule that names
    // them, whenever a panel is styled. They read as run-time properties do (unset: invalid).
    Q_PROPERTY(QVariant styleClass READ styleClassValue WRITE setStyleClassValue)
    Q_PROPERTY(QVariant highlighted READ highlightedValue WRITE setHighlightedValue)
    Q_PROPERTY(QVariant pinnedColumn READ pinnedColumnValue WRITE setPinnedColumnValue)
  public:
    explicit LayoutPanel(QWidget *parent = nullptr);

    QVariant styleClassValue() const { return styleClass_; }
    void setStyleClassValue(const QVariant &value) { styleClass_ = value; }
    QVariant highlightedValue() const { return highlighted_; }
    void setHighlightedValue(const QVariant &value) { highlighted_ = value; }
    QVariant pinnedColumnValue() const { return pinnedColumn_; }
    void setPinnedColumnValue(const QVariant &value) { pinnedColumn_ = value; }
    ElementLayout *elementLayout() const { return layout_; }

    bool isOpaque() const { return testAttribute(Qt::WA_OpaquePaintEvent); }
    void setOpaque(bool opaque) { setAttribute(Qt::WA_OpaquePaintEvent, opaque); }

  protected:
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    // On a layer (a panel stacked over visible elements of its host, catching their clicks),
    // Tab and Shift+Tab cycle inside the layer, in reading order (tabStops): what lies below
    // gets no keys either.
    bool focusNextPrevChild(bool next) override;

  private:
    void takeStyledBox();
    bool coversSiblings() const;
    ElementLayout *layout_;
    QVariant styleClass_, highlighted_, pinnedColumn_;
};

// The shown, enabled widgets Tab stops at inside root, in reading order: every panel's children
// in its layout's order (top to bottom, left to right), other widgets' children by place.
QList<QWidget *> tabStops(QWidget *root);

// The element layout of an element's content, or nullptr when it has none.
ElementLayout *elementLayoutOf(QWidget *element);

// Adds a child element to a parent element (into its content) and its layout.
// In a stacking parent the child goes on top (below the topmost children).
void addChildElement(QWidget *parent, QWidget *child);
// Lays out a hidden element's subtree at its current size, top-down, as showing it would (the
// layouts of a hidden element run only once it is shown): an element built ahead of its showing.
void layOutHidden(QWidget *element);

// Lays out now what is waiting to be laid out (a changed text reaches its ancestors' layouts one
// event at a time); for code that reads geometry right after changing elements.
void flushLayouts();

// Parses "l,t,r,b" (or one number for all four sides).
QMargins parsePadding(const QString &text);
