#pragma once
// The one slot shared by the date-time picker and the two adjust layers: a layer over
// "@main:body" whose panel sits 4 pixels under the edit box it works on. Opening one closes
// whichever of the three is open; a click beside the panel closes it.
#include <QString>

class QWidget;

enum class LayerLoad { Silent, WithMessages };

// Loads the layout, places "@<table>:div" under the target and keeps the target.
// Returns the layer root, or nullptr when the layout could not be loaded.
QWidget *openAnchoredLayer(const QString &file, const QString &table, QWidget *target,
                           LayerLoad load);
void closeAnchoredLayer();
// The open layer (nullptr when none) and its target (nullptr when gone).
QWidget *anchoredLayer();
QWidget *anchoredTarget();
// Re-places the panel under the target (after the window changed size).
void placeAnchoredPanel();
