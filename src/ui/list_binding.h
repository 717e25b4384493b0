#pragma once
// List binding: a page binds its list (name table "映射表", columns "信息列", copy cells "复制列",
// row buttons "事件列", processed cells "处理列") with setListBinding, calls initList once with
// its row template, and then fills the list from each reply with fillList. The header row is made
// from the template and loaded into "@<映射表>:listTop", where it scrolls sideways with the rows
// when the columns are wider than the list; a "复选" column gives the select-all box
// "@<映射表>:check".
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class JsonDocument;
class QWidget;

// A template element of the row and the reply key of the column it goes with: a row button shows
// that column's text as its caption (an empty cell hides it, except for the key "event", always
// shown with the caption as laid out); a processed cell gets it.
struct ListButton
{
    int id = 0;
    QString key;
};

struct ListBinding
{
    QString mapping;             // the name table: "@<mapping>:listTop", "@<mapping>:check"
    QStringList columns;         // reply keys, one per cell
    QList<int> copyCells;        // template ids of the cells that copy
    QList<ListButton> actions;   // row buttons
    QList<ListButton> processed; // cells the page's processor gets
};

// Kept with the list until it goes; set it before initList.
void setListBinding(QWidget *list, ListBinding binding);

// A click on a row's action button: the caption is the button's text, or its tooltip when empty.
using RowActionHandler =
    std::function<void(QWidget *list, QWidget *button, int row, const QString &caption)>;
// A "处理列" cell of a newly made row.
using CellProcessor = std::function<void(QWidget *element, int id, const QString &text)>;

// The page's routines ("事件回调", "处理回调"); kept with the list.
void setRowActionHandler(QWidget *list, RowActionHandler handler);
void setCellProcessor(QWidget *list, CellProcessor processor);

// rowHeight 0 means 40. Does nothing for a missing list.
void initList(QWidget *list, const QString &templatePath, int rowHeight = 0);
void buildHeader(QWidget *list, const QString &templatePath);

// Replaces all rows with the reply's "data" array (cells by the keys of "信息列").
void fillList(QWidget *list, const JsonDocument &reply);
void clearList(QWidget *list);
// Makes a screenful of empty rows ahead of the first fill (a list built ahead of its showing).
void prepareListRows(QWidget *list);

// Checks every row of the list, as its select-all box does.
void checkAllRows(QWidget *list);

// Position of the key in "信息列"; 0 when it is not there (with a warning, except for the key
// "event", which names no column).
int columnIndex(QWidget *list, const QString &key);
// The cell of that column in that row; empty outside the list.
QString listCellText(QWidget *list, int row, int column);
// A page's spec names a column its list does not have: a programming error (an assertion in
// debug builds, a warning otherwise), since column 0 (the id) would be shown or sent instead.
void reportSpecError(const QString &table, const QString &key);
// The cell of that column in the row holding the element.
QString rowCellText(QWidget *list, QWidget *element, int column);
// Whether the element is a copy cell of the list that the agent has selected: a right click on
// it copies it (on the button's release) instead of opening the list's context menu.
bool isSelectedCopyCell(QWidget *list, QWidget *element);
