#pragma once
// The card types an agent may sell and what it pays for each. A top-level agent sells every type
// on sale of the software it is authorised for (at the price its row names, else the sale
// price); a sub-agent only the types its parent shows it and its parent may itself sell, at the
// price its parent set and never below what the parent pays: an agent never passes on a type it
// does not have, nor below its own cost.

#include "core/database.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace service {

struct CardOffer
{
    std::int64_t id = 0; // the card type
    double unitPrice = 0;
    std::int64_t appId = 0;
    std::int64_t time = 0;
    double tally = 0;
    std::int64_t open = 0;
    QString appName;
    QString name;
};

// The agent's offer of one card type of the software, if it may sell it.
std::optional<CardOffer> cardOffer(Database &db, std::int64_t agentId, std::int64_t appId,
                                   std::int64_t cardsId);
// Every type of the software the agent may sell, in the software's order.
QList<CardOffer> cardOffers(Database &db, std::int64_t agentId, std::int64_t appId);

} // namespace service
