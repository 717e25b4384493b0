#pragma once
// A search box that offers what its text could stand for: while the user types, a popup under
// the box lists the lines for the text (nothing for none); Up and Down move in it, Enter or a
// click takes the line (the popup closes, the box is cleared and loses the keyboard, then the
// chosen line's row goes to chosen), Escape closes the popup, or clears the box when none is
// open. Leaving the box closes the popup.
#include <QKeySequence>
#include <QString>
#include <QStringList>
#include <functional>

class QLineEdit;
class QWidget;

struct SuggestionBox
{
    QString popupName;       // the popup's object name
    QString popupAccessible; // what assistive tools call the popup
    QKeySequence shortcut{}; // a window shortcut that puts the keyboard into a shown box
    // The popup's lines for a text, in order.
    std::function<QStringList(const QString &text)> lines;
    // A line was taken: the box's text as it stood and the line's row.
    std::function<void(const QString &text, int row)> chosen;
};

// Makes edit a suggestion box; a box made one already stays as it is.
void attachSuggestions(QLineEdit *edit, SuggestionBox box);
// Closes the box's popup.
void closeSuggestions(QLineEdit *edit);
// The box's open popup, else nullptr.
QWidget *openSuggestions(const QLineEdit *edit);
