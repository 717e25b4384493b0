#pragma once
// Captcha pictures: four characters on a noisy background, as PNG bytes.

#include <QByteArray>
#include <QString>

namespace service {

// Characters a captcha draws from: no 0/O, 1/I/L look-alikes.
inline const QString kCaptchaAlphabet = QStringLiteral("23456789ABCDEFGHJKMNPQRSTUVWXYZ");

// Renders on the application's thread (font rendering wants the GUI thread);
// callable from any thread while the application's event loop runs.
QByteArray renderCaptchaPng(const QString &text);

} // namespace service
