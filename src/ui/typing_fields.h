#pragma once
// The typing fields of a form, whether it is a layer over the window or a page: Enter in a
// one-line field submits, Escape closes a layer, and the keyboard starts in the first field to
// fill.
#include <QWidget>
#include <functional>

// The first enabled, shown, writable one-line or multi-line field of root, in layout order;
// with emptyOnly the first of them still empty. Null when there is none.
QWidget *firstTypingField(QWidget *root, bool emptyOnly = false);
// Enter in any one-line field of root runs submit.
void submitOnEnter(QWidget *root, const std::function<void()> &submit);
// Escape in root (the keyboard inside it) runs close, as its close mark does.
void closeOnEscape(QWidget *root, std::function<void()> close);
// Gives a layer just opened the keyboard: its first typing field, else the layer itself.
void takeKeyboard(QWidget *root);
