#pragma once
// What the QR decoding module (liborvandel_qr_decoder.so, ZXing-C++ inside) offers the program:
// one C entry point, looked up when the first picture is read, so that the decoder library is not
// mapped and set up at every start-up for the few agents who read a payment code from a picture.

extern "C" {

// One symbol found: its text (UTF-8, size bytes), the top and bottom of its corners and its
// leftmost corner, in pixels.
using QrSymbolFound = void (*)(void *context, const char *text, int size, int top, int bottom,
                               int left);

// Reads every valid QR symbol of an 8-bit grey picture (stride bytes per row) and hands each to
// found, in the decoder's order.
void orvandelReadQrSymbols(const unsigned char *gray, int width, int height, int stride,
                           QrSymbolFound found, void *context);
}

inline constexpr char kQrSymbolReaderEntry[] = "orvandelReadQrSymbols";
