#pragma once
// Actions on the rows of a list page, written once: delete, lock, unlock, refund ... on the
// clicked row or on the checked rows. The flow:
//
//   rows     the row collector gathers the rows into "data" (fields such as "id userName-"):
//            the clicked row, or every checked row; none: "请选择数据."
//   keys     the page's own keys from the row (a refusal message stops here, or after the
//            questions with askBeforeRefusing)
//   ask      none, one or two questions; "no" to either ends it; an answer that comes after
//            the page closed runs nothing
//   send     under the loading-layer guard, or sent first and the layer shown after
//   reply    success: page 1 again with the filter kept, then the reply's "msg"; a refusal
//            shows "msg"; a reply for a page that has closed is dropped
//
//     const RowsAction remove{.action = "delAppCardList", .fields = "id",
//                             .questions = {"确定删除?"}, .guard = Guard::SendThenLoading};
//     runRowsAction(page, remove, button);   // button: the row's; nullptr: the checked rows
#include "ui/page_keys.h"
#include "ui/reply.h"

#include <QString>
#include <QStringList>
#include <functional>

class ListPage;
class QWidget;

inline constexpr char kNothingChosenMessage[] = "请选择数据.";

struct RowsAction
{
    QString action;
    // Row collector fields for "data" (keys without "-" as integers, with "-" as texts); empty:
    // the request carries no rows, only the page's keys.
    QString fields;
    // Field keys the list's columns lack read column 0 instead of being a programming error
    // (a request that names columns its list does not have, such as "appId" of a code list).
    bool missingFieldsReadFirst = false;
    // The page's own keys before "data" (an owner id such as "classid").
    std::function<void(ListPage &page, JsonDocument &body)> leadingKeys;
    // The page's own keys after "data", from the clicked row (-1 for the checked rows). A
    // non-empty result is shown and nothing is sent.
    std::function<QString(ListPage &page, int row, JsonDocument &body)> keys;
    QStringList questions; // asked in order; at most two
    // The questions come before the refusal of keys, which is shown once both are answered yes.
    bool askBeforeRefusing = false;
    Guard guard = Guard::Loading;
};

// Runs the action on the row of button, or on the checked rows when button is null.
void runRowsAction(ListPage &page, const RowsAction &action, QWidget *button = nullptr);

// RowsAction::keys as a table: the keys in order, a row key (the clicked row's id) among them.
// With a refusal, a row key that reads 0 is refused with it; without one, 0 is sent.
//
//     .keys = rowKeys({rowKey("data.cardid"), fixedKey("data.type", 1)}, "错误的卡密.")
std::function<QString(ListPage &page, int row, JsonDocument &body)>
rowKeys(QList<PageKey> keys, const QString &refusal = {});
// RowsAction::leadingKeys as a table (the owner's id: parameterKey("classid", "classId")).
std::function<void(ListPage &page, JsonDocument &body)> pageKeys(QList<PageKey> keys);
