#include "toolkit/panel_accessible.h"

#include "toolkit/element_layout.h"

#include <QtWidgets/qtwidgetsglobal.h>

#if QT_CONFIG(accessibility)
#include <QAccessibleWidget>

namespace {

// The role follows the panel: a window's root panel may be loaded into another one later.
class PanelAccessible : public QAccessibleWidget
{
  public:
    explicit PanelAccessible(QWidget *panel) : QAccessibleWidget(panel, QAccessible::Client) {}

    QAccessible::Role role() const override
    {
        return widget()->isWindow() ? QAccessible::Window : QAccessible::Client;
    }
};

QAccessibleInterface *panelInterface(const QString &className, QObject *object)
{
    if (className != QLatin1String(LayoutPanel::staticMetaObject.className()))
        return nullptr;
    auto *panel = qobject_cast<LayoutPanel *>(object);
    return panel ? new PanelAccessible(panel) : nullptr;
}

} // namespace
#endif

void installPanelAccessibility()
{
#if QT_CONFIG(accessibility)
    static const bool installed = [] {
        QAccessible::installFactory(panelInterface);
        return true;
    }();
    (void)installed;
#endif
}
