#pragma once
// The card usage log ("card/cardLog"): the uses of the agent's and its sub-agents' card keys,
// read-only, narrowed by the quick controls or by its filter layer.
class ListPage;
class FilterLayer;

ListPage &cardLogPage();
FilterLayer &cardLogFilterLayer();
