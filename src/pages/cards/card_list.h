#pragma once
// The card list ("card/card"): the card keys of the agent and its sub-agents with lock,
// unlock, refund and delete, narrowed by the quick controls or by its filter layer.
class ListPage;
class FilterLayer;

ListPage &cardListPage();
FilterLayer &cardFilterLayer();
