#pragma once
// The more-actions popup: a small drop-down of buttons opened beside a button (a row's
// "更多", the main window's settings button). One popup exists at a time; it keeps the
// caller's parameter text until an item is chosen, so the handler can act on the row it
// was opened for. The popup does not close when an item is clicked: the handler does.
#include "json/json_document.h"

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

// Receives the clicked item (an ordinary click handler: callers may use the same one
// for their own buttons and tell them apart with isMorePopupItem).
using PopupClickHandler = std::function<void(QWidget *clicked)>;

// Opens "layerMore.xml" over "@main:body" with the captions of itemText (joined by "|"),
// replacing a popup that is open. If the layout cannot be loaded nothing is shown.
void openMorePopup(QWidget *anchor, const QString &parameterText, const QString &itemText,
                   PopupClickHandler handler);

// A row's "更多" menu: when an item is chosen the popup closes and chosen receives its caption,
// the row's parameter document and the button the menu was opened from.
using MoreItemChosen =
    std::function<void(const QString &caption, const JsonDocument &parameters, QWidget *anchor)>;
void openRowMenu(QWidget *anchor, const JsonDocument &parameters, const QString &itemText,
                 MoreItemChosen chosen);

// A row menu as data: an item's caption, the power it needs (empty: none) and what choosing it
// does with the row's parameter document and the row's button.
struct RowMenuItem
{
    QString caption;
    QString power;
    std::function<void(const JsonDocument &parameters, QWidget *anchor)> run;
};
// An item that opens a layer (anything with open(const JsonDocument &)) on the row's parameter
// document; layer() gives the layer and may close what it must not stand beside.
template <typename LayerOf> RowMenuItem opensLayer(QString caption, QString power, LayerOf layer)
{
    return {std::move(caption), std::move(power),
            [layer](const JsonDocument &parameters, QWidget *) { layer().open(parameters); }};
}
// The items the agent's powers allow, in their order; the chosen one runs.
void openRowMenu(QWidget *anchor, const JsonDocument &parameters, const QList<RowMenuItem> &items);

// True when the element is live and its caption occurs in the kept item text (a
// containment test, as callers expect); the caption is returned through *caption.
bool isMorePopupItem(QWidget *element, QString *caption = nullptr);

QString morePopupParameter();
QWidget *morePopupAnchor();
QWidget *morePopupLayer(); // the loaded layer while open, else nullptr

void closeMorePopup();

// Placement rules, in the coordinates of the host: right edge 5 px right of the anchor's,
// 4 px below it, or 4 px above it when it fits there but not below.
QRect morePopupGeometry(const QRect &anchor, const QSize &menu, const QSize &host);
