#pragma once
// What the user sees of the toast ("@layerTips:main"): its icon form is box 1, its plain form
// box 2, each with the text as its child 2.
#include <QString>

class QWidget;

namespace driver {

// The toast's root element; nullptr when no toast is up.
QWidget *toastRoot();
// The box of the toast being shown, whichever its form; nullptr when none is shown.
QWidget *shownToastBox();
// The text of the toast being shown, "" when none.
QString toastText();
// True when the shown toast is in its icon form.
bool toastHasIcon();

} // namespace driver
