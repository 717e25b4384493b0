#pragma once
// The transaction log ("back"/"personal/charge"): the agent's balance movements, paged.
class ListPage;

void loadChargeLog();
void unloadChargeLog();
ListPage &chargeLogPage();
