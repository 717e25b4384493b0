#pragma once
// "查看" of a purchase record (the agent's own, or a sub-agent's): the record's keys, asked of
// the service by the row's id, open in the card text dialog.
#include <QString>
#include <QtGlobal>

class ListPage;

// agentId: the sub-agent whose record it is ("agentid"), or 0 for the agent's own.
void showRecordKeys(ListPage &page, int row, const QString &action, qint64 agentId = 0);
