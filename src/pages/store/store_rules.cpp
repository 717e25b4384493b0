/*
 * Fills and reads the shelf state by its caption and runs the shared form checks in order,
 * stopping at the first failure; the limits themselves pass, so sort 100 is accepted.
 */
#include "pages/store/store_rules.h"

#include "platform/gbk_text.h"
#include "ui/combo_fill.h"

void fillShelfStates(QWidget *combo)
{
    // A second fill would otherwise append the two states again.
    clearCombo(combo);
    addComboItem(combo, QStringLiteral("上架中"), 0);
    addComboItem(combo, QStringLiteral("已下架"), 1);
}

int shelfStateOfText(const QString &text)
{
    return text == QStringLiteral("上架中") ? 0 : 1;
}

FormCheck checkSortAndRemarks(qint64 sort, const QString &remarks)
{
    if (sort < 0 || sort > 100)
        return FormCheck::fail(QStringLiteral("请输入范围值小于100的排序."));
    if (gbkByteLength(remarks) > 400)
        return FormCheck::fail(QStringLiteral("请输入长度小于400的备注."));
    return {};
}

QStringList deleteQuestions()
{
    return {QStringLiteral("确定删除?删除后将不可恢复!!"),
            QStringLiteral("删除后不可恢复,请再次确认!!!")};
}
