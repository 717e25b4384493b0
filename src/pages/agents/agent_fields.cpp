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
    if (!power.parse(powerText) || power.kindOf() != JsonDocument::Object || !power.exists(key))
        return false;
    return power.getDouble(key) != 0;
}

bool ownPowerSet(const QString &key)
{
    return powerValueSet(session().power, key);
}

namespace {

template <typename Layer> RowMenuItem opening(const QString &caption, Layer &(*layer)())
{
    return {caption, {}, [layer](const JsonDocument &parameters, QWidget *) {
                layer().open(parameters);
            }};
}

} // namespace

QList<RowMenuItem> agentFunctions()
{
    return {
        opening(u"充值余额"_s, agentBalanceForm),
        opening(u"软件配置"_s, agentSoftwareList),
        opening(u"权限配置"_s, agentPowerForm),
        opening(u"密码修改"_s, agentPasswordForm),
        {u"数据统计"_s,
         {},
         [](const JsonDocument &parameters, QWidget *) { openAgentCensus(parameters); }},
        opening(u"购卡记录"_s, agentRecordList),
        opening(u"交易记录"_s, agentRenewList),
    };
}
