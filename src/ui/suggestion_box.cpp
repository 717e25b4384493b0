/*
 * Turns a line edit into a search box with a popup of lines to choose from. A Suggestions object,
 * made as a child of the edit, filters the edit's keys and refreshes the popup on typing; the free
 * functions find it again by its object name. The lines are not stored: refresh asks the box's
 * callback for them to show them, and take asks again to check the chosen row. The popup is
 * created at the first non-empty result and reused afterwards.
 */
#include "ui/suggestion_box.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QShortcut>

#include <algorithm>

namespace {

constexpr int kLineHeight = 36;
constexpr int kMinWidth = 420;

// The box's popup and keys, a child of the box.
class Suggestions : public QObject
{
  public:
    Suggestions(QLineEdit *edit, SuggestionBox box) : QObject(edit), edit_(edit), box_(box)
    {
        setObjectName(QStringLiteral("suggestions"));
        edit->installEventFilter(this);
        // textEdited reports the user's typing, not clear or setText, so emptying the box in take
        // does not open the popup again.
        connect(edit, &QLineEdit::textEdited, this, [this] { refresh(); });
        if (box_.shortcut.isEmpty())
            return;
        // The shortcut belongs to the window the edit is in at this moment, so attach the
        // suggestions after the edit has been placed there.
        auto *shortcut = new QShortcut(box_.shortcut, edit->window());
        connect(shortcut, &QShortcut::activated, this, [this] {
            if (!edit_->isVisible())
                return;
            edit_->setFocus(Qt::ShortcutFocusReason);
            edit_->selectAll();
            refresh();
        });
    }

    void close()
    {
        if (popup_)
            popup_->hide();
    }

    QWidget *open() const { return popup_ && popup_->isVisible() ? popup_.data() : nullptr; }

  protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The popup takes no focus, so a click on it does not come through here and hide it before
        // the click is handled.
        if (event->type() == QEvent::FocusOut) {
            close();
            return false;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent *>(event)->key();
        const bool shown = open();
        switch (key) {
        case Qt::Key_Down:
        case Qt::Key_Up:
            // With no popup the first Up or Down only opens it, at row 0. After that the row stops
            // at both ends: with 3 lines, Down on row 2 gives 3, clamped back to 2.
            if (!shown)
                refresh();
            else
                popup_->setCurrentRow(std::clamp(
                    popup_->currentRow() + (key == Qt::Key_Down ? 1 : -1), 0, popup_->count() - 1));
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (shown)
                take(popup_->currentRow());
            // Enter is consumed even without a popup, so the edit does not emit returnPressed.
            return true;
        case Qt::Key_Escape:
            if (shown)
                close();
            else {
                edit_->clear();
                edit_->clearFocus();
            }
            return true;
        default:
            return false;
        }
    }

  private:
    void take(int row)
    {
        const QString text = edit_->text();
        // The lines for the same text may have changed since the popup was filled, so the row is
        // checked against a fresh count. The text is kept first because the edit is cleared before
        // chosen runs.
        const qsizetype count = box_.lines(text).size();
        close();
        if (row < 0 || row >= count)
            return;
        edit_->clear();
        edit_->clearFocus();
        box_.chosen(text, row);
    }

    void place()
    {
        QWidget *window = edit_->window();
        const int width = std::max(edit_->width(), kMinWidth);
        const int height = popup_->count() * kLineHeight + 2 * popup_->frameWidth() + 8;
        // The right edges line up: an edit 300 wide gets a popup 420 wide that starts 120 to its
        // left, but no closer than 8 to the window's left edge.
        QPoint at = edit_->mapTo(window, QPoint(edit_->width() - width, edit_->height() + 4));
        at.setX(std::max(8, at.x()));
        popup_->setGeometry(QRect(at, QSize(width, height)));
        popup_->raise();
    }

    void refresh()
    {
        const QStringList lines = box_.lines(edit_->text());
        if (lines.isEmpty()) {
            close();
            return;
        }
        if (!popup_) {
            popup_ = new QListWidget(edit_->window());
            popup_->setObjectName(box_.popupName);
            popup_->setFocusPolicy(Qt::NoFocus);
            popup_->setAccessibleName(box_.popupAccessible);
            popup_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            popup_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            connect(popup_, &QListWidget::itemClicked, this,
                    [this](QListWidgetItem *item) { take(popup_->row(item)); });
        }
        popup_->clear();
        for (const QString &line : lines) {
            auto *item = new QListWidgetItem(line, popup_);
            item->setSizeHint(QSize(0, kLineHeight));
        }
        popup_->setCurrentRow(0);
        place();
        popup_->show();
    }

    QLineEdit *edit_;
    SuggestionBox box_;
    QPointer<QListWidget> popup_;
};

Suggestions *suggestionsOf(const QLineEdit *edit)
{
    return edit ? edit->findChild<Suggestions *>(QStringLiteral("suggestions"),
                                                 Qt::FindDirectChildrenOnly)
                : nullptr;
}

} // namespace

void attachSuggestions(QLineEdit *edit, SuggestionBox box)
{
    if (edit && !suggestionsOf(edit))
        new Suggestions(edit, std::move(box));
}

void closeSuggestions(QLineEdit *edit)
{
    if (Suggestions *suggestions = suggestionsOf(edit))
        suggestions->close();
}

QWidget *openSuggestions(const QLineEdit *edit)
{
    const Suggestions *suggestions = suggestionsOf(edit);
    return suggestions ? suggestions->open() : nullptr;
}
