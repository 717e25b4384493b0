#pragma once
// What the agent pages share: the checks of an agent's nickname and contact fields, the state
// button group of the agent forms, and reading a power document the way these pages do (a
// value other than 0 counts; a missing key or a text that is not JSON counts as 0).
#include <QString>

class QWidget;

// The message of the first failing check, or empty.
QString nicknameFault(const QString &name);
QString phoneFault(const QString &phone);
QString qqFault(const QString &qq);
QString remarkFault(const QString &remarks);

// "@agentSlistForm:state": its children's element ids are the state numbers.
int checkedState(QWidget *group); // the first checked child's id; 0 when none
void checkState(QWidget *group, int state);

bool powerValueSet(const QString &powerText, const QString &key);
bool ownPowerSet(const QString &key); // the session's power document

// The opening of a per-agent function of the agent list's popup by its caption.
void openAgentFunction(const QString &caption, const QString &parameterText);
