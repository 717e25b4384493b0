// The QR decoding module: ZXing-C++ behind the one entry point of qr_symbol_module.h. Built as a
// library of its own (not part of the toolkit library) and opened by QrReader at its first use.
#include "toolkit/qr_symbol_module.h"

// The decoded text as UTF-8 (text() gives wide characters without it).
#define ZX_USE_UTF8
#include <ZXing/ReadBarcode.h>

#include <algorithm>

extern "C" __attribute__((visibility("default"))) void
orvandelReadQrSymbols(const unsigned char *gray, int width, int height, int stride,
                      QrSymbolFound found, void *context)
{
    const ZXing::ImageView view(gray, width, height, ZXing::ImageFormat::Lum, stride);
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    hints.setTryHarder(true);
    for (const ZXing::Result &result : ZXing::ReadBarcodes(view, hints)) {
        if (!result.isValid())
            continue;
        const ZXing::Position &p = result.position();
        const std::string text = result.text();
        found(context, text.data(), int(text.size()), std::min({p[0].y, p[1].y, p[2].y, p[3].y}),
              std::max({p[0].y, p[1].y, p[2].y, p[3].y}),
              std::min({p[0].x, p[1].x, p[2].x, p[3].x}));
    }
}
