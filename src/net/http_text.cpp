/*
 * Takes URLs, header blocks and cookie strings apart and puts them together again, keeping no
 * state between calls. urlHost and urlPort both cut the host and port out with hostAndPort and
 * divide them at portColon; urlPath builds on urlHost. Header blocks are split at CR LF.
 * replyCookies returns pairs joined by "; ", the form in which mergeCookies takes them. Input that
 * does not match gives a default or an empty result, not an error.
 */
#include "net/http_text.h"

#include <QStringList>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString canonicalName(const QString &name)
{
    QStringList pieces = name.split(QLatin1Char('-'));
    // Only the first letter of each piece is raised: "content-type" becomes "Content-Type", while
    // "ETAG" stays as it is. Empty pieces are kept, so doubled hyphens survive the join.
    for (QString &piece : pieces)
        if (!piece.isEmpty())
            piece[0] = piece[0].toUpper();
    return pieces.join(QLatin1Char('-'));
}

// Host and port as they stand in the URL, lower case ("example.org:8080", "[::1]:9000").
QString hostAndPort(const QString &url)
{
    QString text = url.toLower();
    // A URL without a path gets a slash, so that the search below has an end for the host.
    if (!text.endsWith(QLatin1Char('/')))
        text += QLatin1Char('/');
    QString prefix = QStringLiteral("https://");
    if (!text.startsWith(prefix)) {
        prefix = QStringLiteral("http://");
        // Without a scheme the text is read as http, so "Example.org" gives "example.org".
        if (!text.contains(prefix))
            text.prepend(prefix);
    }
    const qsizetype start = text.indexOf(prefix) + prefix.size();
    const qsizetype end = text.indexOf(QLatin1Char('/'), start);
    return text.mid(start, end - start);
}

// Position of the colon before the port, or -1; a bracketed IPv6 literal keeps its colons.
qsizetype portColon(const QString &hostPort)
{
    // In "[::1]" the last colon comes before the bracket and is part of the address, so the result
    // is -1; in "[::1]:9000" it is 5.
    const qsizetype bracket = hostPort.lastIndexOf(QLatin1Char(']'));
    const qsizetype colon = hostPort.lastIndexOf(QLatin1Char(':'));
    return colon > bracket ? colon : -1;
}

QString cookieName(const QString &pair)
{
    const qsizetype eq = pair.indexOf(QLatin1Char('='));
    return (eq < 0 ? pair : pair.left(eq)).trimmed();
}

QStringList cookiePairs(QString text)
{
    text = text.trimmed();
    // The split below needs a semicolon and a space. Without the added space, "a=1;" would keep
    // its semicolon as part of the value; with it, an empty last piece appears and is dropped.
    if (text.endsWith(QLatin1Char(';')))
        text += QLatin1Char(' ');
    QStringList pairs;
    for (const QString &pair : text.split(QStringLiteral("; ")))
        if (!pair.trimmed().isEmpty())
            pairs << pair;
    return pairs;
}

} // namespace

QByteArray methodVerb(int method)
{
    // The position in this table is the method number, so the order must not change. Numbers
    // outside it fall back to GET.
    static const char *const verbs[] = {"GET",     "POST",   "HEAD",  "PUT",
                                        "OPTIONS", "DELETE", "TRACE", "CONNECT"};
    if (method < 0 || method >= int(std::size(verbs)))
        method = 0;
    return QByteArray(verbs[method]);
}

QString normalizeHeaderNames(const QString &headers)
{
    QStringList lines;
    for (const QString &line : headers.split(kCrLf)) {
        // Lines without a colon are left out, empty ones included, so the result does not end in a
        // blank line. Text from the colon on is not changed.
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon < 0)
            continue;
        lines << canonicalName(line.left(colon)) + line.mid(colon);
    }
    return lines.join(kCrLf);
}

