#pragma once
// Pictures of QR codes for tests, drawn with libqrencode: payment codes as a phone photographs
// them (dark modules on white, a quiet zone), saved in the format their file name asks for.
#include <QImage>
#include <QString>

namespace driver {

// One QR symbol holding the text (8 pixels a module, a quiet zone of 4 modules).
QImage qrPicture(const QString &text);
// Two pictures side by side on one white sheet.
QImage sideBySide(const QImage &left, const QImage &right);
// A white sheet without any symbol.
QImage blankPicture();
// Saves the picture as dir/name (the format from the name's suffix); the path, empty on failure.
QString savePicture(const QString &dir, const QString &name, const QImage &picture);
// A text file with the name (such as "note.png"); the path.
QString saveTextFile(const QString &dir, const QString &name, const QByteArray &text);

} // namespace driver
