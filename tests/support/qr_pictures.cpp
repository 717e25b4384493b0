/*
 * Builds test pictures in memory with QPainter and writes them, or plain bytes, into a folder; a
 * null image or an empty path reports failure.
 */
#include "support/qr_pictures.h"

#include <QDir>
#include <QFile>
#include <QPainter>

#include <qrencode.h>

namespace driver {

QImage qrPicture(const QString &text)
{
    constexpr int kModule = 8;
    constexpr int kQuiet = 4;
    const QByteArray utf8 = text.toUtf8();
    QRcode *code = QRcode_encodeString(utf8.constData(), 0, QR_ECLEVEL_M, QR_MODE_8, 1);
    if (!code)
        return {};
    // The quiet zone counts on both sides: a symbol 21 modules wide gives (21 + 8) * 8 = 232
    // pixels.
    const int side = (code->width + 2 * kQuiet) * kModule;
    QImage picture(side, side, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    for (int y = 0; y < code->width; ++y)
        for (int x = 0; x < code->width; ++x)
            if (code->data[y * code->width + x] & 1)
                painter.fillRect((x + kQuiet) * kModule, (y + kQuiet) * kModule, kModule, kModule,
                                 Qt::black);
    // Painting has to end before the image is handed out, and the symbol is freed by hand because
    // the library allocated it.
    painter.end();
    QRcode_free(code);
    return picture;
}

QImage sideBySide(const QImage &left, const QImage &right)
{
    QImage sheet(left.width() + right.width(), qMax(left.height(), right.height()),
                 QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    painter.drawImage(0, 0, left);
    painter.drawImage(left.width(), 0, right);
    return sheet;
}

QImage blankPicture()
{
    QImage sheet(300, 300, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    return sheet;
}

QString savePicture(const QString &dir, const QString &name, const QImage &picture)
{
    const QString path = QDir(dir).filePath(name);
    // The null format makes Qt choose by suffix; 95 is the quality, which matters for lossy
    // formats.
    return picture.save(path, nullptr, 95) ? path : QString();
}

QString saveTextFile(const QString &dir, const QString &name, const QByteArray &text)
{
    const QString path = QDir(dir).filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(text);
    return path;
}

} // namespace driver
