#pragma once
// The online list (route "user/onlineSlist"): end-user sessions of the agent's software, forced
// off one by one ("下线") or in bulk.
class ListPage;

ListPage &onlineListPage();
