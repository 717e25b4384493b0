#pragma once
// Transfer records ("转账记录"): filtered by payment type and remarks, deleted.
class ListPage;

ListPage &recordPage();
