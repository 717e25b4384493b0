#include "pages/agents/agent_fields.h"

#include "pages/agents/agent_forms.h"
#include "pages/agents/agent_layers.h"
#include "shell/settings.h"
#include "ui/form_layer.h"
#include "ui/list_page.h"
#include "json/json_document.h"

using namespace Qt::StringLiterals;

bool powerValueSet(const QString &powerText, const QString &key)
{
    JsonDocument power;
    if (!power.parse(powerText) || power.kindOf() != JsonDocument::Object || !power.exists(key))
        return false;
    return power.getDouble(key) != 0;
}

bool ownPowerSet(const QString &key)
{
    return powerValueSet(session().power, key);
}

void openAgentFunction(const QString &caption, const JsonDocument &parameters)
{
    if (caption == u"充值余额"_s)
        agentBalanceForm().open(parameters);
    else if (caption == u"软件配置"_s)
        agentSoftwareList().open(parameters);
    else if (caption == u"权限配置"_s)
        agentPowerForm().open(parameters);
    else if (caption == u"密码修改"_s)
        agentPasswordForm().open(parameters);
    else if (caption == u"数据统计"_s)
        openAgentCensus(parameters);
    else if (caption == u"购卡记录"_s)
        agentRecordList().open(parameters);
    else if (caption == u"交易记录"_s)
        agentRenewList().open(parameters);
}
