#pragma once
// What the layers over the window share: their host and laying one out at once.
class QWidget;

// "@main:body", where every layer goes.
QWidget *layerHost();
// Lays the host and the layer out now so that the layer's box has its final place.
void layOutLayerNow(QWidget *root);
