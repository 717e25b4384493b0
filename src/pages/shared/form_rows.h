#pragma once
// Pieces the forms and row actions of several subsystems share: the two questions of every
// delete and the rows of the forms that make a batch of cards.
#include "ui/form_fields.h"
#include "ui/row_actions.h"

#include <QString>
#include <QStringList>

// "确定删除?删除后将不可恢复!!", then "删除后不可恢复,请再次确认!!!".
QStringList deleteQuestions();
// Deleting the clicked or the checked rows by their ids, after the two questions.
RowsAction removeRowsAction(const QString &action, Guard guard = Guard::Loading);

// A batch of cards: the count (1 to 100) and the cards' remarks (up to 400 bytes).
QList<FormField> cardBatchFields();
