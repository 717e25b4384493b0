#pragma once
// The card purchase records ("back"/"personal/consume", "cardSlistRecord.xml"): every batch of
// card keys the agent created, by software; "查看" shows a batch's keys in the card text dialog.
class ListPage;

ListPage &purchaseRecordsPage();
