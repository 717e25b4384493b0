#pragma once
// What a text element shows of a text from the service: at most a length no person reads, the
// rest cut with an ellipsis. Laying out a text costs memory and time with its length (a 50 MB
// cell took gigabytes), so a broken or hostile reply must not reach a widget whole; what is
// copied stays the whole text.
#include <QString>

// A list cell: one line.
inline constexpr qsizetype kShownCellChars = 1000;
// A notice or other multi-line text: pages of it.
inline constexpr qsizetype kShownNoticeChars = 20000;

// The text, or its first maxChars characters followed by "…" (never half a surrogate pair).
QString shownText(const QString &text, qsizetype maxChars);
