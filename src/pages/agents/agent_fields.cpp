#include "pages/agents/agent_fields.h"

#include "pages/agents/agent_forms.h"
#include "pages/agents/agent_layers.h"
#include "shell/settings.h"
#include "ui/form_layer.h"
#include "ui/list_page.h"
#include "json/json_document.h"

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
    if (caption == QStringLiteral("充值余额"))
        agentBalanceForm().open(parameters);
    else if (caption == QStringLiteral("软件配置"))
        agentSoftwareList().open(parameters);
    else if (caption == QStringLiteral("权限配置"))
        agentPowerForm().open(parameters);
    else if (caption == QStringLiteral("密码修改"))
        agentPasswordForm().open(parameters);
    else if (caption == QStringLiteral("数据统计"))
        openAgentCensus(parameters);
    else if (caption == QStringLiteral("购卡记录"))
        agentRecordList().open(parameters);
    else if (caption == QStringLiteral("交易记录"))
        agentRenewList().open(parameters);
}
