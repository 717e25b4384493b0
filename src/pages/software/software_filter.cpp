#include "pages/software/software_filter.h"

#include "shell/session_body.h"
#include "toolkit/events.h"
#include "ui/combo_fill.h"
#include "ui/list_page.h"

void wireSoftwareFilter(ListPage &page)
{
    QWidget *software = page.named(QStringLiteral("software"));
    addComboItem(software, QStringLiteral("全部软件"), 0);
    requestComboFill(software, {.action = QStringLiteral("getAppGroup"),
                                .body = newSessionBody(),
                                .placeholders = {{QStringLiteral("全部软件"), 0}}});
}

void addSoftwareKey(ListPage &page, JsonDocument &body)
{
    body.setInt64(QStringLiteral("appid"), comboValue(page.named(QStringLiteral("software"))));
}
