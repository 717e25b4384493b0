#include "core/envelope.h"

#include "core/reply_status.h"
#include "core/secrets.h"

#include <QCryptographicHash>
#include <QStringDecoder>

#include <optional>

namespace service {

namespace {

// The body stays as constructed, so a refusal never carries a partly loaded request.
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

// The outer envelope is one flat object of strings and integers. It is read by this scanner,
// which builds no tree, refuses any nested value at once and stops at the first fault, so an
// unsigned body costs one pass over its bytes and no memory beyond the four texts.
struct EnvelopeFields
{
    // An empty optional means the field was missing, which an empty text or a zero timestamp is
    // not.
    std::optional<QString> nonce, data, sign;
    std::optional<std::int64_t> timestamp;
};

class FlatObjectScanner
{
  public:
    // Keeps pointers into raw and copies nothing, so raw must outlive the scan.
    explicit FlatObjectScanner(const QByteArray &raw) : p_(raw.constData()), end_(p_ + raw.size())
    {
    }

    std::optional<EnvelopeFields> scan()
    {
        EnvelopeFields fields;
        skipSpace();
        if (!take('{'))
            return std::nullopt;
        skipSpace();
        if (take('}'))
            return finish(fields);
        for (int members = 0;; ++members) {
            // Checked before a member is read: sixteen pass, a seventeenth fails the scan, unknown
            // ones included.
            if (members == kMaxMembers)
                return std::nullopt;
            auto key = string();
            skipSpace();
            if (!key || !take(':'))
                return std::nullopt;
            skipSpace();
            if (!member(*key, fields))
                return std::nullopt;
            skipSpace();
            if (take('}'))
                return finish(fields);
            if (!take(','))
                return std::nullopt;
            // After a comma a key must follow, so a trailing comma as in {"a":1,} fails at
            // string().
            skipSpace();
        }
    }

  private:
    static constexpr int kMaxMembers = 16;

    std::optional<EnvelopeFields> finish(const EnvelopeFields &fields)
    {
        skipSpace();
        if (p_ != end_)
            return std::nullopt;
        return fields;
    }

    // Stores a known member once; an unknown one is read and dropped when it is flat.
    bool member(const QByteArray &key, EnvelopeFields &fields)
    {
        if (p_ == end_)
            return false;
        if (*p_ == '"') {
            auto text = string();
            if (!text)
                return false;
            std::optional<QString> *slot = key == "nonce"  ? &fields.nonce
                                           : key == "data" ? &fields.data
                                           : key == "sign" ? &fields.sign
                                                           : nullptr;
            if (key == "timestamp")
                return false; // a timestamp in quotes is not the envelope's
            if (slot) {
                // A repeated field fails the scan, so no two values compete for one name.
                if (slot->has_value())
                    return false;
                *slot = QString::fromUtf8(*text);
            }
            return true;
        }
        // Whatever is not a string must be an integer here; true, null, { and [ all fail for want
        // of a digit.
        auto number = integer();
        if (!number)
            return false;
        if (key == "timestamp") {
            if (fields.timestamp)
                return false;
            fields.timestamp = *number;
            return true;
        }
        return key != "nonce" && key != "data" && key != "sign";
    }

    // A string without escapes beyond the simple ones; the envelope's texts are ASCII.
    std::optional<QByteArray> string()
    {
        if (!take('"'))
            return std::nullopt;
        QByteArray out;
        const char *start = p_;
        // The cast keeps UTF-8 bytes of 0x80 and up from comparing as negative where char is
        // signed. A raw control byte ends the run, and the missing closing quote then fails the
        // string.
        while (p_ != end_ && *p_ != '"' && *p_ != '\\' && static_cast<unsigned char>(*p_) >= 0x20)
            ++p_;
        out.append(start, p_ - start);
        while (p_ != end_ && *p_ == '\\') {
            if (++p_ == end_)
                return std::nullopt;
            switch (*p_++) {
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            case '/':
                out += '/';
                break;
            default:
                return std::nullopt;
            }
            start = p_;
            while (p_ != end_ && *p_ != '"' && *p_ != '\\' &&
                   static_cast<unsigned char>(*p_) >= 0x20)
                ++p_;
            out.append(start, p_ - start);
        }
        if (!take('"'))
            return std::nullopt;
        return out;
    }

