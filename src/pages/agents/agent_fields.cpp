#include "pages/agents/agent_fields.h"

#include "pages/agents/agent_forms.h"
#include "pages/agents/agent_layers.h"
#include "shell/settings.h"
#include "ui/form_layer.h"
#include "ui/list_page.h"
#include "ui/more_popup.h"
#include "json/json_document.h"

using namespace Qt::StringLiterals;

bool powerValueSet(const QString &powerText, const QString &key)
{
    JsonDocument power;
    // The kind is tested before the key is looked up, so a JSON array or number gives false just
    // as a missing key does.
    if (!power.parse(powerText) || power.kindOf() != JsonDocument::Object || !power.exists(key))
        return false;
    return power.getDouble(key) != 0;
}

bool ownPowerSet(const QString &key)
{
    return powerValueSet(session().power, key);
}

QList<RowMenuItem> agentFunctions()
{
    return {
        opensLayer(u"充值余额"_s, {}, agentBalanceForm),
        opensLayer(u"软件配置"_s, {}, agentSoftwareList),
        opensLayer(u"权限配置"_s, {}, agentPowerForm),
        opensLayer(u"密码修改"_s, {}, agentPasswordForm),
        {u"数据统计"_s,
         {},
         [](const JsonDocument &parameters, QWidget *) { openAgentCensus(parameters); }},
        opensLayer(u"购卡记录"_s, {}, agentRecordList),
        opensLayer(u"交易记录"_s, {}, agentRenewList),
    };
}
