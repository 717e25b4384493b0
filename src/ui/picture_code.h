#pragma once
// A QR code read from a picture into a form's field: the agent chooses a picture (the open-file
// dialog, from the last folder chosen), it is decoded on a worker under the loading layer
// (toolkit/qr_reader.h) and its text goes into the field. Cancelling ends it; a failure shows
// its message and keeps the field; a form closed or opened again meanwhile gets nothing.
#include <QString>
#include <functional>

class FormLayer;

struct PictureChoice
{
    QString title;  // the dialog's title
    QString filter; // its file filter ("图片文件 (*.jpg *.png)")
};

void readCodeFromPicture(FormLayer &form, const QString &field, const PictureChoice &choice,
                         const QString &failure);

// Replaces the open-file dialog (tests): returns the chosen path, empty for cancel. An empty
// function restores the dialog.
void setPictureChooser(std::function<QString()> chooser);
