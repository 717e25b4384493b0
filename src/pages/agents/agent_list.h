#pragma once
// The agent list ("back"/"agentList"): the sub-agents below the agent, searched by name, with
// the add and edit forms, the bulk lock and a row's more-actions popup of per-agent functions.
class ListPage;

ListPage &agentListPage();
