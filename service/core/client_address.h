#pragma once
// Who sent a request. Behind a reverse proxy every peer is the proxy, so the client is named by
// the X-Forwarded-For header, which any client can also write itself: it is read only when the
// peer is a proxy the deployment trusts (--trusted-proxy), and then from the right, past the
// trusted proxies' own entries, to the first address no trusted proxy owns.

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace service {

class TrustedProxies
{
  public:
    // "ADDRESS" or "ADDRESS/PREFIX", IPv4 or IPv6; false for anything else.
    bool add(const QString &spec);
    bool contains(const QString &address) const;
    bool isEmpty() const { return networks_.empty(); }

  private:
    struct Network
    {
        std::array<std::uint8_t, 16> bytes{}; // IPv4 as IPv4-mapped IPv6
        int prefix = 128;
    };
    std::vector<Network> networks_;
};

// The client's address: the peer, or, when the peer is trusted, what X-Forwarded-For (all its
// headers joined by commas, oldest hop first) says.
QString clientAddress(const QString &peer, const QString &forwardedFor,
                      const TrustedProxies &trusted);

} // namespace service
