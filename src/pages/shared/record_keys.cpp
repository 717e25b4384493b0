#include "pages/shared/record_keys.h"

#include "shell/layers.h"
#include "shell/session_body.h"
#include "ui/card_text.h"
#include "ui/list_page.h"
#include "ui/reply.h"

using namespace Qt::StringLiterals;

void showRecordKeys(ListPage &page, int row, const QString &action, qint64 agentId)
{
    const qint64 id = page.row(row).getInt64(u"id"_s);
    if (id == 0) {
        showTips(u"错误的卡密记录."_s);
        return;
    }
    JsonDocument body = newSessionBody();
    body.setInt64(u"id"_s, id);
    if (agentId != 0)
        body.setInt64(u"agentid"_s, agentId);
    sendFor(page.element(), action, body,
            {.success = [](const JsonDocument &reply) { openCardText(reply.getText(u"data"_s)); }});
}
