#include "net/service_call.h"

#include "net/web_access.h"
#include "json/json_document.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QUuid>

namespace {

// Writes value as digits hex digits from alphabet, most significant first.
char *putHex(char *out, quint64 value, int digits, const char *alphabet)
{
    for (int i = digits - 1; i >= 0; --i, value >>= 4)
        out[i] = alphabet[value & 15];
    return out + digits;
}

constexpr char kUpperHex[] = "0123456789ABCDEF";
constexpr char kLowerHex[] = "0123456789abcdef";

QByteArray upperHex(const QByteArray &bytes)
{
    QByteArray hex(bytes.size() * 2, Qt::Uninitialized);
    char *out = hex.data();
    for (const char c : bytes)
        out = putHex(out, uchar(c), 2, kUpperHex);
    return hex;
}

} // namespace

QString makeNonce()
{
    const QUuid guid = QUuid::createUuid();
    char text[36];
    char *out = putHex(text, guid.data1, 8, kUpperHex);
    *out++ = '-';
    out = putHex(out, guid.data2, 4, kUpperHex);
    *out++ = '-';
    out = putHex(out, guid.data3, 4, kLowerHex);
    for (int i = 0; i < 8; ++i) {
        if (i == 0 || i == 2)
            *out++ = '-';
        out = putHex(out, guid.data4[i], 2, kUpperHex);
    }
    return QString::fromLatin1(text, sizeof text);
}

QString makeTimestamp(bool tenDigits)
{
    return QString::number(tenDigits ? QDateTime::currentSecsSinceEpoch()
                                     : QDateTime::currentMSecsSinceEpoch());
}

QString encodeData(const QString &body)
{
    return QString::fromLatin1(upperHex(body.toUtf8()));
}

QByteArray buildEnvelope(const QString &body, const QString &nonce, qint64 timestamp,
                         const QByteArray &secret)
{
    const QByteArray data = upperHex(body.toUtf8());
    const QByteArray signedText = nonce.toUtf8() + secret + QByteArray::number(timestamp) + data;
    const QString sign =
        QString::fromLatin1(QCryptographicHash::hash(signedText, QCryptographicHash::Md5).toHex());

    JsonDocument envelope;
    envelope.load();
    envelope.setText(QStringLiteral("nonce"), nonce);
    envelope.setInt64(QStringLiteral("timestamp"), timestamp);
    envelope.setText(QStringLiteral("data"), QString::fromLatin1(data));
    envelope.setText(QStringLiteral("sign"), sign);
    return envelope.toJsonUtf8();
}

QString serviceCallUrl(const ServiceEndpoint &endpoint, const QString &action)
{
    // No slash is inserted, so baseUrl has to end in one.
    return endpoint.baseUrl + QStringLiteral("proxy/") + action;
}

WebAccessOptions serviceCallOptions(const ServiceEndpoint &endpoint, const QString &body)
{
    WebAccessOptions options;
    options.method = 1;
    options.postBytes =
        buildEnvelope(body, makeNonce(), QDateTime::currentSecsSinceEpoch(), endpoint.secret);
    options.timeout = 30;
    return options;
}