// Looks for endMarker only behind the first startMarker found at or after startPos; a negative
// startPos counts as 0. An empty result can mean a missing marker or nothing between the two.
QString textBetween(const QString &text, QString startMarker, QString endMarker, int startPos,
                    bool caseInsensitive)
{
    // Markers may spell a double quote as this token. It is replaced in the markers only, not in
    // the text searched.
    const QString quoteMark = QStringLiteral("#引号");
    startMarker.replace(quoteMark, QStringLiteral("\""));
    endMarker.replace(quoteMark, QStringLiteral("\""));
    const Qt::CaseSensitivity cs = caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    const qsizetype start = text.indexOf(startMarker, qMax(0, startPos), cs);
    if (start < 0)
        return {};
    const qsizetype from = start + startMarker.size();
    const qsizetype end = text.indexOf(endMarker, from, cs);
    if (end < 0)
        return {};
    return text.mid(from, end - from);
}

bool urlIsHttps(const QString &url)
{
    return url.left(8).toLower() == QStringLiteral("https://");
}

// The result is lower case however the URL is written, and an IPv6 address keeps its brackets.
QString urlHost(const QString &url)
{
    const QString hostPort = hostAndPort(url);
    const qsizetype colon = portColon(hostPort);
    return colon < 0 ? hostPort : hostPort.left(colon);
}

int urlPort(const QString &url)
{
    const QString hostPort = hostAndPort(url);
    const qsizetype colon = portColon(hostPort);
    if (colon >= 0) {
        bool ok = false;
        const int port = hostPort.mid(colon + 1).toInt(&ok);
        if (ok && port > 0 && port < 65536)
            return port;
    }
    return url.toLower().startsWith(QStringLiteral("https")) ? 443 : 80;
}

QString urlPath(const QString &url)
{
    const QString host = urlHost(url);
    // urlHost returns lower case, so the search ignores case; the path is cut from url itself and
    // keeps its own.
    const qsizetype at = url.indexOf(host, 0, Qt::CaseInsensitive);
    if (at < 0)
        return QStringLiteral("/");
    const qsizetype slash = url.indexOf(QLatin1Char('/'), at + host.size());
    return slash < 0 ? QStringLiteral("/") : url.mid(slash);
}

QString replyCookies(const QString &replyHeaders)
{
    const QString marker = QStringLiteral("Set-Cookie:");
    QStringList cookies;
    for (const QString &line : replyHeaders.split(kCrLf)) {
        const qsizetype sep = line.indexOf(QStringLiteral(": "));
        if (sep < 0 ||
            line.left(sep).compare(QStringLiteral("Set-Cookie"), Qt::CaseInsensitive) != 0)
            continue;
        // The attributes after the first semicolon are dropped: "Set-Cookie: id=7; Path=/" gives
        // "id=7". The marker's length includes the colon, so the value starts right behind it.
        const qsizetype semicolon = line.indexOf(QLatin1Char(';'), marker.size());
        const QString cookie = (semicolon < 0 ? line.mid(marker.size())
                                              : line.mid(marker.size(), semicolon - marker.size()))
                                   .trimmed();
        if (!cookie.isEmpty())
            cookies << cookie;
    }
    return cookies.join(QStringLiteral("; "));
}

QString mergeCookies(const QString &oldCookies, const QString &newCookies)
{
    // New cookies go first and win over old ones of the same name. With old "a=1; b=2" and new
    // "a=3", the result is "a=3; b=2". Names are compared with their case.
    QStringList merged = cookiePairs(newCookies);
    QStringList names;
    for (const QString &pair : merged)
        names << cookieName(pair);
    for (const QString &pair : cookiePairs(oldCookies)) {
        if (!names.contains(cookieName(pair))) {
            merged << pair;
            names << cookieName(pair);
        }
    }
    QStringList result;
    for (const QString &pair : merged)
        if (!pair.endsWith(QStringLiteral("=deleted")) && !result.contains(pair))
            result << pair;
    return result.join(QStringLiteral("; "));
}

QString base64Encode(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toBase64());
}

// The first matching line wins. An empty value comes back as an empty string, which differs from
// nullopt for a missing header. Only the first colon divides the line, so "Host: a:80" gives
// "a:80".
std::optional<QString> headerValue(const QString &headers, const QString &name)
{
    for (const QString &line : headers.split(kCrLf)) {
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon >= 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(colon + 1).trimmed();
    }
    return std::nullopt;
}
