#include "pages/payments/code_picture.h"

#include "net/request_dispatcher.h"
#include "shell/external_links.h"
#include "shell/file_folder.h"
#include "shell/layers.h"
#include "shell/views.h"
#include "toolkit/qr_reader.h"
#include "ui/form_layer.h"

#include <QFileDialog>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace {

std::function<QString()> &chooser()
{
    static std::function<QString()> fn;
    return fn;
}

QString choosePicture()
{
    if (chooser())
        return chooser()();
    QWidget *host = hostOf(u"main"_s);
    const QString chosen =
        QFileDialog::getOpenFileName(host ? host->window() : nullptr, u"选择没有金额的收款码"_s,
                                     fileDialogFolder(), u"图片文件 (*.jpg *.png *.bmp)"_s);
    rememberFileFolder(chosen);
    return chosen;
}

} // namespace

void decodeCodePicture(FormLayer &form)
{
    const QString path = choosePicture();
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
        [&form, opening](const QByteArray &result) {
            hideLoading();
            if (!opening || form.root() != opening)
                return;
            if (result.startsWith('1'))
                form.setText(u"code"_s, QString::fromUtf8(result.mid(1)));
            else
                showTips(u"二维码解析失败."_s);
        });
}

void offerDecodePage()
{
    const QString address = qrDecodePageAddress();
    openAddress(address);
    if (copyText(address))
        showTips(QStringLiteral(
                     "已为您自动将二维码解析网址复制到剪辑板,如未弹出网址,可手动至浏览器中粘贴."),
                 TipTips, true);
}

void setCodePictureChooser(std::function<QString()> fn)
{
    chooser() = std::move(fn);
}
