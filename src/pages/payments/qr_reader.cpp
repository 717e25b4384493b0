#include "pages/payments/qr_reader.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

// The decoded text as UTF-8 (text() gives wide characters without it).
#define ZX_USE_UTF8
#include <ZXing/ReadBarcode.h>

#include <algorithm>

namespace QrReader {

namespace {

// Bounds are in picture pixels, with y growing downwards, so top is the smaller number.
struct Symbol
{
    int top = 0;
    int bottom = 0;
    int left = 0;
    QString text;
};

QList<Symbol> symbolsOf(const QImage &picture)
{
    const QImage gray = picture.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(gray.constBits(), gray.width(), gray.height(),
                                ZXing::ImageFormat::Lum, int(gray.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    hints.setTryHarder(true);
    QList<Symbol> symbols;
    for (const ZXing::Result &result : ZXing::ReadBarcodes(view, hints)) {
        if (!result.isValid())
            continue;
        const ZXing::Position &p = result.position();
        Symbol s;
        s.top = std::min({p[0].y, p[1].y, p[2].y, p[3].y});
        s.bottom = std::max({p[0].y, p[1].y, p[2].y, p[3].y});
        s.left = std::min({p[0].x, p[1].x, p[2].x, p[3].x});
        s.text = QString::fromStdString(result.text());
        symbols.append(s);
    }
    return symbols;
}

// Reading order: rows of symbols top to bottom (a symbol starting below the middle of another
// lies in a later row), each row left to right.
void sortInReadingOrder(QList<Symbol> &symbols)
{
    // The grouping below compares a symbol with the last row alone, which works because the tops
    // are ascending.
    std::sort(symbols.begin(), symbols.end(),
              [](const Symbol &a, const Symbol &b) { return a.top < b.top; });
    QList<QList<Symbol>> rows;
    for (const Symbol &s : symbols) {
        if (!rows.isEmpty()) {
            const Symbol &first = rows.last().first();
            // With a first symbol from 10 to 50 the middle is 30: a top of 30 joins its row, 31
            // starts a new one.
            if (s.top <= (first.top + first.bottom) / 2) {
                rows.last().append(s);
                continue;
            }
        }
        rows.append({s});
    }
    symbols.clear();
    for (QList<Symbol> &row : rows) {
        std::sort(row.begin(), row.end(),
                  [](const Symbol &a, const Symbol &b) { return a.left < b.left; });
        symbols.append(row);
    }
}

} // namespace

bool decodeFile(const QString &path, QString &text)
{
    if (!QFileInfo(path).isFile()) {
        text = QString::fromUtf8(kFileMissing);
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        text = QString::fromUtf8(kReadFailed);
        return false;
    }
    // The content decides the format, not the file name.
    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    const QImage picture = reader.read();
    if (picture.isNull()) {
        text = QString::fromUtf8(kUnknownFormat);
        return false;
    }
    QList<Symbol> symbols = symbolsOf(picture);
    if (symbols.isEmpty()) {
        text = QString::fromUtf8(kNoSymbol);
        return false;
    }
    sortInReadingOrder(symbols);
    text = symbols.last().text;
    return true;
}

} // namespace QrReader
