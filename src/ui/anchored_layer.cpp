#include "ui/anchored_layer.h"

#include "shell/views.h"
#include "toolkit/element.h"
#include "toolkit/element_layout.h"
#include "toolkit/events.h"
#include "toolkit/names.h"

#include <QLayout>
#include <QShortcut>

namespace {
struct Slot
{
    Element layer;
    Element panel;
    Element target;
};

Slot &slot()
{
    static Slot s;
    return s;
}
} // namespace

QWidget *anchoredLayer()
{
    return isLive(slot().layer) ? slot().layer.data() : nullptr;
}

QWidget *anchoredTarget()
{
    return isLive(slot().target) ? slot().target.data() : nullptr;
}

void closeAnchoredLayer()
{
    Slot &s = slot();
    if (isLive(s.layer))
        destroyElement(s.layer);
    s = Slot{};
}

void placeAnchoredPanel()
{
    Slot &s = slot();
    if (!isLive(s.layer) || !isLive(s.panel) || !isLive(s.target))
        return;
    QWidget *host = s.layer->parentWidget();
    if (!host)
        return;
    // The panel floats: it keeps its own size and goes 4 pixels under the box, kept inside
    // the host so that a box near the bottom edge still shows the whole panel.
    QWidget *panelParent = s.panel->parentWidget();
    const QRect box(s.target->mapTo(host, QPoint(0, 0)), s.target->size());
    const QSize hint = s.panel->sizeHint();
    const SizeSpec w = SizeSpec::parse(layoutWidth(s.panel)),
                   h = SizeSpec::parse(layoutHeight(s.panel));
    const QSize size(w.kind == SizeSpec::Pixels ? w.value : hint.width(),
                     h.kind == SizeSpec::Pixels ? h.value : hint.height());
    int x = box.left();
    int y = box.bottom() + 1 + 4;
    if (y + size.height() > host->height() && box.top() - 4 - size.height() >= 0)
        y = box.top() - 4 - size.height();
    x = std::max(0, std::min(x, host->width() - size.width()));
    const QPoint topLeft = panelParent->mapFrom(host, QPoint(x, y));
    s.panel->setGeometry(QRect(topLeft, size));
    s.panel->raise();
}

QWidget *openAnchoredLayer(const QString &file, const QString &table, QWidget *target,
                           LayerLoad load)
{
    closeAnchoredLayer();
    QWidget *host = hostOf(QStringLiteral("main"));
    Element layer;
    const bool loaded = load == LayerLoad::WithMessages ? loadView(host, layer, file)
                                                        : loadViewSilently(host, layer, file);
    if (!loaded || !isLive(layer))
        return nullptr;
    Slot &s = slot();
    s.layer = layer;
    s.target = target;
    s.panel = elementByName(fullElementName(table, QStringLiteral("div")));
    if (isLive(s.panel)) {
        // Placed by hand, not by the layer's layout.
        if (QLayout *l = s.panel->parentWidget() ? s.panel->parentWidget()->layout() : nullptr)
            l->removeWidget(s.panel);
        s.panel->show();
    }
    layer->setFocusPolicy(Qt::ClickFocus);
    placeAnchoredPanel();
    // Escape closes it like a click beside the panel, wherever the focus is (often still in
    // the box it works on). The shortcut goes with the layer.
    auto *escape =
        new QShortcut(QKeySequence(Qt::Key_Escape), layer, nullptr, nullptr, Qt::WindowShortcut);
    QObject::connect(escape, &QShortcut::activated, layer, [] { closeAnchoredLayer(); });
    registerEvent(layer, Event::LeftButtonUp, EventHandler([](EventArgs &a) {
                      Slot &s = slot();
                      if (!isLive(s.layer) || a.element != s.layer)
                          return false;
                      // Clicks inside the panel reach the layer too when nothing there takes them.
                      if (isLive(s.panel) && s.panel->geometry().contains(a.pos))
                          return false;
                      closeAnchoredLayer();
                      return true;
                  }));
    return layer;
}
