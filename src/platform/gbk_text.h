#pragma once
// Length and emptiness rules for what agents type. The service and the checks count
// the bytes a text takes in GBK (an ASCII character 1, a Chinese character 2), and a
// text of half-width (U+0020) and full-width (U+3000) spaces only counts as empty.
#include <QString>

// Bytes of the text in GBK. A character GBK cannot encode counts 2, like the
// characters around it, so that no input is cheaper than it looks.
int gbkByteLength(const QString &text);

// The rule used where no GBK encoder is built in: per code point, ASCII 1, anything
// else 2. It agrees with GBK on every character GBK encodes except the euro sign and
// U+F8F5, which GBK gives one byte, and the byte-order mark.
int gbkFallbackByteLength(const QString &text);

// True when gbkByteLength uses a real GBK encoder rather than the fallback rule.
bool gbkEncoderAvailable();

// The text with every U+0020 and U+3000 removed (other white space stays).
QString withoutSpaces(const QString &text);

// "Empty" as the checks mean it: nothing left once the spaces are removed.
bool isBlank(const QString &text);
