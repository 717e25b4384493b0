/*
 * Finds the layers' host by name and carries out waiting layout work at once.
 */
#include "shell/layer_host.h"

#include "toolkit/element_layout.h"
#include "toolkit/names.h"

#include <QLayout>
#include <QWidget>

QWidget *layerHost()
{
    return elementByName(QStringLiteral("@main:body"));
}

void layOutLayerNow(QWidget *root)
{
    // Without a parent or its layout, the flush alone runs.
    if (QWidget *host = root->parentWidget())
        if (QLayout *l = host->layout())
            l->activate();
    flushLayouts();
}
