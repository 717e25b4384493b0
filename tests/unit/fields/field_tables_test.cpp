// Each form's and filter's field table, row by row, against the edge cases of the row's rule
// (its byte bounds in ASCII, Chinese and emoji, blank texts, number bounds and whole-part
// characters): the client's check and the service's reader of the value as the client sends it
// agree on every case.
#include "core/fields.h"
#include "pages/account/home_page.h"
#include "pages/agents/agent_forms.h"
#include "pages/agents/agent_layers.h"
#include "pages/agents/recharge_cards.h"
#include "pages/cards/card_list.h"
#include "pages/cards/card_log.h"
#include "pages/payments/account_page.h"
#include "pages/payments/fixed_code_layer.h"
#include "pages/software/card_creation.h"
#include "pages/store/category_page.h"
#include "pages/store/goods_layer.h"
#include "pages/users/code_list.h"
#include "pages/users/holder_dialogs.h"
#include "pages/users/user_list.h"
#include "ui/filter_layer.h"
#include "ui/form_layer.h"
#include "ui/number_text.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

using Tables = QList<std::pair<QString, const QList<FormField> *>>;

Tables allTables()
{
    Tables tables;
    auto form = [&tables](const char *name, FormLayer &layer) {
        tables.append({QString::fromLatin1(name), &layer.spec().fields});
    };
    auto filter = [&tables](const char *name, FilterLayer &layer) {
        tables.append({QString::fromLatin1(name), &layer.form().spec().fields});
    };
    form("user edit", userEditForm());
    filter("user filter", userFilterLayer());
    form("code edit", codeEditForm());
    filter("code filter", codeFilterLayer());
    form("user data", holderDataDialog(Holder::User));
    form("code data", holderDataDialog(Holder::Code));
    form("user device", holderDeviceDialog(Holder::User));
    form("code device", holderDeviceDialog(Holder::Code));
    form("user password", userPasswordDialog());
    form("agent edit", agentEditForm());
    form("agent add", agentAddForm());
    form("agent balance", agentBalanceForm());
    form("agent password", agentPasswordForm());
    form("agent card price", agentPriceForm());
    form("recharge cards", rechargeCardForm());
    filter("card filter", cardFilterLayer());
    filter("card usage filter", cardLogFilterLayer());
    form("card creation", cardCreationLayer());
    form("renewal", renewalLayer());
    form("category add", categoryAddForm());
    form("category edit", categoryEditForm());
    form("goods add", goodsAddForm());
    form("goods edit", goodsEditForm());
    form("payment account add", accountAddForm());
    form("payment account edit", accountEditForm());
    form("fixed code add", fixedCodeAddForm());
    form("fixed code edit", fixedCodeEditForm());
    return tables;
}

// A text of the given GBK bytes made of one repeated character of two bytes (an odd count
// ends in an ASCII letter).
QString ofBytes(int bytes, const QString &wide)
{
    return wide.repeated(bytes / 2) + (bytes % 2 ? u"a"_s : QString());
}

QStringList textCases(const FieldRule &rule)
{
    QStringList cases{QString(), u"   "_s, u"\u3000\u3000"_s, u" a "_s, u"Ａ"_s, u"a中"_s};
    QList<int> sizes{rule.minBytes - 1, rule.minBytes, rule.minBytes + 1};
    if (rule.maxBytes < 2000)
        sizes << rule.maxBytes - 1 << rule.maxBytes << rule.maxBytes + 1;
    else
        sizes << 1200;
    for (const int bytes : sizes) {
        if (bytes < 0)
            continue;
        cases << QString(bytes, u'a') << ofBytes(bytes, u"中"_s) << ofBytes(bytes, u"😀"_s)
              << u" "_s + QString(qMax(0, bytes - 1), u'a');
    }
    if (!rule.contains.isEmpty()) {
        const QStringList plain = cases;
        for (const QString &text : plain)
            cases << rule.contains + text;
    }
    return cases;
}

