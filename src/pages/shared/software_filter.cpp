#include "pages/shared/software_filter.h"

#include "shell/session_body.h"
#include "ui/combo_fill.h"

using namespace Qt::StringLiterals;

void fillSoftwareChooser(QWidget *combo, const QString &firstItem)
{
    addComboItem(combo, firstItem, 0);
    requestComboFill(
        combo,
        {.action = u"getAppGroup"_s, .body = newSessionBody(), .placeholders = {{firstItem, 0}}});
}

PageKey softwareKey()
{
    PageKey key = chooserKey(u"appid"_s, u"software"_s);
    key.ask = [](QWidget *chooser) { fillSoftwareChooser(chooser); };
    return key;
}
