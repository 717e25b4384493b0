#pragma once
// Captcha pictures: four characters on a noisy background, as PNG bytes.

#include <QByteArray>
#include <QString>

namespace service {

// Characters a captcha draws from: no 0/O, 1/I/L look-alikes.
inline const QString kCaptchaAlphabet = QStringLiteral("23456789ABCDEFGHJKMNPQRSTUVWXYZ");

// Paints on the calling thread (a QImage with Qt's fonts needs no GUI thread), so images for
// several browsers are drawn at once on the service's workers.
QByteArray renderCaptchaPng(const QString &text);

} // namespace service
