#include "ui/picture_code.h"

#include "net/request_dispatcher.h"
#include "shell/file_folder.h"
#include "shell/layers.h"
#include "shell/views.h"
#include "toolkit/qr_reader.h"
#include "ui/form_layer.h"

#include <QFileDialog>
#include <QPointer>

namespace {

std::function<QString()> &chooser()
{
    static std::function<QString()> fn;
    return fn;
}

QString choosePicture(const PictureChoice &choice)
{
    if (chooser())
        return chooser()();
    QWidget *host = hostOf(QStringLiteral("main"));
    const QString chosen = QFileDialog::getOpenFileName(
        host ? host->window() : nullptr, choice.title, fileDialogFolder(), choice.filter);
    rememberFileFolder(chosen);
    return chosen;
}

} // namespace

void readCodeFromPicture(FormLayer &form, const QString &field, const PictureChoice &choice,
                         const QString &failure)
{
    const QString path = choosePicture(choice);
    if (path.isEmpty() || !form.isOpen() || !beginLoading())
        return;
    // The reply belongs to this opening of the form only.
    const QPointer<QWidget> opening = form.root();
    RequestDispatcher::instance()->runOnWorker(
        [path] {
            QString text;
            QByteArray result;
            if (QrReader::decodeFile(path, text))
                result = QByteArray("1").append(text.toUtf8());
            return result;
        },
        [&form, opening, field, failure](const QByteArray &result) {
            hideLoading();
            if (!opening || form.root() != opening)
                return;
            if (result.startsWith('1'))
                form.setText(field, QString::fromUtf8(result.mid(1)));
            else
                showTips(failure);
        });
}

void setPictureChooser(std::function<QString()> fn)
{
    chooser() = std::move(fn);
}
