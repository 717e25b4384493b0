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

namespace {

JsonDocument &censusParameters()
{
    static JsonDocument parameters;
    return parameters;
}

void queryCensus(ViewPage &page)
{
    QWidget *list = page.named(QStringLiteral("list"));
    auto *sub = qobject_cast<QAbstractButton *>(page.named(QStringLiteral("sub")));
    JsonDocument body = newSessionBody();
    body.setInt64(QStringLiteral("appid"), comboValue(page.named(QStringLiteral("software"))));
    body.setInt64(QStringLiteral("agentid"),
                  censusParameters().getInt64(QStringLiteral("agentId")));
    body.setText(QStringLiteral("time"), editText(page.named(QStringLiteral("time"))));
    body.setText(QStringLiteral("times"), editText(page.named(QStringLiteral("times"))));
    body.setInt(QStringLiteral("sub"), sub && sub->isChecked() ? 1 : 0);
    sendFor(
        page.element(), QStringLiteral("getAppAgentCensusList"), body,
        {
            .success = [list = Element(list)](const JsonDocument &reply) { fillList(list, reply); },
            .failure = [list = Element(list)](const JsonDocument &) { clearList(list); },
        });
}

void censusLoaded(ViewPage &page)
{
    QWidget *list = page.named(QStringLiteral("list"));
    setListBinding(list, {.mapping = QStringLiteral("agentCensus"),
                          .columns = QStringLiteral("cardsName price agentPrice cardAdd buyPrice "
                                                    "cardAct lifePrice")
                                         .split(u' '),
                          .copyCells = {2, 3, 4, 5, 6, 7},
                          .actions = {{101, QStringLiteral("update")},
                                      {102, QStringLiteral("edit")},
                                      {103, QStringLiteral("dele")}}});
    initList(list, settings().viewsDir + QStringLiteral("agentCensusTemp.xml"));
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    attachDatePicker(page.named(QStringLiteral("time")), today + QStringLiteral(" 00:00:00"), true);
    attachDatePicker(page.named(QStringLiteral("times")), today + QStringLiteral(" 23:59:59"),
                     true);
    setElementText(page.named(QStringLiteral("title")),
                   QStringLiteral("代理卡密统计 - ") +
                       censusParameters().getText(QStringLiteral("name")));
    fillSoftwareChooser(page.named(QStringLiteral("software")), QStringLiteral("请选择软件"));
}

ViewPage &censusView()
{
    static ViewPage page({
        .layout = QStringLiteral("agentCensus.xml"),
        .table = QStringLiteral("agentCensus"),
        .parent = QStringLiteral("main"),
        .clicks = {QStringLiteral("new"), QStringLiteral("out")},
        .clicked =
            [](ViewPage &page, const QString &name, QWidget *) {
                if (name == QStringLiteral("new"))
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
    censusParameters().setInt64(QStringLiteral("agentId"),
                                parameters.getInt64(QStringLiteral("agentId")));
    censusParameters().setText(QStringLiteral("name"), parameters.getText(QStringLiteral("name")));
    censusView().load();
}
