/*
 * Encodes bytes with libqrencode and paints the resulting matrix, enlarged by a whole factor, into
 * a pixmap. The library's two functions are resolved once and shared by later calls; a failed load
 * is remembered as well, so it is not tried again. Empty input, an unusable library and a failed
 * encoding all end in a null pixmap.
 */
#include "toolkit/qr_picture.h"

#include "platform/shared_library.h"

#include <QImage>
#include <qrencode.h>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// libqrencode, opened when the first picture is drawn rather than at start-up.
struct QrEncoder
{
    decltype(&::QRcode_encodeData) encodeData = nullptr;
    decltype(&::QRcode_free) free = nullptr;
};

const QrEncoder *qrEncoder()
{
    static const QrEncoder *const encoder = []() -> const QrEncoder * {
        SharedLibrary library(u"qrencode"_s, 4);
        QrEncoder found;
        library.resolve(found.encodeData, "QRcode_encodeData");
        library.resolve(found.free, "QRcode_free");
        if (!library.usable("no QR picture can be drawn"))
            return nullptr;
        return new QrEncoder(found);
    }();
    return encoder;
}

} // namespace

QPixmap qrPicture(const QByteArray &bytes, int side)
{
    if (bytes.isEmpty())
        return {};
    const QrEncoder *encoder = qrEncoder();
    if (!encoder)
        return {};
    // The library allocates the code, so its own free function is the deleter. Version 0 leaves
    // the symbol size to the library, which takes the smallest that fits.
    const std::unique_ptr<QRcode, decltype(encoder->free)> code(
        encoder->encodeData(int(bytes.size()),
                            reinterpret_cast<const unsigned char *>(bytes.data()), 0, QR_ECLEVEL_M),
        encoder->free);
    if (!code)
        return {};
    constexpr int quiet = 4;
    const int modules = code->width + 2 * quiet;
    // Rounds up so that side is a minimum: a 21-module code is 29 wide with its margins, and side
    // 200 gives scale 7, hence 203 pixels.
    const int scale = std::max(1, (side + modules - 1) / modules);
    QImage image(modules * scale, modules * scale, QImage::Format_RGB32);
    image.fill(Qt::white);
    // Only the lowest bit of a matrix byte tells dark from light; the other bits must be masked
    // off.
    for (int y = 0; y < code->width; ++y)
        for (int x = 0; x < code->width; ++x)
            if (code->data[y * code->width + x] & 1)
                for (int dy = 0; dy < scale; ++dy)
                    for (int dx = 0; dx < scale; ++dx)
                        image.setPixel((x + quiet) * scale + dx, (y + quiet) * scale + dy,
                                       qRgb(0, 0, 0));
    return QPixmap::fromImage(image);
}
