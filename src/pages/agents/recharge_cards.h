#pragma once
// The agent recharge cards ("back"/"agentCardList"): cards the agent creates (charged to its
// balance) for its sub-agents' balances; lock, unlock and delete, and the creation form whose
// new keys open in the card text dialog.
class FormLayer;
class ListPage;

ListPage &rechargeCardPage();
FormLayer &rechargeCardForm();
