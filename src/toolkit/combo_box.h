#pragma once
// comboBoxUI: a chooser of (id, name) items; the name is shown, the id is what requests carry.
// Fires Event::ComboSelectChanged on every selection change, Event::ComboSelectComplete when
// the user has chosen an item and Event::ComboPopup when the drop-down opens (args.row = the
// selected item).
#include <QComboBox>

class ComboBoxElement : public QComboBox
{
    Q_OBJECT
  public:
    explicit ComboBoxElement(QWidget *parent = nullptr);

    void addIdItem(const QString &name, qint64 id);
    qint64 idAt(int index) const;
    // Height of the drop-down list; 0 leaves it to the style.
    void setDropHeight(int height);
    int dropHeight() const { return dropHeight_; }

    void showPopup() override;

  private:
    int dropHeight_ = 0;
    bool popupReady_ = false;
};

void registerComboBoxTag();
