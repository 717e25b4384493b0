/*
 * Keeps one drop-down menu in a single shared state: the button it hangs from, its loaded layer,
 * the parameter text and the captions. Opening replaces the earlier layer, fills the layout's
 * hidden buttons with the captions, places the menu by hand and puts a catcher on the layer. A
 * clicked item goes to the handler, which has to read the kept texts before it closes the popup,
 * because closing clears them.
 */
#include "ui/more_popup.h"

#include "shell/views.h"
#include "toolkit/element.h"
#include "toolkit/element_layout.h"
#include "toolkit/events.h"
#include "toolkit/names.h"

#include <QApplication>
#include <QKeySequence>
#include <QMouseEvent>
#include <QShortcut>

namespace {

constexpr int itemHeight = 30;
constexpr int menuPadding = 8;

struct PopupState
{
    Element anchor;
    Element layer;
    QString parameterText;
    QString itemText;
};

PopupState &popup()
{
    static PopupState state;
    return state;
}

// A positive pixel width from the layout wins; any other width falls back to the size hint.
int menuWidth(QWidget *div)
{
    const SizeSpec spec = SizeSpec::parse(layoutWidth(div));
    if (spec.kind == SizeSpec::Pixels && spec.value > 0)
        return spec.value;
    return div->sizeHint().width();
}

// Closes the popup on a press beside the menu and hands that click on to what lies below, so
// that it is not lost; Escape closes it too.
class PopupCatcher : public QObject
{
  public:
    PopupCatcher(QWidget *layer, QWidget *menu) : QObject(layer), layer_(layer), menu_(menu)
    {
        auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), layer);
        escape->setContext(Qt::WindowShortcut);
        QObject::connect(escape, &QShortcut::activated, this, [] { closeMorePopup(); });
        layer->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Qt offers a press to the layer only if no child under the pointer accepted it, so a
        // click on an item button does not close the popup here.
        if (watched != layer_ || event->type() != QEvent::MouseButtonPress)
            return false;
        auto *press = static_cast<QMouseEvent *>(event);
        const QPoint global = press->globalPosition().toPoint();
        const bool onMenu = isLive(menu_) && menu_->rect().contains(menu_->mapFromGlobal(global));
        // Taken before the close, which destroys the layer and may take this catcher, its child,
        // along.
        QWidget *window = layer_->window();
        closeMorePopup(); // hides the layer at once
        // A press on the bare ground of the menu closes it too, but is not handed on.
        if (!onMenu && press->button() == Qt::LeftButton && window)
            passClick(window, global);
        return true;
    }

  private:
    // The element under the point gets the press and the release the user made.
    static void passClick(QWidget *window, const QPoint &global)
    {
        // childAt() passes over hidden widgets, so the layer has to be hidden by now or it could
        // be found itself.
        QWidget *target = window->childAt(window->mapFromGlobal(global));
        if (!target)
            return;
        // The press may destroy its target, so the guard is asked again before the release is
        // sent.
        const Element guard(target);
        const QPointF local = target->mapFromGlobal(QPointF(global));
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            if (!isLive(guard))
                return;
            QMouseEvent e(type, local, QPointF(global), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
            QApplication::sendEvent(target, &e);
        }
    }

    Element layer_;
    Element menu_;
};

} // namespace

// A 120 by 98 menu for a 40 by 20 anchor at (100, 560) in an 800 by 600 host gets x = 100 + 40 -
// 120 + 5 = 25. Below it would start at 584 and end at 682, past 600, so it goes above, at 560 -
// 98 - 4 = 458. When neither side has room, below wins.
QRect morePopupGeometry(const QRect &anchor, const QSize &menu, const QSize &host)
{
    const int x = qMax(0, anchor.x() + anchor.width() - menu.width() + 5);
    const int below = anchor.y() + anchor.height() + 4;
    const int above = anchor.y() - menu.height() - 4;
    const bool fitsBelow = below + menu.height() <= host.height();
    const int y = (!fitsBelow && above >= 0) ? above : below;
    return QRect(x, y, menu.width(), menu.height());
}

