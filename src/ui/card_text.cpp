#include "ui/card_text.h"

#include "shell/layers.h"
#include "shell/views.h"
#include "ui/form_layer.h"

#include <QClipboard>
#include <QGuiApplication>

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
                showLongText(form.element(QStringLiteral("cdkey")), dialogText()); // copied whole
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
    // Stored before open(), because fill reads it while the form opens.
    dialogText() = text;
    dialog().open();
}

QWidget *cardTextDialog()
{
    return dialog().root();
}
