#include "pages/shared/form_rows.h"

#include "ui/form_fields.h"

using namespace Qt::StringLiterals;

QStringList deleteQuestions()
{
    return {u"确定删除?删除后将不可恢复!!"_s, u"删除后不可恢复,请再次确认!!!"_s};
}

RowsAction removeRowsAction(const QString &action, Guard guard)
{
    return {.action = action, .fields = u"id"_s, .questions = deleteQuestions(), .guard = guard};
}

QList<FormField> cardBatchFields()
{
    return {
        intRow(u"count"_s, u"data.count"_s, {.min = 1, .max = 100}, u"生成数量范围在1-100之间."_s),
        textRow(u"remarks"_s, u"data.remarks"_s, {.maxBytes = 400},
                u"请输入长度小于400的卡密备注."_s),
    };
}
