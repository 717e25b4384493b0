#pragma once
// What the payment pages share: the account type and the state as forms choose them and rows
// show them, and the code field's buttons.
#include <QString>

class FormLayer;
class JsonDocument;
class QWidget;

// Type 1 "支付宝收款码", 2 "微信收款码"; a row's "支付宝" edits as 1, anything else as 2.
void fillAccountTypes(QWidget *combo);
int accountTypeOfText(const QString &text);
// State 0 "正常", 1 "停用"; a row's "正常" edits as 0, anything else as 1.
void fillPaymentStates(QWidget *combo);
int paymentStateOfText(const QString &text);
// A row opened for editing: its "state" text as the state id.
void paymentStateAsId(JsonDocument &row);

// Wires the form's "add" (decode a picture) and "link" (online decoding page) buttons.
void wireCodeButtons(FormLayer &form);
