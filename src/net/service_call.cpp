#include "net/service_call.h"

#include "net/web_access.h"
#include "json/json_document.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QUuid>

QString makeNonce()
{
    const QUuid guid = QUuid::createUuid();
    auto hex = [](quint64 value, int digits) {
        return QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0')).toUpper();
    };
    QString group4, group5;
    for (int i = 0; i < 2; ++i)
        group4 += hex(guid.data4[i], 2);
    for (int i = 2; i < 8; ++i)
        group5 += hex(guid.data4[i], 2);
    return hex(guid.data1, 8) + QLatin1Char('-') + hex(guid.data2, 4) + QLatin1Char('-') +
           hex(guid.data3, 4).toLower() + QLatin1Char('-') + group4 + QLatin1Char('-') + group5;
}

QString makeTimestamp(bool tenDigits)
{
    return QString::number(tenDigits ? QDateTime::currentSecsSinceEpoch()
                                     : QDateTime::currentMSecsSinceEpoch());
}

QString encodeData(const QString &body)
{
    return QString::fromLatin1(body.toUtf8().toHex().toUpper());
}

QByteArray buildEnvelope(const QString &body, const QString &nonce, qint64 timestamp,
                         const QByteArray &secret)
{
    const QString data = encodeData(body);
    const QByteArray signedText =
        nonce.toUtf8() + secret + QByteArray::number(timestamp) + data.toLatin1();
    const QString sign =
        QString::fromLatin1(QCryptographicHash::hash(signedText, QCryptographicHash::Md5).toHex());

    JsonDocument envelope;
    envelope.load();
    envelope.setText(QStringLiteral("nonce"), nonce);
    envelope.setInt64(QStringLiteral("timestamp"), timestamp);
    envelope.setText(QStringLiteral("data"), data);
    envelope.setText(QStringLiteral("sign"), sign);
    return envelope.toJsonUtf8();
}

QString serviceCallUrl(const ServiceEndpoint &endpoint, const QString &action)
{
    return endpoint.baseUrl + QStringLiteral("proxy/") + action;
}

WebAccessOptions serviceCallOptions(const ServiceEndpoint &endpoint, const QString &body)
{
    WebAccessOptions options;
    options.method = 1;
    options.postBytes =
        buildEnvelope(body, makeNonce(), makeTimestamp().toLongLong(), endpoint.secret);
    options.timeout = 30;
    return options;
}
