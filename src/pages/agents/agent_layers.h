#pragma once
// The per-agent lists over the window, opened from the agent list's more-actions popup with the
// agent row's parameter document: software authorisations (and from there a software's card
// prices and the price form), purchase records, transactions and card statistics.
#include <QtGlobal>

class FormLayer;
class JsonDocument;
class ListPage;

ListPage &agentSoftwareList();
ListPage &agentPriceList();
FormLayer &agentPriceForm();
ListPage &agentRecordList();
ListPage &agentRenewList();
void openAgentCensus(const JsonDocument &parameters);

// The agent a per-agent list was opened for ("agentId" of its parameter document).
qint64 keptAgent(const ListPage &page);
