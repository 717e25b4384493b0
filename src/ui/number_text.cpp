/*
 * Scans a text by hand for the number at its start, and formats amounts. Both readers skip spaces,
 * tabs and the full-width space U+3000 before the sign.
 */
#include "ui/number_text.h"

#include <limits>

namespace {
int skipSpaces(const QString &t, int i)
{
    while (i < t.size() && (t[i] == u' ' || t[i] == u'\t' || t[i] == QChar(0x3000)))
        ++i;
    return i;
}
} // namespace

qint64 leadingInt64(const QString &text)
{
    int i = skipSpaces(text, 0);
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    // Accumulate as a negative number so that the minimum value fits.
    qint64 v = 0;
    constexpr qint64 lo = std::numeric_limits<qint64>::min();
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        const int d = text[i].unicode() - u'0';
        // Tested before the multiplication, so v cannot overflow. At v = -922337203685477580 the
        // digit 8 still fits and gives exactly the minimum; the digit 9 raises the bound to
        // -922337203685477579, so v saturates.
        if (v < (lo + d) / 10) {
            v = lo;
            break;
        }
        v = v * 10 - d;
    }
    if (negative)
        return v;
    // The minimum has no positive counterpart, so it becomes the maximum.
    return v == lo ? std::numeric_limits<qint64>::max() : -v;
}

double leadingDouble(const QString &text)
{
    int i = skipSpaces(text, 0);
    const int start = i;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        ++i;
    while (i < text.size() && text[i].isDigit() && text[i].unicode() < 128)
        ++i;
    if (i < text.size() && text[i] == u'.') {
        ++i;
        while (i < text.size() && text[i].unicode() < 128 && text[i].isDigit())
            ++i;
    }
    bool ok = false;
    // "-12.5kg" converts as "-12.5"; a lone sign or point fails to convert and gives 0.
    const double v = text.mid(start, i - start).toDouble(&ok);
    return ok ? v : 0.0;
}

QString moneyText(double amount)
{
    QString text = QString::number(amount, 'f', 2);
    // A small negative amount such as -0.004 rounds to this.
    if (text == QLatin1String("-0.00"))
        text = QStringLiteral("0.00");
    return text;
}