    std::optional<std::int64_t> integer()
    {
        bool negative = take('-');
        std::int64_t value = 0;
        int digits = 0;
        while (p_ != end_ && *p_ >= '0' && *p_ <= '9') {
            // Eighteen digits stay below the 64-bit limit of about 9.2e18, so neither the sum nor
            // its negation can overflow.
            if (++digits > 18)
                return std::nullopt;
            value = value * 10 + (*p_++ - '0');
        }
        // 12.5 or 1e3 is refused rather than read as 12 or 1.
        if (digits == 0 || (p_ != end_ && (*p_ == '.' || *p_ == 'e' || *p_ == 'E')))
            return std::nullopt;
        return negative ? -value : value;
    }

    bool take(char c)
    {
        if (p_ != end_ && *p_ == c) {
            ++p_;
            return true;
        }
        return false;
    }
    void skipSpace()
    {
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\t' || *p_ == '\r' || *p_ == '\n'))
            ++p_;
    }

    const char *p_;
    const char *end_;
};

} // namespace

namespace {

// A NUL in a key or text: no field of any action holds one, and SQLite's text functions stop at
// it, so such a body is refused as a whole rather than reach a statement.
bool holdsNul(const JsonDocument &node)
{
    const int kind = node.kindOf();
    if (kind == JsonDocument::String)
        return node.getText().contains(QChar(0));
    if (kind == JsonDocument::Object)
        for (const QString &key : node.keys())
            if (key.contains(QChar(0)))
                return true;
    if (kind == JsonDocument::Object || kind == JsonDocument::Array)
        for (const JsonDocument &child : node.children())
            if (holdsNul(child))
                return true;
    return false;
}

} // namespace

// Counts brackets outside double-quoted strings, with no parsing: for maxDepth 1, {"a":"[["}
// passes and {"a":[1]} fails at its inner bracket.
bool nestingWithin(const QString &json, int maxDepth)
{
    int depth = 0;
    bool inString = false;
    for (qsizetype i = 0; i < json.size(); ++i) {
        const char16_t c = json.at(i).unicode();
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"' || c == '\'') {
            inString = c == '"'; // single-quoted texts hold no brackets the client writes
        } else if (c == '{' || c == '[') {
            if (++depth > maxDepth)
                return false;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return true;
}

// The timestamp is hashed as the number that was read, so 0012 in the envelope counts as 12.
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
                            std::int64_t window, const ClaimNonce &claimNonce)
{
    const QString kShape = QStringLiteral("请求格式错误.");
    const std::optional<EnvelopeFields> fields = FlatObjectScanner(raw).scan();
    if (!fields || !fields->nonce || !fields->timestamp || !fields->data || !fields->sign)
        return refused(status::kBadEnvelope, kShape);

    const QString &nonce = *fields->nonce;
    const std::int64_t timestamp = *fields->timestamp;
    const QString &data = *fields->data;
    const QByteArray sign = fields->sign->toLatin1().toLower();
    if (!isNonceText(nonce))
        return refused(status::kBadEnvelope, kShape);

    if (!equalConstantTime(envelopeSign(nonce, secret, timestamp, data), sign))
        return refused(status::kBadSign, QStringLiteral("请求签名校验失败."));
    if (timestamp < now - window || timestamp > now + window)
        return refused(status::kStaleTimestamp,
                       QStringLiteral("请求时间已失效,请校准本机时间后重试."));
    if (!claimNonce(nonce))
        return refused(status::kReplayedNonce, QStringLiteral("重复的请求已被拒绝."));

    if (!isHexText(data))
        return refused(status::kBadData, QStringLiteral("请求数据编码错误."));
    const QByteArray utf8 = QByteArray::fromHex(data.toLatin1());
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(utf8);
    if (decoder.hasError())
        return refused(status::kBadData, QStringLiteral("请求数据编码错误."));

    OpenedEnvelope out;
    if (!nestingWithin(text, kMaxBodyDepth) || !out.body.load(text, true) ||
        out.body.kindOf() != JsonDocument::Object || holdsNul(out.body))
        return refused(status::kBadBody, QStringLiteral("请求数据格式错误."));
    return out;
}

} // namespace service
