#pragma once
// The layers over "@main:body" that every page shares: the toast, the loading layer (also the
// one-request-at-a-time guard) and the confirm question.
#include <QString>
#include <QWidget>

#include <functional>

enum TipIcon { TipOk = 0, TipError = 1, TipWarn = 2, TipTips = 3 };

// UI thread only, except showTips and hideLoading, which a worker may call (they are queued).

// Shows a toast for about two seconds, replacing one that is shown. Plain form: the text with a
// short horizontal wobble. Icon form: the kind's icon (0 to 3; other kinds show none) before the
// text, dropping in from the top.
void showTips(const QString &message, int icon = 0, bool iconForm = false);

// The loading layer is the one-request-at-a-time guard. true: no other request holds it and it is
// now shown (go ahead and send); false: one is already up (abandon the action silently).
bool beginLoading();
void hideLoading();
bool isLoading();

// Asks a question on the confirm layer and returns at once. yes runs when OK is pressed (or
// Enter), and only while owner is still live: an answer that comes after its page or form closed
// runs nothing. Cancel, the close mark, Escape and the layer going away run nothing. false (and
// nothing shown) when a confirm layer is already open or "layerSure.xml" cannot be loaded.
bool ask(const QString &question, QWidget *owner, std::function<void()> yes,
         bool hideCancel = false);
// Two questions in a row (the second only after yes to the first), as most deletes ask.
bool askTwice(const QString &first, const QString &second, QWidget *owner,
              std::function<void()> yes);
// The open confirm layer, else nullptr.
QWidget *confirmLayer();

// Toast animation frames, exposed for tests: the elastic easings with single-precision input.
float elasticEaseOut(float p);
float elasticEaseInOut(float p);
