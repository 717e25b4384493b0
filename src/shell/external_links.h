#pragma once
// The addresses of the program's maker that the main menu and the update notice open:
// the about page and the installer download. Deployment settings ("orvandel.ini",
// section "links", keys "about" and "download"; env ORVANDEL_ABOUT_URL and
// ORVANDEL_DOWNLOAD_URL override the file).
#include <QString>
#include <QUrl>
#include <functional>

QString aboutAddress();
QString downloadAddress();

// Tells the agent, puts the address on the clipboard and opens it in the default browser.
// A failed clipboard write or browser start is not reported: the message has been shown.
void offerAddress(const QString &address);

// Replaces the browser start (tests); an empty function restores the system's.
void setAddressOpener(std::function<void(const QUrl &)> opener);

// Opens a web address (http or https only) in the default browser.
void openAddress(const QString &address);

// Puts the text on the clipboard; true only when the clipboard took it (it reads it back).
bool copyText(const QString &text);
// Replaces the clipboard write (tests); an empty function restores the system's.
void setClipboardWriter(std::function<bool(const QString &)> writer);

// The page that decodes a QR picture online, offered when local decoding fails ("links",
// key "qrDecode"; env ORVANDEL_QR_DECODE_URL).
QString qrDecodePageAddress();
// The host that Alipay collection-code links carry ("links", key "alipayHost"; env
// ORVANDEL_ALIPAY_HOST).
QString alipayCodeHost();
