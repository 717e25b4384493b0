/*
 * Holds the number-to-text pairs for account type and state in both directions, and connects the
 * code buttons to the picture decoder.
 */
#include "pages/payments/payment_rules.h"

#include "pages/payments/code_picture.h"
#include "toolkit/events.h"
#include "ui/combo_fill.h"
#include "ui/form_layer.h"

void fillAccountTypes(QWidget *combo)
{
    // Clearing first keeps a repeated call from doubling the items.
    clearCombo(combo);
    addComboItem(combo, QStringLiteral("支付宝收款码"), 1);
    addComboItem(combo, QStringLiteral("微信收款码"), 2);
}

int accountTypeOfText(const QString &text)
{
    // List cells use the short "支付宝", not the combo's longer label, and the match is exact.
    return text == QStringLiteral("支付宝") ? 1 : 2;
}

void fillPaymentStates(QWidget *combo)
{
    clearCombo(combo);
    addComboItem(combo, QStringLiteral("正常"), 0);
    addComboItem(combo, QStringLiteral("停用"), 1);
}

int paymentStateOfText(const QString &text)
{
    return text == QStringLiteral("正常") ? 0 : 1;
}

void wireCodeButtons(FormLayer &form)
{
    // The handler keeps a reference, so the form must outlive it.
    registerEvent(form.element(QStringLiteral("add")), Event::Click,
                  [&form] { decodeCodePicture(form); });
    registerEvent(form.element(QStringLiteral("link")), Event::Click, [] { offerDecodePage(); });
}
