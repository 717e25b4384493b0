#include "core/client_address.h"

#include <QStringList>

#include <arpa/inet.h>

#include <cstring>
#include <optional>

namespace service {
namespace {

// The address as 16 bytes (IPv4 mapped into IPv6), with the text to report it by; an entry of
// X-Forwarded-For may carry a port ("1.2.3.4:5678", "[::1]:80").
struct Parsed
{
    std::array<std::uint8_t, 16> bytes{};
    bool v4 = false;
    QString text;
};

std::optional<Parsed> parseAddress(QString text)
{
    text = text.trimmed();
    if (text.startsWith(QLatin1Char('['))) {
        const qsizetype close = text.indexOf(QLatin1Char(']'));
        if (close < 0)
            return std::nullopt;
        text = text.mid(1, close - 1);
    } else if (text.count(QLatin1Char(':')) == 1) {
        text = text.left(text.indexOf(QLatin1Char(':')));
    }
    if (text.isEmpty() || text.size() > 45)
        return std::nullopt;
    const QByteArray latin = text.toLatin1();
    Parsed parsed;
    in_addr v4{};
    in6_addr v6{};
    if (inet_pton(AF_INET, latin.constData(), &v4) == 1) {
        parsed.bytes[10] = parsed.bytes[11] = 0xff;
        std::memcpy(parsed.bytes.data() + 12, &v4, 4);
        parsed.v4 = true;
    } else if (inet_pton(AF_INET6, latin.constData(), &v6) == 1) {
        std::memcpy(parsed.bytes.data(), &v6, 16);
        static const std::uint8_t mapped[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
        parsed.v4 = std::memcmp(parsed.bytes.data(), mapped, 12) == 0;
    } else {
        return std::nullopt;
    }
    // One spelling per address, so that a throttle counts it once.
    char out[INET6_ADDRSTRLEN] = {};
    if (parsed.v4)
        inet_ntop(AF_INET, parsed.bytes.data() + 12, out, sizeof out);
    else
        inet_ntop(AF_INET6, parsed.bytes.data(), out, sizeof out);
    parsed.text = QString::fromLatin1(out);
    return parsed;
}

bool inNetwork(const std::array<std::uint8_t, 16> &address,
               const std::array<std::uint8_t, 16> &network, int prefix)
{
    for (int bit = 0; bit < prefix; ++bit) {
        const std::uint8_t mask = std::uint8_t(0x80 >> (bit % 8));
        if ((address[bit / 8] & mask) != (network[bit / 8] & mask))
            return false;
    }
    return true;
}

} // namespace

bool TrustedProxies::add(const QString &spec)
{
    const qsizetype slash = spec.indexOf(QLatin1Char('/'));
    const auto parsed = parseAddress(slash < 0 ? spec : spec.left(slash));
    if (!parsed)
        return false;
    Network network{parsed->bytes, 128};
    if (slash >= 0) {
        bool ok = false;
        const int prefix = spec.mid(slash + 1).toInt(&ok);
        const int most = parsed->v4 ? 32 : 128;
        if (!ok || prefix < 0 || prefix > most)
            return false;
        network.prefix = parsed->v4 ? prefix + 96 : prefix;
    }
    networks_.push_back(network);
    return true;
}

bool TrustedProxies::contains(const QString &address) const
{
    const auto parsed = parseAddress(address);
    if (!parsed)
        return false;
    for (const Network &network : networks_)
        if (inNetwork(parsed->bytes, network.bytes, network.prefix))
            return true;
    return false;
}

QString clientAddress(const QString &peer, const QString &forwardedFor,
                      const TrustedProxies &trusted)
{
    const auto parsedPeer = parseAddress(peer);
    QString client = parsedPeer ? parsedPeer->text : peer;
    if (!trusted.contains(client))
        return client;
    const QStringList hops = forwardedFor.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (qsizetype i = hops.size() - 1; i >= 0; --i) {
        const auto hop = parseAddress(hops.at(i));
        // A hop that is no address was not written by a trusted proxy: the last trusted one is
        // the nearest client known.
        if (!hop)
            break;
        client = hop->text;
        if (!trusted.contains(client))
            break;
    }
    return client;
}

} // namespace service
