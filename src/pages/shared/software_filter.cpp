#include "pages/shared/software_filter.h"

#include "shell/session_body.h"
#include "toolkit/events.h"
#include "ui/combo_fill.h"
#include "ui/list_page.h"

void fillSoftwareChooser(QWidget *combo, const QString &firstItem)
{
    addComboItem(combo, firstItem, 0);
    requestComboFill(combo, {.action = QStringLiteral("getAppGroup"),
                             .body = newSessionBody(),
                             .placeholders = {{firstItem, 0}}});
}

void wireSoftwareFilter(ListPage &page)
{
    fillSoftwareChooser(page.named(QStringLiteral("software")));
}

void addSoftwareKey(ListPage &page, JsonDocument &body)
{
    body.setInt64(QStringLiteral("appid"), comboValue(page.named(QStringLiteral("software"))));
}
