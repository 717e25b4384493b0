#include "ui/card_text.h"

#include "shell/layers.h"
#include "shell/views.h"
#include "toolkit/shown_text.h"
#include "ui/form_layer.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>

namespace {

// The text as it was handed over: the copy button copies it, whatever the box shows.
QString &dialogText()
{
    static QString text;
    return text;
}

FormLayer &dialog()
{
    static FormLayer form({
        .layout = QStringLiteral("softAppCardData.xml"),
        .table = QStringLiteral("cardSlistData"),
        .fill =
            [](FormLayer &form, const JsonDocument &) {
                auto *box = form.element<QPlainTextEdit>(QStringLiteral("cdkey"));
                if (!box)
                    return;
                box->setReadOnly(true);
                box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
                styleScrollBars(box);
                box->setPlainText(shownText(dialogText(), kShownNoticeChars)); // copied whole
            },
        .submitted =
            [](FormLayer &, const JsonDocument &) {
                QGuiApplication::clipboard()->setText(dialogText());
                showTips(QStringLiteral("已复制到剪辑版"), TipTips, true);
            },
    });
    return form;
}

} // namespace

void openCardText(const QString &text)
{
    dialogText() = text;
    dialog().open();
}

QWidget *cardTextDialog()
{
    return dialog().root();
}
