#include "pages/shared/software_filter.h"

#include "shell/session_body.h"
#include "toolkit/events.h"
#include "ui/combo_fill.h"
#include "ui/list_page.h"

using namespace Qt::StringLiterals;

void fillSoftwareChooser(QWidget *combo, const QString &firstItem)
{
    addComboItem(combo, firstItem, 0);
    requestComboFill(
        combo,
        {.action = u"getAppGroup"_s, .body = newSessionBody(), .placeholders = {{firstItem, 0}}});
}

void wireSoftwareFilter(ListPage &page)
{
    fillSoftwareChooser(page.named(u"software"_s));
}

PageKey softwareKey()
{
    return chooserKey(u"appid"_s, u"software"_s);
}
