/*
 * Looks up the configurable link addresses and does the copying and opening that goes with them.
 * Each lookup reads the environment and the file anew, so a changed setting takes effect without a
 * restart. Copying and opening first try a replaceable function held in a static, and fall back to
 * Qt's clipboard or desktop services while that function is empty.
 */
#include "shell/external_links.h"

#include "shell/layers.h"
#include "shell/settings.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSettings>

namespace {

std::function<void(const QUrl &)> &opener()
{
    static std::function<void(const QUrl &)> fn;
    return fn;
}

std::function<bool(const QString &)> &clipboardWriter()
{
    static std::function<bool(const QString &)> fn;
    return fn;
}

QString linkSetting(const char *envName, const QString &key, const QString &fallback)
{
    // A variable that is set but empty still wins: the result is an empty address, and neither the
    // file nor the fallback is consulted.
    if (qEnvironmentVariableIsSet(envName))
        return qEnvironmentVariable(envName).trimmed();
    // The program's folder goes before the user's, and only the first file found counts. If that
    // file lacks the key or leaves it blank, the break leads straight to the fallback without a
    // look at the second folder.
    for (const QString &dir : {programDirectory(), userConfigDirectory()}) {
        const QString path = QDir(dir).filePath(QStringLiteral("orvandel.ini"));
        if (!QFileInfo::exists(path))
            continue;
        const QString value = QSettings(path, QSettings::IniFormat).value(key).toString().trimmed();
        if (!value.isEmpty())
            return value;
        break;
    }
    return fallback;
}

} // namespace

QString aboutAddress()
{
    return linkSetting("ORVANDEL_ABOUT_URL", QStringLiteral("links/about"),
                       QStringLiteral("https://orvandel.example/about"));
}

QString downloadAddress()
{
    return linkSetting("ORVANDEL_DOWNLOAD_URL", QStringLiteral("links/download"),
                       QStringLiteral("https://orvandel.example/download"));
}

void offerAddress(const QString &address)
{
    showTips(QStringLiteral("已为您自动将链接地址复制到剪辑板,如未弹出网址,可手动至浏览器中粘贴."),
             TipTips, true);
    copyText(address);
    openAddress(address);
}

void openAddress(const QString &address)
{
    // Only web addresses are handed to the system: a setting is no place to start programs from.
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() ||
        (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http")))
        return;
    if (opener())
        opener()(url);
    else
        QDesktopServices::openUrl(url);
}

void setAddressOpener(std::function<void(const QUrl &)> fn)
{
    opener() = std::move(fn);
}

bool copyText(const QString &text)
{
    // The replacement's own result is returned as it is; the read-back below applies only to the
    // system clipboard.
    if (clipboardWriter())
        return clipboardWriter()(text);
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return false;
    clipboard->setText(text);
    return clipboard->text() == text;
}

void setClipboardWriter(std::function<bool(const QString &)> writer)
{
    clipboardWriter() = std::move(writer);
}

QString qrDecodePageAddress()
{
    return linkSetting("ORVANDEL_QR_DECODE_URL", QStringLiteral("links/qrDecode"),
                       QStringLiteral("https://orvandel.example/qr-decode"));
}

QString alipayCodeHost()
{
    // The fallback is a bare host without a scheme, so openAddress() would ignore it.
    return linkSetting("ORVANDEL_ALIPAY_HOST", QStringLiteral("links/alipayHost"),
                       QStringLiteral("qr.alipay.com"));
}
