#include "pages/shared/form_rows.h"

#include "ui/form_layer.h"

using namespace Qt::StringLiterals;

QStringList deleteQuestions()
{
    return {u"确定删除?删除后将不可恢复!!"_s, u"删除后不可恢复,请再次确认!!!"_s};
}

void showEditing(FormLayer &form, const QString &title)
{
    form.setText(u"title"_s, title);
    form.setText(u"oper"_s, u"编辑"_s);
}

QList<FormField> cardBatchFields()
{
    return {
        {.element = u"count"_s,
         .key = u"data.count"_s,
         .kind = FieldKind::Int64,
         .rule = {.min = 1, .max = 100},
         .message = u"生成数量范围在1-100之间."_s},
        {.element = u"remarks"_s,
         .key = u"data.remarks"_s,
         .rule = {.maxBytes = 400},
         .message = u"请输入长度小于400的卡密备注."_s},
    };
}
