#include "toolkit/combo_box.h"

#include "toolkit/events.h"
#include "toolkit/layout_loader.h"

#include <QAbstractItemView>
#include <QListView>
#include <QStyledItemDelegate>

namespace {
void fireWithRow(QWidget *element, Event event, int row)
{
    EventArgs args;
    args.element = element;
    args.event = event;
    args.row = row;
    fireEvent(element, args);
}
} // namespace

ComboBoxElement::ComboBoxElement(QWidget *parent) : QComboBox(parent)
{
    setEditable(false);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QComboBox::currentIndexChanged, this,
            [this](int row) { fireWithRow(this, Event::ComboSelectChanged, row); });
    connect(this, &QComboBox::activated, this,
            [this](int row) { fireWithRow(this, Event::ComboSelectComplete, row); });
}

void ComboBoxElement::addIdItem(const QString &name, qint64 id)
{
    addItem(name, QVariant::fromValue(id));
}

qint64 ComboBoxElement::idAt(int index) const
{
    return index >= 0 && index < count() ? itemData(index).toLongLong() : 0;
}

void ComboBoxElement::setDropHeight(int height)
{
    dropHeight_ = std::max(0, height);
    setMaxVisibleItems(std::max(1, count()));
}

void ComboBoxElement::showPopup()
{
    // The drop-down (a window of its own) is made when first opened: most choosers never are.
    if (!popupReady_) {
        popupReady_ = true;
        // A plain list view so that the theme styles its items like the rest of the program.
        setView(new QListView(this));
        // The styled delegate lets the theme's item rules (height, padding) reach the items.
        setItemDelegate(new QStyledItemDelegate(this));
    }
    fireWithRow(this, Event::ComboPopup, currentIndex());
    QComboBox::showPopup();
    if (dropHeight_ <= 0)
        return;
    // The drop-down sits under the box with the fixed height the owner asked for.
    QWidget *popup = view()->window();
    if (popup && popup != window()) {
        const QPoint below = mapToGlobal(QPoint(0, height()));
        popup->setGeometry(below.x(), below.y(), std::max(popup->width(), width()), dropHeight_);
    }
}

void registerComboBoxTag()
{
    if (isTagRegistered(QStringLiteral("comboBoxUI")))
        return;
    registerTag(
        QStringLiteral("comboBoxUI"),
        [](const LayoutNode &, LayoutContext &context) -> QWidget * {
            return new ComboBoxElement(context.parent);
        },
        true);
}
