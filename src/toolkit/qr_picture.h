#pragma once
// QR pictures made on this machine (libqrencode): nothing of the encoded text leaves it.
#include <QByteArray>
#include <QPixmap>

// The QR code of the bytes, black on white with the standard four-module quiet zone, at least
// side pixels wide; a null pixmap when the bytes cannot be encoded or libqrencode cannot be
// loaded (it is opened at the first picture).
QPixmap qrPicture(const QByteArray &bytes, int side);
