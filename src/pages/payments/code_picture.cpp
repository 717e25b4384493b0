#include "pages/payments/code_picture.h"

#include "shell/external_links.h"
#include "shell/layers.h"
#include "ui/picture_code.h"

using namespace Qt::StringLiterals;

void decodeCodePicture(FormLayer &form)
{
    readCodeFromPicture(
        form, u"code"_s,
        {.title = u"选择没有金额的收款码"_s, .filter = u"图片文件 (*.jpg *.png *.bmp)"_s},
        u"二维码解析失败."_s);
}

void offerDecodePage()
{
    const QString address = qrDecodePageAddress();
    openAddress(address);
    if (copyText(address))
        showTips(u"已为您自动将二维码解析网址复制到剪辑板,如未弹出网址,可手动至浏览器中粘贴."_s,
                 TipTips, true);
}

void setCodePictureChooser(std::function<QString()> fn)
{
    setPictureChooser(std::move(fn));
}
