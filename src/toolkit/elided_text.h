#pragma once
// A list cell's text that may be longer than its column: drawn cut with an ellipsis when the
// cell is too narrow, the whole text as its tooltip then. text() stays the whole text (copying a
// cell copies all of it). The list box makes its bound cells of these ("elide" in a template).
#include <QLabel>
#include <QPushButton>

class ElidedLabel : public QLabel
{
    Q_OBJECT
  public:
    using QLabel::QLabel;
    // Whether the text is drawn cut at the label's current width.
    bool isElided() const;

  protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};

class ElidedButton : public QPushButton
{
    Q_OBJECT
  public:
    using QPushButton::QPushButton;
    bool isElided() const;

  protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

  private:
    int textRoom() const;
    mutable QSize roomSize_;
    mutable int room_ = 0;
};

// Whether the element is a cell drawn cut (either kind above).
bool isElidedCell(const QWidget *element);
