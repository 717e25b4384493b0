#pragma once
// Reading the text of a QR code from a picture, locally (ZXing-C++, in a module of its own
// opened at the first picture read). The picture is searched whole; when it holds several symbols
// the last one in reading order (top to bottom, left to right) wins. Safe to call off the UI
// thread.
#include <QString>

namespace QrReader {

// The failure texts, as the decoder library reported them.
inline constexpr char kNoSymbol[] = "未找到 QR 代码符号。";
inline constexpr char kFileMissing[] = "文件未找到！";
inline constexpr char kReadFailed[] = "读取文件时发生错误。";
inline constexpr char kUnknownFormat[] = "无法读取此格式文件。";
// The decoding module could not be opened (the loader's reason goes to the log).
inline constexpr char kNoDecoder[] = "二维码解码组件缺失或已损坏，请重新安装程序。";

// The decoding module: beside the program, else where the installation puts it.
QString decoderModuleFile();

// true with the decoded text; false with the failure text in text.
bool decodeFile(const QString &path, QString &text);
// The same with the decoding module in moduleFile.
bool decodeFile(const QString &path, QString &text, const QString &moduleFile);

} // namespace QrReader
