#pragma once
// Reading the text of a payment QR code from a picture, locally (ZXing-C++). The picture is
// searched whole; when it holds several symbols the last one in reading order (top to bottom,
// left to right) wins. Safe to call off the UI thread.
#include <QString>

namespace QrReader {

// The failure texts, as the decoder library reported them.
inline constexpr char kNoSymbol[] = "未找到 QR 代码符号。";
inline constexpr char kFileMissing[] = "文件未找到！";
inline constexpr char kReadFailed[] = "读取文件时发生错误。";
inline constexpr char kUnknownFormat[] = "无法读取此格式文件。";

// true with the decoded text; false with the failure text in text.
bool decodeFile(const QString &path, QString &text);

} // namespace QrReader
