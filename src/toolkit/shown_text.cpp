/*
 * Cuts long text by UTF-16 units; the ellipsis comes on top of maxChars, so a cut text can be
 * maxChars + 1 long.
 */
#include "toolkit/shown_text.h"

QString shownText(const QString &text, qsizetype maxChars)
{
    if (text.size() <= maxChars)
        return text;
    qsizetype cut = maxChars;
    if (cut > 0 && text.at(cut - 1).isHighSurrogate())
        --cut;
    return text.left(cut) + QChar(0x2026);
}