// Around the rule's bounds; with whole-part characters, around those in units of unit (1 for
// whole numbers, 100 cents for money).
QList<qint64> boundsOf(const FieldRule &rule, qint64 unit)
{
    QList<qint64> values{0, -1, 1};
    for (const qint64 bound : {rule.min, rule.max})
        if (bound > INT64_MIN / 2 && bound < INT64_MAX / 2)
            values << bound - 1 << bound << bound + 1;
    if (rule.wholeChars > 0) {
        qint64 ten = unit;
        for (int i = 0; i < rule.wholeChars; ++i)
            ten *= 10;
        values << ten - 1 << ten << -(ten / 10 - 1) << -(ten / 10) << -(ten / 10 - unit)
               << -(ten / 10 + unit);
    }
    return values;
}

struct Verdicts
{
    bool client;
    bool service;
};

Verdicts judge(const FormField &field, const QString &typed)
{
    const QString key = field.key.isEmpty() ? u"value"_s : field.key;
    JsonDocument body = JsonDocument::newObject();
    const QString sent = field.spacesDropped ? withoutSpaces(typed) : typed;
    const bool client = fieldTextFits(field, sent);
    bool service = false;
    switch (field.kind) {
    case FieldKind::Int64:
        body.setInt64(key, leadingInt64(sent));
        service = service::intField(body, key, field.rule).has_value();
        break;
    case FieldKind::Money:
        body.setDouble(key, leadingDouble(sent));
        service = service::moneyField(body, key, field.rule).has_value();
        break;
    default:
        body.setText(key, sent);
        service = service::textField(body, key, field.rule).has_value();
        break;
    }
    return {client, service};
}

QStringList casesOf(const FormField &field)
{
    if (field.kind == FieldKind::Int64) {
        QStringList cases{QString(), u"中"_s};
        for (const qint64 value : boundsOf(field.rule, 1))
            cases << QString::number(value);
        return cases;
    }
    if (field.kind == FieldKind::Money) {
        QStringList cases{QString(), u"中"_s};
        for (const qint64 cents : boundsOf(field.rule, 100))
            cases << QString::number(double(cents) / 100.0, 'f', 2);
        return cases;
    }
    return textCases(field.rule);
}

TEST(FieldTables, ClientAndServiceAgreeOnEveryRow)
{
    int rows = 0;
    for (const auto &[name, fields] : allTables()) {
        ASSERT_FALSE(fields->isEmpty()) << name.toStdString();
        for (const FormField &field : *fields) {
            // Rules across fields and the choosers' picks are the form's own; kept ids are not
            // typed.
            if (field.message.isEmpty() || field.holds || field.kept ||
                field.kind == FieldKind::Chooser || field.kind == FieldKind::Checked)
                continue;
            ++rows;
            for (const QString &typed : casesOf(field)) {
                const Verdicts v = judge(field, typed);
                EXPECT_EQ(v.client, v.service)
                    << name.toStdString() << ", " << field.element.toStdString() << " ("
                    << field.message.toStdString() << "): \"" << typed.toStdString() << "\"";
            }
        }
    }
    EXPECT_GT(rows, 0);
}

// The cases mean something only if both sides refuse some and pass some of each row.
TEST(FieldTables, EveryCheckedRowPassesAndRefusesSomeCase)
{
    for (const auto &[name, fields] : allTables())
        for (const FormField &field : *fields) {
            if (field.message.isEmpty() || field.holds || field.kept ||
                field.kind == FieldKind::Chooser || field.kind == FieldKind::Checked)
                continue;
            bool passed = false;
            bool refused = false;
            for (const QString &typed : casesOf(field))
                (judge(field, typed).client ? passed : refused) = true;
            EXPECT_TRUE(passed && refused)
                << name.toStdString() << ", " << field.element.toStdString();
        }
}

} // namespace
