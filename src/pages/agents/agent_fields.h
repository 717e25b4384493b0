#pragma once
// What the agent pages share: reading a power document the way these pages do (a value other
// than 0 counts; a missing key or a text that is not JSON counts as 0) and the opening of the
// per-agent functions.
#include <QList>
#include <QString>

struct RowMenuItem;

bool powerValueSet(const QString &powerText, const QString &key);
bool ownPowerSet(const QString &key); // the session's power document

// The per-agent functions of the agent list's popup, each opened on the row's parameters.
QList<RowMenuItem> agentFunctions();