void openMorePopup(QWidget *anchor, const QString &parameterText, const QString &itemText,
                   PopupClickHandler handler)
{
    PopupState &state = popup();
    if (isLive(state.layer))
        destroyElement(state.layer);
    state.anchor = anchor;
    state.parameterText = parameterText;
    state.itemText = itemText;

    QWidget *host = hostOf(QStringLiteral("main"));
    if (!loadViewSilently(host, state.layer, QStringLiteral("layerMore.xml")))
        return;
    QWidget *div = elementByName(QStringLiteral("@layerMore:div"));
    if (!state.layer || !div)
        return;

    const QList<QWidget *> buttons = childElements(div);
    const QStringList items = itemText.split(u'|');
    int placed = 0;
    for (int i = 0; i < items.size() && i < buttons.size(); ++i) {
        QWidget *button = buttons.at(i);
        // isHidden() asks for the button's own flag, so the answer does not depend on the layer
        // being on screen yet.
        if (!button->isHidden()) // a button the layout shows is left as it is
            continue;
        setElementText(button, items.at(i));
        showElement(button, true);
        registerEvent(button, Event::Click, [handler, button] {
            if (handler)
                handler(button);
        });
        // A position, not a tally: a shown button before the last filled one counts towards the
        // height. Three captions in three hidden buttons give 30 * 3 + 8 = 98.
        placed = i + 1;
    }

    // The menu is placed by hand beside the anchor, so it leaves the layer's layout.
    if (ElementLayout *layout = elementLayoutOf(state.layer))
        layout->removeWidget(div);
    const QSize menu(menuWidth(div), itemHeight * placed + menuPadding);
    // Without a live anchor the rectangle stays empty at the origin, which puts the menu at the
    // top left, at y = 4.
    QRect anchorRect;
    if (isLive(anchor))
        anchorRect = QRect(host->mapFromGlobal(anchor->mapToGlobal(QPoint(0, 0))), anchor->size());
    div->setGeometry(morePopupGeometry(anchorRect, menu, host->size()));
    div->raise();

    setTopmost(state.layer, true);
    new PopupCatcher(state.layer, div);
}

bool isMorePopupItem(QWidget *element, QString *caption)
{
    const PopupState &state = popup();
    if (!isLive(element) || !isLive(state.layer) || state.itemText.isEmpty())
        return false;
    const QString text = elementText(element);
    // An empty caption is refused first, since every text contains the empty one.
    if (text.isEmpty() || !state.itemText.contains(text))
        return false;
    if (caption)
        *caption = text;
    return true;
}

QString morePopupParameter()
{
    return popup().parameterText;
}

QWidget *morePopupAnchor()
{
    return popup().anchor;
}

QWidget *morePopupLayer()
{
    const Element &layer = popup().layer;
    return isLive(layer) ? layer.data() : nullptr;
}

// Does no harm with nothing open. The anchor is kept, so morePopupAnchor() still answers after a
// close.
void closeMorePopup()
{
    PopupState &state = popup();
    state.parameterText.clear();
    state.itemText.clear();
    if (isLive(state.layer))
        destroyElement(state.layer);
    state.layer = nullptr;
}

void openRowMenu(QWidget *anchor, const QString &parameterText, const QString &itemText,
                 MoreItemChosen chosen)
{
    openMorePopup(anchor, parameterText, itemText, [chosen](QWidget *clicked) {
        QString caption;
        if (!isMorePopupItem(clicked, &caption))
            return;
        // Read before the close, which empties the parameter text. chosen runs after it, so a
        // popup that chosen opens is not closed again here.
        const QString parameters = morePopupParameter();
        QWidget *rowButton = morePopupAnchor();
        closeMorePopup();
        if (chosen)
            chosen(caption, parameters, rowButton);
    });
}
