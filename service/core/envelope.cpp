#include "core/envelope.h"

#include "core/nonce_registry.h"
#include "core/reply_status.h"
#include "core/secrets.h"

#include <QCryptographicHash>
#include <QStringDecoder>

namespace service {

namespace {

OpenedEnvelope refused(int status, const QString &msg)
{
    OpenedEnvelope out;
    out.status = status;
    out.msg = msg;
    return out;
}

bool isHexText(const QString &text)
{
    if (text.size() % 2 != 0)
        return false;
    for (QChar c : text) {
        char16_t u = c.unicode();
        if (!((u >= '0' && u <= '9') || (u >= 'A' && u <= 'F') || (u >= 'a' && u <= 'f')))
            return false;
    }
    return true;
}

bool isNonceText(const QString &text)
{
    if (text.isEmpty() || text.size() > 64)
        return false;
    for (QChar c : text) {
        char16_t u = c.unicode();
        if (!((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') ||
              u == '-'))
            return false;
    }
    return true;
}

} // namespace

QByteArray envelopeSign(const QString &nonce, const QByteArray &secret, std::int64_t timestamp,
                        const QString &data)
{
    QCryptographicHash md5(QCryptographicHash::Md5);
    md5.addData(nonce.toUtf8());
    md5.addData(secret);
    md5.addData(QByteArray::number(qint64(timestamp)));
    md5.addData(data.toUtf8());
    return md5.result().toHex();
}

OpenedEnvelope openEnvelope(const QByteArray &raw, const QByteArray &secret, std::int64_t now,
                            std::int64_t window, NonceRegistry &nonces)
{
    const QString kShape = QStringLiteral("请求格式错误.");
    JsonDocument envelope;
    if (!envelope.load(raw, true) || envelope.kindOf() != JsonDocument::Object)
        return refused(status::kBadEnvelope, kShape);
    if (envelope.kindOf(QStringLiteral("nonce")) != JsonDocument::String ||
        envelope.kindOf(QStringLiteral("timestamp")) != JsonDocument::Integer ||
        envelope.kindOf(QStringLiteral("data")) != JsonDocument::String ||
        envelope.kindOf(QStringLiteral("sign")) != JsonDocument::String)
        return refused(status::kBadEnvelope, kShape);

    const QString nonce = envelope.getText(QStringLiteral("nonce"));
    const std::int64_t timestamp = envelope.getInt64(QStringLiteral("timestamp"));
    const QString data = envelope.getText(QStringLiteral("data"));
    const QByteArray sign = envelope.getText(QStringLiteral("sign")).toLatin1().toLower();
    if (!isNonceText(nonce))
        return refused(status::kBadEnvelope, kShape);

    if (!equalConstantTime(envelopeSign(nonce, secret, timestamp, data), sign))
        return refused(status::kBadSign, QStringLiteral("请求签名校验失败."));
    if (timestamp < now - window || timestamp > now + window)
        return refused(status::kStaleTimestamp,
                       QStringLiteral("请求时间已失效,请校准本机时间后重试."));
    if (!nonces.claim(nonce, timestamp, now))
        return refused(status::kReplayedNonce, QStringLiteral("重复的请求已被拒绝."));

    if (!isHexText(data))
        return refused(status::kBadData, QStringLiteral("请求数据编码错误."));
    const QByteArray utf8 = QByteArray::fromHex(data.toLatin1());
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(utf8);
    if (decoder.hasError())
        return refused(status::kBadData, QStringLiteral("请求数据编码错误."));

    OpenedEnvelope out;
    if (!out.body.load(text, true) || out.body.kindOf() != JsonDocument::Object)
        return refused(status::kBadBody, QStringLiteral("请求数据格式错误."));
    return out;
}

} // namespace service
