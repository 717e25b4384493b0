#pragma once
// Opening a request envelope {"nonce","timestamp","data","sign"}:
// sign = lower-case hex MD5 of nonce + secret + timestamp (decimal) + data,
// data = upper-case hex of the UTF-8 request JSON.

#include "json/json_document.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>

namespace service {

struct OpenedEnvelope
{
    int status = 200; // 200: body holds the request object
    QString msg;
    JsonDocument body;
};

// The expected "sign" for the given fields.
QByteArray envelopeSign(const QString &nonce, const QByteArray &secret, std::int64_t timestamp,
                        const QString &data);

// Nesting of objects and arrays a request body may have (the deepest the client sends is 3).
inline constexpr int kMaxBodyDepth = 32;

// True when no object or array in the JSON text lies deeper than maxDepth.
bool nestingWithin(const QString &json, int maxDepth);

// Checks, in this order: envelope shape (a flat object read without building a tree, nested
// values refused), signature, timestamp window, nonce replay, hex, UTF-8, the body's nesting and
// the request JSON object. Nothing of "data" is decoded before the signature holds.
// claimNonce records a nonce and answers false when it was seen before; it is called only for a
// signed envelope within the window, so a caller can take its locks there rather than before.
using ClaimNonce = std::function<bool(const QString &nonce)>;
OpenedEnvelope openEnvelope(const QByteArray &raw, const QByteArray &secret, std::int64_t now,
                            std::int64_t window, const ClaimNonce &claimNonce);

} // namespace service
