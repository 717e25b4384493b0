#include "core/card_offers.h"

#include "core/scope.h"

#include <algorithm>
#include <string>

namespace service {
namespace {

// Deeper than any real tree; a corrupt cycle of parents cannot loop.
constexpr int kMaxDepth = 32;

// The agent's own offers (the agent twice, 1 for a top-level agent, the app, the
// type or 0 twice) before its parent's are
// applied: the types shown to it, or for a top-level agent every type on sale.
const char *const kOwnOffers =
    "SELECT ct.id, CASE WHEN acp.state = 1 THEN acp.price ELSE ct.price END AS unitPrice, "
    "ct.appId, ct.time, ct.tally, ct.open, ap.name, ct.name "
    "FROM card_types ct "
    "JOIN apps ap ON ap.id = ct.appId "
    "JOIN agent_apps aa ON aa.appId = ct.appId AND aa.agentId = ? AND aa.state = 1 "
    "LEFT JOIN agent_card_prices acp ON acp.cardsId = ct.id AND acp.agentId = ? "
    "WHERE ct.state = 0 AND ap.state = 0 AND (acp.state = 1 OR (? = 1 AND acp.agentId IS NULL)) "
    "AND ct.appId = ? AND (? = 0 OR ct.id = ?) ORDER BY ct.sort, ct.id";

QList<CardOffer> offersOf(Database &db, std::int64_t agentId, std::int64_t appId,
                          std::int64_t cardsId, int depth)
{
    const auto parent = db.scalarInt("SELECT parentId FROM agents WHERE id = ?", agentId);
    const bool topLevel = !parent;
    QList<CardOffer> offers;
    Query q(db, kOwnOffers);
    q.bindAll(agentId, agentId, topLevel ? 1 : 0, appId, cardsId, cardsId);
    while (q.next())
        offers.append({q.int64(0), roundCents(q.real(1)), q.int64(2), q.int64(3), q.real(4),
                       q.int64(5), q.text(6), q.text(7)});
    if (topLevel || offers.isEmpty())
        return offers;
    if (depth >= kMaxDepth)
        return {};
    const QList<CardOffer> above = offersOf(db, *parent, appId, cardsId, depth + 1);
    QList<CardOffer> kept;
    for (CardOffer offer : offers) {
        const auto granter = std::find_if(above.begin(), above.end(),
                                          [&](const CardOffer &a) { return a.id == offer.id; });
        if (granter == above.end())
            continue;
        offer.unitPrice = std::max(offer.unitPrice, granter->unitPrice);
        kept.append(offer);
    }
    return kept;
}

} // namespace

std::optional<CardOffer> cardOffer(Database &db, std::int64_t agentId, std::int64_t appId,
                                   std::int64_t cardsId)
{
    if (cardsId <= 0)
        return std::nullopt;
    const QList<CardOffer> offers = offersOf(db, agentId, appId, cardsId, 0);
    if (offers.isEmpty())
        return std::nullopt;
    return offers.first();
}

QList<CardOffer> cardOffers(Database &db, std::int64_t agentId, std::int64_t appId)
{
    return offersOf(db, agentId, appId, 0, 0);
}

} // namespace service
