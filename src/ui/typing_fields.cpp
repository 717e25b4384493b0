#include "ui/typing_fields.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

QWidget *firstTypingField(QWidget *root, bool emptyOnly)
{
    if (!root)
        return nullptr;
    for (QWidget *w : root->findChildren<QWidget *>()) {
        // isVisibleTo ignores whether root itself is shown yet.
        if (!w->isEnabled() || !w->isVisibleTo(root))
            continue;
        if (const auto *edit = qobject_cast<const QLineEdit *>(w)) {
            if (!edit->isReadOnly() && (!emptyOnly || edit->text().isEmpty()))
                return w;
        } else if (const auto *edit = qobject_cast<const QPlainTextEdit *>(w)) {
            if (!edit->isReadOnly() && (!emptyOnly || edit->document()->isEmpty()))
                return w;
        }
    }
    return nullptr;
}

void submitOnEnter(QWidget *root, const std::function<void()> &submit)
{
    if (!root)
        return;
    // Reaches only the fields that exist now, and a second call would make Return submit twice.
    for (QLineEdit *edit : root->findChildren<QLineEdit *>())
        QObject::connect(edit, &QLineEdit::returnPressed, edit, submit);
}

namespace {

// Escape in a layer runs its close (not marked handled by the widgets inside: a chooser's or a
// picker's own Escape comes first, shortcuts before key presses).
class EscapeKey : public QObject
{
  public:
    EscapeKey(QWidget *root, std::function<void()> pressed)
        : QObject(root), pressed_(std::move(pressed))
    {
        root->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier)
            return false;
        pressed_();
        return true;
    }

  private:
    std::function<void()> pressed_;
};

} // namespace

void closeOnEscape(QWidget *root, std::function<void()> close)
{
    if (root)
        new EscapeKey(root, std::move(close));
}

void takeKeyboard(QWidget *root)
{
    if (!root)
        return;
    if (QWidget *first = firstTypingField(root)) {
        first->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Nothing to type in (a viewer, a list): the layer itself, so that its keys (Escape) reach
    // it rather than the page below, where the click that opened it left the keyboard.
    const QWidget *focused = QApplication::focusWidget();
    if (!focused || !root->isAncestorOf(focused))
        root->setFocus(Qt::OtherFocusReason);
}
