#pragma once
// "全局搜索": one box in the title bar ("@main:search", Ctrl+K) that finds a card key, a user,
// an agent, an order or a page without choosing the page first. While the agent types, a popup
// lists what the text could be (a card key only when it looks like one, a user name, an agent's
// name, an order number, then the menu captions that contain it); Enter or a click opens the
// chosen line, Escape closes the popup. A search opens its page as its menu entry does, with the
// text in the page's own search field, so that page 1 carries exactly the request of that
// page's own search. A page whose menu entry the powers withhold is never offered.
#include <QList>
#include <QString>

class QWidget;

struct SearchChoice
{
    QString text; // the popup line
    QString path; // the page under "back"
    QString term; // what goes into the page's search field; empty: the page is only opened
};

// The lines the popup offers for text, in order; none for a blank text.
QList<SearchChoice> searchChoices(const QString &text);
// Opens what a line stands for.
void openSearchChoice(const SearchChoice &choice);

// Shows the box (the back-office frame has opened) or hides it with its popup (the frame
// closed). The first showing wires it and the shortcut.
void showGlobalSearch(bool shown);
// The open popup, else nullptr (tests).
QWidget *globalSearchPopup();
