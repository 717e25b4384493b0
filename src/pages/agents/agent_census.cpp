#include "pages/agents/agent_layers.h"

#include "pages/shared/software_filter.h"
#include "shell/session_body.h"
#include "shell/settings.h"
#include "toolkit/element.h"
#include "ui/combo_fill.h"
#include "ui/date_picker.h"
#include "ui/list_binding.h"
#include "ui/reply.h"
#include "ui/view_page.h"

#include <QAbstractButton>
#include <QDate>

using namespace Qt::StringLiterals;

namespace {

JsonDocument &censusParameters()
{
    static JsonDocument parameters;
    return parameters;
}

void queryCensus(ViewPage &page)
{
    QWidget *list = page.named(u"list"_s);
    auto *sub = qobject_cast<QAbstractButton *>(page.named(u"sub"_s));
    JsonDocument body = newSessionBody();
    body.setInt64(u"appid"_s, comboValue(page.named(u"software"_s)));
    body.setInt64(u"agentid"_s, censusParameters().getInt64(u"agentId"_s));
    body.setText(u"time"_s, editText(page.named(u"time"_s)));
    body.setText(u"times"_s, editText(page.named(u"times"_s)));
    body.setInt(u"sub"_s, sub && sub->isChecked() ? 1 : 0);
    sendFor(
        page.element(), u"getAppAgentCensusList"_s, body,
        {
            .success = [list = Element(list)](const JsonDocument &reply) { fillList(list, reply); },
            .failure = [list = Element(list)](const JsonDocument &) { clearList(list); },
        });
}

void censusLoaded(ViewPage &page)
{
    QWidget *list = page.named(u"list"_s);
    setListBinding(list, {.mapping = u"agentCensus"_s,
                          .columns = QStringLiteral("cardsName price agentPrice cardAdd buyPrice "
                                                    "cardAct lifePrice")
                                         .split(u' '),
                          .copyCells = {2, 3, 4, 5, 6, 7},
                          .actions = {{101, u"update"_s}, {102, u"edit"_s}, {103, u"dele"_s}}});
    initList(list, settings().viewsDir + u"agentCensusTemp.xml"_s);
    const QString today = QDate::currentDate().toString(u"yyyy-MM-dd"_s);
    attachDatePicker(page.named(u"time"_s), today + u" 00:00:00"_s, true);
    attachDatePicker(page.named(u"times"_s), today + u" 23:59:59"_s, true);
    setElementText(page.named(u"title"_s),
                   u"代理卡密统计 - "_s + censusParameters().getText(u"name"_s));
    fillSoftwareChooser(page.named(u"software"_s), u"请选择软件"_s);
}

ViewPage &censusView()
{
    static ViewPage page({
        .table = u"agentCensus"_s,
        .parent = u"main"_s,
        .clicks = {u"new"_s, u"out"_s},
        .clicked =
            [](ViewPage &page, const QString &name, QWidget *) {
                if (name == u"new"_s)
                    queryCensus(page);
                else
                    page.unload();
            },
        .loaded = censusLoaded,
    });
    return page;
}

} // namespace

void openAgentCensus(const JsonDocument &parameters)
{
    censusParameters() = JsonDocument::newObject();
    censusParameters().setInt64(u"agentId"_s, parameters.getInt64(u"agentId"_s));
    censusParameters().setText(u"name"_s, parameters.getText(u"name"_s));
    censusView().load();
}
