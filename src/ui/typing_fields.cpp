/*
 * Searches the descendants of a form for a field to type in, and connects Return in its one-line
 * fields to a callback.
 */
#include "ui/typing_fields.h"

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
