/*
 * Draws a text as a small PNG: noise lines first, then each character as a rotated, randomly
 * coloured shape, then dots over it all. The picture is painted in memory and then encoded through
 * a buffer into the returned bytes.
 */
#include "core/captcha_image.h"

#include <QBuffer>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>

namespace service {

namespace {

QByteArray paint(const QString &text)
{
    // Noise only needs to look random; the answer itself comes from libsodium.
    QRandomGenerator &rng = *QRandomGenerator::global();
    const int width = 120, height = 40;
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(0xf3, 0xf6, 0xfb));

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 6; ++i) {
        painter.setPen(QPen(QColor::fromHsv(rng.bounded(360), 90, 200), 1));
        painter.drawLine(rng.bounded(width), rng.bounded(height), rng.bounded(width),
                         rng.bounded(height));
    }

    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(26);
    font.setBold(true);
    // Eight pixels stay free at each side; four characters give a step of 104 / 4 = 26 and centres
    // at x = 21, 47, 73 and 99. An empty text divides by 1, not 0.
    const qreal step = qreal(width - 16) / qMax<qsizetype>(1, text.size());
    for (int i = 0; i < text.size(); ++i) {
        QPainterPath glyph;
        glyph.addText(0, 0, font, text.mid(i, 1));
        QRectF box = glyph.boundingRect();
        painter.save();
        painter.translate(8 + step * i + step / 2, height / 2.0);
        painter.rotate(rng.bounded(-25, 26));
        // Transforms act on the glyph last first: its box is centred on the origin, turned, then
        // moved into its slot, so it turns about its own middle.
        painter.translate(-box.center());
        painter.fillPath(glyph, QColor::fromHsv(rng.bounded(360), 200, 110));
        painter.restore();
    }
    for (int i = 0; i < 60; ++i) {
        painter.setPen(QColor::fromHsv(rng.bounded(360), 120, 150));
        painter.drawPoint(rng.bounded(width), rng.bounded(height));
    }
    painter.end();

    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

} // namespace

QByteArray renderCaptchaPng(const QString &text)
{
    return paint(text);
}

} // namespace service
