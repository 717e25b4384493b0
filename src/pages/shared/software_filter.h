#pragma once
// The software filter of the list pages: the chooser "@<table>:software" ("全部软件" with id
// 0, then the agent's software from "getAppGroup", asked for as the page opens, beside the
// page's own request); the page's "search" and "new" (its firstPageButtons) fetch page 1 with
// the chosen software. The list request carries the choice as "appid".
#include "ui/page_keys.h"

#include <QString>

class QWidget;

// Any page toolbar's software chooser: "全部软件" (0) at once, then the agent's software. A
// chooser that asks for a choice names its first item (id 0) otherwise ("请选择软件").
void fillSoftwareChooser(QWidget *combo, const QString &firstItem = QStringLiteral("全部软件"));
// For ListPageSpec::keyFields: "appid", the id of the chosen software, its chooser filled at
// every opening.
PageKey softwareKey();
