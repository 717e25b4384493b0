#pragma once
// The figures and button rules of a paging bar, apart from its widgets.
#include <QString>
#include <QStringList>
#include <optional>

struct PagingFigures
{
    int count = 0; // total records as the service reported them
    int limit = 0; // page size of the last reply
    int pages = 0;
    int current = 0; // from 1
};

// Takes the figures of a list reply: a count below 0 reads as 0, a limit of 0 or less as 10,
// a current page below 1 as 1; pages round up.
PagingFigures pagingFigures(int count, int limit, int current);

// Captions of the visible page buttons, left to right (at most seven; "..." marks a gap).
QStringList pageButtonCaptions(int current, int pages);

// Index of the button to check: the first whose caption reads as the current page, or -1.
int checkedPageButton(const QStringList &captions, int current);

bool previousEnabled(const PagingFigures &f);
bool nextEnabled(const PagingFigures &f);

std::optional<int> previousPageOf(const PagingFigures &f);
std::optional<int> nextPageOf(const PagingFigures &f);

// The page a page button stands for; "..." stands for none.
std::optional<int> pageOfCaption(const QString &caption);

// The go-to box: the page to fetch and, when the box must be corrected, its new text.
struct GoToTarget
{
    int page = 1;
    std::optional<QString> boxText;
};
GoToTarget goToTarget(const QString &boxText, int pages);
GoToTarget goToTarget(int page, int pages);
