#include "ui/page_keys.h"

#include "shell/views.h"
#include "toolkit/names.h"
#include "ui/combo_fill.h"
#include "ui/list_page.h"
#include "json/json_document.h"

namespace {

QWidget *keyElement(const ListPage &page, const QString &name)
{
    return name.startsWith(u'@') ? elementByName(name) : page.named(name);
}

} // namespace

PageKey chooserKey(const QString &key, const QString &element, const ComboItems &choices)
{
    return {key, PageKey::From::Chooser, element, 0, choices};
}

PageKey chooserKey(const QString &key, const QString &element, const QStringList &captions)
{
    ComboItems choices;
    for (const QString &caption : captions)
        choices.append({caption, choices.size()});
    return chooserKey(key, element, choices);
}

PageKey textKey(const QString &key, const QString &element)
{
    return {key, PageKey::From::Text, element};
}

PageKey parameterKey(const QString &key, const QString &parameter)
{
    return {key, PageKey::From::Parameter, parameter};
}

PageKey rowKey(const QString &key, const QString &column)
{
    return {key, PageKey::From::Row, column};
}

PageKey fixedKey(const QString &key, qint64 value)
{
    return {key, PageKey::From::Fixed, {}, value};
}

void fillKeyChoosers(const ListPage &page, const QList<PageKey> &keys)
{
    for (const PageKey &k : keys)
        if (k.from == PageKey::From::Chooser && !k.choices.isEmpty())
            addComboItems(keyElement(page, k.name), k.choices);
}

void askKeyChoosers(const ListPage &page, const QList<PageKey> &keys)
{
    for (const PageKey &k : keys)
        if (k.from == PageKey::From::Chooser && k.ask)
            k.ask(keyElement(page, k.name));
}

bool writePageKeys(const ListPage &page, const QList<PageKey> &keys, JsonDocument &body, int row)
{
    bool rowKnown = true;
    for (const PageKey &k : keys) {
        switch (k.from) {
        case PageKey::From::Chooser:
            body.setInt64(k.key, comboValue(keyElement(page, k.name)));
            break;
        case PageKey::From::Text:
            body.setText(k.key, editText(keyElement(page, k.name)));
            break;
        case PageKey::From::Parameter:
            body.setInt64(k.key, page.parameters().getInt64(k.name));
            break;
        case PageKey::From::Row: {
            const qint64 value = page.row(row).getInt64(k.name);
            rowKnown = rowKnown && value != 0;
            body.setInt64(k.key, value);
            break;
        }
        case PageKey::From::Fixed:
            body.setInt64(k.key, k.value);
            break;
        }
    }
    return rowKnown;
}

void writeOpeningKeys(const QList<PageKey> &keys, JsonDocument &body)
{
    for (const PageKey &k : keys) {
        if (k.from == PageKey::From::Text)
            body.setText(k.key, QString());
        else if (k.from == PageKey::From::Chooser)
            body.setInt64(k.key, k.choices.isEmpty() ? 0 : k.choices.first().second);
        else
            body.setInt64(k.key, k.from == PageKey::From::Fixed ? k.value : 0);
    }
}
