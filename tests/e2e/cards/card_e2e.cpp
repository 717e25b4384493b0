#include "card_e2e.h"

#include "service_harness.h"
#include "support/widget_driver.h"
#include "toolkit/combo_box.h"
#include "toolkit/list_box.h"
#include "toolkit/names.h"
#include "ui/list_binding.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>
#include <sqlite3.h>

namespace cards {

QString storeValue(const servicetest::ServiceUnderTest &service, const QString &sql)
{
    sqlite3 *db = nullptr;
    QString value;
    // Read-only, so that a check cannot alter what it checks.
    if (sqlite3_open_v2(service.databasePath().toUtf8().constData(), &db, SQLITE_OPEN_READONLY,
                        nullptr) == SQLITE_OK) {
        // The service may be writing at this moment; a locked database is retried for up to two
        // seconds.
        sqlite3_busy_timeout(db, 2000);
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            value = QString::fromUtf8(
                reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
        // The statement has to go before the connection can close; both calls accept null, so
        // failed steps need no branch of their own.
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return value;
}

int rowWhere(ListBoxElement *list, const QString &column, const QString &value)
{
    const int c = columnIndex(list, column);
    for (int row = 0; list && row < list->rowCount(); ++row)
        if (list->cell(row, c) == value)
            return row;
    return -1;
}

QStringList columnCells(ListBoxElement *list, const QString &column)
{
    QStringList cells;
    const int c = columnIndex(list, column);
    for (int row = 0; list && row < list->rowCount(); ++row)
        cells << list->cell(row, c);
    return cells;
}

ComboBoxElement *combo(const QString &name)
{
    return elementByName<ComboBoxElement>(name);
}

void commitText(QWidget *box, const QString &text)
{
    box->setFocus();
    if (text.isEmpty()) {
        if (auto *line = qobject_cast<QLineEdit *>(box))
            line->clear();
        else if (auto *plain = qobject_cast<QPlainTextEdit *>(box))
            plain->clear();
        return;
    }
    // With everything selected, the commit replaces the old text instead of adding to it.
    if (auto *line = qobject_cast<QLineEdit *>(box))
        line->selectAll();
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(box))
        plain->selectAll();
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(box, &commit);
}

} // namespace cards
