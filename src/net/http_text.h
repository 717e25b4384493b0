#pragma once
// Text helpers of the HTTP transport: header names, cookies, URL parts.
#include <QByteArray>
#include <QString>

#include <optional>

// The default agent string sent when the caller names none.
inline constexpr char kDefaultUserAgent[] = "Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1)";

// Verb of a method index: 0 GET, 1 POST, 2 HEAD, 3 PUT, 4 OPTIONS, 5 DELETE, 6 TRACE, 7 CONNECT;
// any other index counts as GET.
QByteArray methodVerb(int method);

// Header lines (CR LF separated) with each name in canonical capitalization
// ("content-type" -> "Content-Type"; other letters kept: "ACCEPT" stays). Lines without ":" are
// dropped.
QString normalizeHeaderNames(const QString &headers);

// Text between startMarker and the next endMarker, searching from startPos; empty when either is
// missing. "#引号" in a marker stands for a double quote.
QString textBetween(const QString &text, QString startMarker, QString endMarker, int startPos = 0,
                    bool caseInsensitive = false);

// URL parts. A URL without a scheme counts as http; the scheme is recognised in any letter case.
QString urlHost(const QString &url); // lower case, without port
int urlPort(const QString &url);     // explicit port, else 443 for https and 80 otherwise
QString urlPath(const QString &url); // path and query as given, "/" when none
bool urlIsHttps(const QString &url);

// The name-value pairs that the "Set-Cookie" lines of raw reply headers set, joined by "; "
// (attributes such as path and expiry dropped).
QString replyCookies(const QString &replyHeaders);

// New pairs first, then old pairs whose name is not set again; pairs valued "deleted" are dropped.
QString mergeCookies(const QString &oldCookies, const QString &newCookies);

// Standard Base64 (RFC 4648 alphabet, "=" padding).
QString base64Encode(const QByteArray &bytes);

// Value of the first header line named name (case-insensitive), trimmed; nullopt when none has it.
std::optional<QString> headerValue(const QString &headers, const QString &name);
