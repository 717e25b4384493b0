#pragma once
// The transaction log ("back"/"personal/charge"): the agent's balance movements, paged.
class ListPage;

ListPage &chargeLogPage();
