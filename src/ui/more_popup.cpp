#include "ui/more_popup.h"

#include "shell/powers.h"
#include "shell/views.h"
#include "toolkit/element.h"
#include "toolkit/element_layout.h"
#include "toolkit/events.h"
#include "toolkit/names.h"

#include <QEvent>
#include <QKeySequence>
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

// Closes the popup on a click beside the menu, at its release; the click goes no further, so
// nothing under the layer acts on it. Escape closes it too.
class PopupCatcher : public QObject
{
  public:
    explicit PopupCatcher(QWidget *layer) : QObject(layer), layer_(layer)
    {
        auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), layer);
        escape->setContext(Qt::WindowShortcut);
        QObject::connect(escape, &QShortcut::activated, this, [] { closeMorePopup(); });
        layer->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != layer_)
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            return true; // the layer keeps the click to its release
        case QEvent::MouseButtonRelease:
            closeMorePopup();
            return true;
        default:
            return false;
        }
    }

  private:
    Element layer_;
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
        if (!button->isHidden()) // a button the layout shows is left as it is
            continue;
        setElementText(button, items.at(i));
        showElement(button, true);
        registerEvent(button, Event::Click, [handler, button] {
            if (handler)
                handler(button);
        });
        placed = i + 1;
    }

    // The menu is placed by hand beside the anchor, so it leaves the layer's layout.
    if (ElementLayout *layout = elementLayoutOf(state.layer))
        layout->removeWidget(div);
    const QSize menu(menuWidth(div), itemHeight * placed + menuPadding);
    QRect anchorRect;
    if (isLive(anchor))
        anchorRect = QRect(host->mapFromGlobal(anchor->mapToGlobal(QPoint(0, 0))), anchor->size());
    div->setGeometry(morePopupGeometry(anchorRect, menu, host->size()));
    div->raise();

    setTopmost(state.layer, true);
    new PopupCatcher(state.layer);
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

void openRowMenu(QWidget *anchor, const JsonDocument &parameters, const QList<RowMenuItem> &items)
{
    QStringList captions;
    QList<RowMenuItem> offered;
    for (const RowMenuItem &item : items)
        if (item.power.isEmpty() || hasPower(item.power)) {
            captions << item.caption;
            offered << item;
        }
    openRowMenu(anchor, parameters, captions.join(QLatin1Char('|')),
                [offered](const QString &caption, const JsonDocument &row, QWidget *button) {
                    for (const RowMenuItem &item : offered)
                        if (item.caption == caption && item.run)
                            item.run(row, button);
                });
}

void openRowMenu(QWidget *anchor, const JsonDocument &parameters, const QString &itemText,
                 MoreItemChosen chosen)
{
    openMorePopup(anchor, QString(), itemText, [chosen, parameters](QWidget *clicked) {
        QString caption;
        if (!isMorePopupItem(clicked, &caption))
            return;
        QWidget *rowButton = morePopupAnchor();
        closeMorePopup();
        if (chosen)
            chosen(caption, parameters, rowButton);
    });
}
