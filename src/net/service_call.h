#pragma once
// The signed exchange with the service. Every action is a POST to base URL + "proxy/" + action
// whose body is the envelope
//   {"nonce":"<guid>","timestamp":<unix seconds>,"data":"<UTF-8 body, upper-case hex>",
//    "sign":"<md5(nonce + secret + timestamp + data), lower-case hex>"}
// (compact, members in that order).
#include <QByteArray>
#include <QString>

struct WebAccessOptions;

// What became of one service call, as its handler receives it.
struct ServiceReply
{
    enum class Outcome {
        NotSent,         // the call could not be started (no network thread, no libcurl)
        TransportFailed, // no whole reply: no connection, time-out, reply over the cap
        Answered,        // a reply came (any HTTP status); body is what it carried
    };
    Outcome outcome = Outcome::NotSent;
    QByteArray body; // UTF-8 as it came; empty unless Answered
};

// Where the service is and the secret that signs for it. Taken on the UI thread when a request
// is sent, so that a worker never reads settings that may change meanwhile. Never log the secret.
struct ServiceEndpoint
{
    QString baseUrl; // absolute, ending in "/"
    QByteArray secret;
};

// The URL and the exchange (a signed POST, connect 10 s, 30 s in all) of one service call; the
// envelope is signed when the options are made.
QString serviceCallUrl(const ServiceEndpoint &endpoint, const QString &action);
WebAccessOptions serviceCallOptions(const ServiceEndpoint &endpoint, const QString &body);

// A new GUID as 8-4-4-4-12 hex digits: upper case but for the third group.
QString makeNonce();
// The request time as Unix seconds; without tenDigits, milliseconds.
QString makeTimestamp(bool tenDigits = true);
// The body's UTF-8 bytes as upper-case hex.
QString encodeData(const QString &body);
// The compact envelope of a body with the given nonce, time and secret.
QByteArray buildEnvelope(const QString &body, const QString &nonce, qint64 timestamp,
                         const QByteArray &secret);
