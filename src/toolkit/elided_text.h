#pragma once
// A list cell's text that may be longer than its column: drawn cut with an ellipsis when the
// cell is too narrow, the whole text as its tooltip then. text() stays the whole text (copying a
// cell copies all of it). The list box makes its bound cells of these ("elide" in a template).
//
// A cell of two lines ("lines" 2: times, card keys) that is too narrow for its text on one line
// and tall enough for two shows it on two, broken at the last space that lets the first line
// fit (a date over its time), else where the first line is full (a key); only what two lines
// cannot hold is cut.
#include <QLabel>
#include <QPushButton>
#include <QVariant>

class ElidedLabel : public QLabel
{
    Q_OBJECT
    // The theme's rules read a cell's style sheet and style class by name whenever it is styled;
    // declared here they are found at once instead of after all of QWidget's properties (see
    // LayoutPanel). Run-time values read as before (unset: invalid).
    Q_PROPERTY(QString styleSheet READ styleSheet WRITE setStyleSheet)
    Q_PROPERTY(QVariant styleClass READ styleClassValue WRITE setStyleClassValue)
  public:
    using QLabel::QLabel;
    QVariant styleClassValue() const { return styleClass_; }
    void setStyleClassValue(const QVariant &value) { styleClass_ = value; }
    // Whether the text is drawn cut at the label's current size.
    bool isElided() const;
    void setMaxLines(int lines) { maxLines_ = lines; }

  protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

  private:
    int maxLines_ = 1;
    QVariant styleClass_;
};

class ElidedButton : public QPushButton
{
    Q_OBJECT
    // Declared as ElidedLabel declares them, and the expiry mark of a date cell.
    Q_PROPERTY(QString styleSheet READ styleSheet WRITE setStyleSheet)
    Q_PROPERTY(QVariant styleClass READ styleClassValue WRITE setStyleClassValue)
    Q_PROPERTY(QVariant expiry READ expiryValue WRITE setExpiryValue)
    // Set by the theme ("qproperty-textOnly: true") for a cell style whose resting look is its
    // text alone, left-aligned and centred across, in the style's colour and font (no background
    // or border shows): at rest the cell draws that text itself instead of asking the theme for a
    // whole button's look, which costs a list's first paint most of its time. Hovered, pressed,
    // checked, focused or disabled, the theme draws it as ever.
    Q_PROPERTY(bool textOnly READ isTextOnly WRITE setTextOnly)
  public:
    using QPushButton::QPushButton;
    QVariant styleClassValue() const { return styleClass_; }
    void setStyleClassValue(const QVariant &value) { styleClass_ = value; }
    QVariant expiryValue() const { return expiry_; }
    void setExpiryValue(const QVariant &value) { expiry_ = value; }
    bool isTextOnly() const { return textOnly_; }
    void setTextOnly(bool textOnly) { textOnly_ = textOnly; }
    bool isElided() const;
    void setMaxLines(int lines) { maxLines_ = lines; }

  protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

  private:
    QRect textRoom() const;
    bool atRest() const;
    mutable QSize roomSize_;
    mutable QRect room_;
    int maxLines_ = 1;
    bool textOnly_ = false;
    QVariant styleClass_, expiry_;
};

// What a cell shows of a text in that room: the text itself when it fits on one line, else it
// on up to maxLines lines (as many as the room's height holds) with "\n" between them, the last
// one cut with an ellipsis when needed (*cut says so).
QString cellLines(const QFontMetrics &metrics, const QString &text, const QSize &room, int maxLines,
                  bool *cut);

// Whether the element is a cell drawn cut (either kind above).
bool isElidedCell(const QWidget *element);
