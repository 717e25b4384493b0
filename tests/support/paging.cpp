/*
 * Looks the bar's buttons up by object name on each call, so the answers follow the bar as it
 * changes; captions, checked state and lookup by caption share one filtered list.
 */
#include "support/paging.h"

#include <QAbstractButton>
#include <QStringList>

namespace driver {

QWidget *pagingElement(QWidget *host, const QString &name)
{
    return host ? host->findChild<QWidget *>(name) : nullptr;
}

namespace {
QList<QAbstractButton *> shownPageButtons(QWidget *host)
{
    QList<QAbstractButton *> buttons;
    // Slots run in name order and missing ones are skipped: page1 to page3 captioned 4, 5 and 6
    // give "4 5 6". isHidden() asks about the button itself, so an invisible ancestor does not
    // drop it.
    for (int i = 1; i <= 7; ++i)
        if (auto *b = qobject_cast<QAbstractButton *>(
                pagingElement(host, QStringLiteral("page%1").arg(i)));
            b && !b->isHidden())
            buttons.append(b);
    return buttons;
}
} // namespace

QString shownPages(QWidget *host)
{
    QStringList captions;
    for (QAbstractButton *b : shownPageButtons(host))
        captions << b->text();
    return captions.join(u' ');
}

QString checkedPage(QWidget *host)
{
    for (QAbstractButton *b : shownPageButtons(host))
        if (b->isChecked())
            return b->text();
    return {};
}

QAbstractButton *pageButton(QWidget *host, const QString &caption)
{
    for (QAbstractButton *b : shownPageButtons(host))
        if (b->text() == caption)
            return b;
    return nullptr;
}

} // namespace driver
