#pragma once
// The code field of the payment forms: a picture of a collection code is chosen and decoded on a
// worker into the form's "code" edit; the link button offers the online decoding page.
#include <QString>
#include <functional>

class FormLayer;

// Asks for a picture ("选择没有金额的收款码", pictures only, from the desktop) and decodes it
// under the loading layer. Cancelling ends it; a failure shows "二维码解析失败." and keeps the
// code; a form closed meanwhile gets nothing.
void decodeCodePicture(FormLayer &form);

// Opens the online decoding page and puts its address on the clipboard; tells the agent only
// when the clipboard took it.
void offerDecodePage();

// Replaces the open-file dialog (tests): returns the chosen path, empty for cancel. An empty
// function restores the dialog.
void setCodePictureChooser(std::function<QString()> chooser);
