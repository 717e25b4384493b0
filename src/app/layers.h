#pragma once
// The layers over "@main:body" that every page shares: the toast, the loading layer (also the
// one-request-at-a-time guard) and the confirm question.
#include <QString>

enum TipIcon { TipOk = 0, TipError = 1, TipWarn = 2, TipTips = 3 };

// UI thread only, except showTips and hideLoading, which a worker may call (they are queued).

// Shows a toast for about two seconds, replacing one that is shown. Plain form: the text with a
// short horizontal wobble. Icon form: the kind's icon (0 to 3; other kinds show none) before the
// text, dropping in from the top.
void showTips(const QString &message, int icon = 0, bool iconForm = false);

// true: a loading layer was already up and nothing was done (abandon the action silently);
// false: the layer is now shown.
bool showLoading();
void hideLoading();
bool isLoading();

// Asks a question on the confirm layer and waits (events keep being processed). true when OK
// was pressed; false for cancel and close, at once when a confirm layer is already open or
// "layerSure.xml" cannot be loaded, and when the layer or the main window goes away meanwhile.
bool confirm(const QString &question, bool hideCancel = false);

// Waits while processing events. unit 0 ms, 1 s, 2 min, 3 h, other values are the multiplier.
bool pumpingWait(int amount, qint64 unit = 0);

// Toast animation frames, exposed for tests: the elastic easings with single-precision input.
float elasticEaseOut(float p);
float elasticEaseInOut(float p);
