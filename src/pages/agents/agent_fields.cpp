/*
 * Checks agent input by its length in GBK bytes, ties a group of state buttons to a number, reads
 * power flags out of JSON text, and sends a popup caption to the form or list that belongs to it.
 * The fault checks return a message which the form readers turn into a failed check. Power lookups
 * meet in powerValueSet, whether the document is passed in or comes from the session.
 */
#include "pages/agents/agent_fields.h"

#include "pages/agents/agent_forms.h"
#include "pages/agents/agent_layers.h"
#include "platform/gbk_text.h"
#include "shell/settings.h"
#include "toolkit/element.h"
#include "ui/form_layer.h"
#include "ui/list_page.h"
#include "json/json_document.h"

#include <QAbstractButton>

namespace {

bool outside(int value, int low, int high)
{
    return value < low || value > high;
}

} // namespace

// Length is counted in GBK bytes, where a Chinese character takes two: ten of them make 20 and
// pass, eleven make 22 and fail.
QString nicknameFault(const QString &name)
{
    if (isBlank(name) || gbkByteLength(name) > 20)
        return QStringLiteral("请输入小于20位的昵称.");
    return {};
}

// The field is optional, so empty text passes; otherwise 6 and 11 bytes are both accepted, while 5
// and 12 are refused.
QString phoneFault(const QString &phone)
{
    if (!phone.isEmpty() && outside(gbkByteLength(phone), 6, 11))
        return QStringLiteral("请输入6-11位的手机号码.");
    return {};
}

QString qqFault(const QString &qq)
{
    if (!qq.isEmpty() && outside(gbkByteLength(qq), 6, 12))
        return QStringLiteral("请输入6-12位的QQ号码.");
    return {};
}

QString remarkFault(const QString &remarks)
{
    if (gbkByteLength(remarks) > 400)
        return QStringLiteral("请输入长度小于400的备注.");
    return {};
}

// A checked child whose id is 0 gives the same result as no choice at all, so callers cannot tell
// the two apart.
int checkedState(QWidget *group)
{
    for (QWidget *child : childElements(group))
        if (auto *button = qobject_cast<QAbstractButton *>(child); button && button->isChecked())
            return elementId(child);
    return 0;
}

// Unchecks nothing itself: clearing the other buttons is left to the buttons. A state without a
// matching id changes nothing.
void checkState(QWidget *group, int state)
{
    for (QWidget *child : childElements(group))
        if (auto *button = qobject_cast<QAbstractButton *>(child);
            button && elementId(child) == state)
            button->setChecked(true);
}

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

void openAgentFunction(const QString &caption, const QString &parameterText)
{
    // Forms are opened with the raw text and lists with the parsed document, so both are kept. A
    // caption outside this chain opens nothing.
    JsonDocument parameters;
    parameters.parse(parameterText);
    if (caption == QStringLiteral("充值余额"))
        agentBalanceForm().open(parameterText);
    else if (caption == QStringLiteral("软件配置"))
        agentSoftwareList().open(parameters);
    else if (caption == QStringLiteral("权限配置"))
        agentPowerForm().open(parameterText);
    else if (caption == QStringLiteral("密码修改"))
        agentPasswordForm().open(parameterText);
    else if (caption == QStringLiteral("数据统计"))
        openAgentCensus(parameters);
    else if (caption == QStringLiteral("购卡记录"))
        agentRecordList().open(parameters);
    else if (caption == QStringLiteral("交易记录"))
        agentRenewList().open(parameters);
}
