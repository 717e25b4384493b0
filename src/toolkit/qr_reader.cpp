/*
 * Turns a picture file into the text of one QR code. A file passes through opening, image
 * decoding, the lookup of the decoder's entry point and the symbol search, and the first step that
 * fails puts its own message into the text and ends the call. Entry points are kept per module
 * file under a mutex, the state that calls from several threads share. The symbols found are then
 * sorted by position, because the choice of the last one depends on that order.
 */
#include "toolkit/qr_reader.h"
#include "platform/shared_library.h"
#include "toolkit/program_module.h"
#include "toolkit/qr_symbol_module.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QMutex>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace QrReader {

namespace {

struct Symbol
{
    int top = 0;
    int bottom = 0;
    int left = 0;
    QString text;
};

using SymbolReader = decltype(&::orvandelReadQrSymbols);

// The module's entry point, the module opened at the first call for its file (from any thread);
// null when it cannot be opened (the loader's reason is logged once).
SymbolReader symbolReader(const QString &moduleFile)
{
    static QMutex mutex;
    static QHash<QString, SymbolReader> opened;
    // Held while the module is opened too, so two threads asking for the same file at once cannot
    // both open it; the second waits and finds the entry.
    const QMutexLocker lock(&mutex);
    if (const auto known = opened.constFind(moduleFile); known != opened.cend())
        return *known;
    SharedLibrary module(moduleFile);
    SymbolReader reader = nullptr;
    module.resolve(reader, kQrSymbolReaderEntry);
    if (!module.usable("no QR code can be read from a picture"))
        reader = nullptr;
    // A failure is stored as null, so later calls for this file return at once without another
    // attempt.
    opened.insert(moduleFile, reader);
    return reader;
}

QList<Symbol> symbolsOf(const QImage &picture, SymbolReader reader)
{
    // This format gives the decoder one byte per pixel. QImage pads its rows, so bytesPerLine is
    // passed as the stride; a picture 101 pixels wide has rows of 104 bytes.
    const QImage gray = picture.convertToFormat(QImage::Format_Grayscale8);
    QList<Symbol> symbols;
    reader(
        gray.constBits(), gray.width(), gray.height(), int(gray.bytesPerLine()),
        [](void *context, const char *text, int size, int top, int bottom, int left) {
            // The text is copied here because the module's string lives only until the callback
            // returns.
            static_cast<QList<Symbol> *>(context)->append(
                Symbol{top, bottom, left, QString::fromUtf8(text, size)});
        },
        &symbols);
    return symbols;
}

// Reading order: rows of symbols top to bottom (a symbol starting below the middle of another
// lies in a later row), each row left to right.
void sortInReadingOrder(QList<Symbol> &symbols)
{
    // Sorting by top first means a symbol needs comparing only with the last row, and the first
    // symbol of a row is its highest.
    std::sort(symbols.begin(), symbols.end(),
              [](const Symbol &a, const Symbol &b) { return a.top < b.top; });
    QList<QList<Symbol>> rows;
    for (const Symbol &s : symbols) {
        if (!rows.isEmpty()) {
            const Symbol &first = rows.last().first();
            // With a first symbol from 0 to 100, one starting at 50 joins its row and one starting
            // at 51 opens the next. The comparison stays with the first symbol, so a slanting row
            // cannot drift downwards.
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

QString decoderModuleFile()
{
    return programModuleFile(u"liborvandel_qr_decoder.so"_s);
}

bool decodeFile(const QString &path, QString &text)
{
    static const QString moduleFile = decoderModuleFile();
    return decodeFile(path, text, moduleFile);
}

bool decodeFile(const QString &path, QString &text, const QString &moduleFile)
{
    // A directory fails this test as well and is reported as a missing file.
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
    const SymbolReader readSymbols = symbolReader(moduleFile);
    if (!readSymbols) {
        text = QString::fromUtf8(kNoDecoder);
        return false;
    }
    QList<Symbol> symbols = symbolsOf(picture, readSymbols);
    if (symbols.isEmpty()) {
        text = QString::fromUtf8(kNoSymbol);
        return false;
    }
    sortInReadingOrder(symbols);
    text = symbols.last().text;
    return true;
}

} // namespace QrReader
