#pragma once
// The shop's orders ("订单列表"): filtered by account, payment type and state; unpaid orders are
// completed by hand ("补单"), completed ones show their delivered keys ("查看").
class ListPage;

ListPage &orderPage();
