#include "pages/payments/payment_rules.h"

#include "pages/payments/code_picture.h"
#include "toolkit/events.h"
#include "ui/combo_fill.h"
#include "ui/form_layer.h"
#include "json/json_document.h"

using namespace Qt::StringLiterals;

void fillAccountTypes(QWidget *combo)
{
    setComboItems(combo, {{u"支付宝收款码"_s, 1}, {u"微信收款码"_s, 2}});
}

int accountTypeOfText(const QString &text)
{
    return text == u"支付宝"_s ? 1 : 2;
}

void fillPaymentStates(QWidget *combo)
{
    setComboItems(combo, {{u"正常"_s, 0}, {u"停用"_s, 1}});
}

int paymentStateOfText(const QString &text)
{
    return text == u"正常"_s ? 0 : 1;
}

void paymentStateAsId(JsonDocument &row)
{
    row.setInt(u"state"_s, paymentStateOfText(row.getText(u"state"_s)));
}

void wireCodeButtons(FormLayer &form)
{
    registerEvent(form.element(u"add"_s), Event::Click, [&form] { decodeCodePicture(form); });
    registerEvent(form.element(u"link"_s), Event::Click, [] { offerDecodePage(); });
}
