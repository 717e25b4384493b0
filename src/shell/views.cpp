#include "shell/views.h"

#include "shell/layers.h"
#include "shell/settings.h"
#include "toolkit/layout_loader.h"
#include "toolkit/shown_text.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextEdit>

namespace {

bool load(QWidget *parent, Element &page, const QString &file, bool withTips, bool hidden = false)
{
    if (!isLive(parent)) {
        if (withTips)
            showTips(QStringLiteral("未匹配到父对象"), TipError, true);
        return false;
    }
    const QString path = settings().viewsDir + file;
    if (!fileExists(path)) {
        if (withTips)
            showTips(QStringLiteral("未找到到欲载入的视图."), TipError, true);
        return false;
    }
    QString error;
    // The two returns above leave page as it was. From here its old value is overwritten, with
    // null when the load fails, so close a page that is still open before reusing its handle.
    page = loadLayoutFile(path, parent, &error, hidden);
    if (!page) {
        qWarning("layout %s did not load: %s", qPrintable(file), qPrintable(error));
        if (withTips)
            showTips(QStringLiteral("视图载入失败."), TipError, true);
        return false;
    }
    return true;
}

void slim(QScrollBar *bar)
{
    setStyleClass(bar, QStringLiteral("slim"));
}

} // namespace

bool loadView(QWidget *parent, Element &page, const QString &file)
{
    return load(parent, page, file, true);
}

bool loadViewSilently(QWidget *parent, Element &page, const QString &file)
{
    return load(parent, page, file, false);
}

bool loadViewHidden(QWidget *parent, Element &page, const QString &file)
{
    return load(parent, page, file, false, true);
}

QString editText(QWidget *edit)
{
    if (!isLive(edit))
        return {};
    if (auto *e = qobject_cast<QLineEdit *>(edit))
        return e->text();
    if (auto *e = qobject_cast<QPlainTextEdit *>(edit))
        return e->toPlainText();
    if (auto *e = qobject_cast<QTextEdit *>(edit))
        return e->toPlainText();
    // Anything that is not an edit ends here, so a live label or button yields its caption, not an
    // empty string.
    return elementText(edit);
}

bool setEditText(QWidget *edit, const QString &text)
{
    if (!isLive(edit))
        return false;
    return setElementText(edit, text);
}

QString buttonText(QWidget *button)
{
    if (!isLive(button))
        return {};
    if (auto *b = qobject_cast<QAbstractButton *>(button))
        return b->text();
    return {};
}

bool fileExists(const QString &path)
{
    // exists() is true for a folder too, so load() still has to check the loader's result.
    return !path.isEmpty() && QFileInfo::exists(path);
}

void styleScrollBars(QWidget *view)
{
    auto *area = qobject_cast<QAbstractScrollArea *>(view);
    if (!isLive(area) || area->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff)
        return;
    slim(area->verticalScrollBar());
    if (area->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        slim(area->horizontalScrollBar());
}

void showLongText(QWidget *edit, const QString &text)
{
    auto *box = qobject_cast<QPlainTextEdit *>(edit);
    if (!isLive(box))
        return;
    box->setReadOnly(true);
    styleScrollBars(box);
    box->setPlainText(shownText(text, kShownNoticeChars));
}

QWidget *hostOf(const QString &parent)
{
    return elementByName(QLatin1Char('@') + parent + QStringLiteral(":body"));
}

void closePage(Element &page)
{
    if (isLive(page))
        retireElement(page);
    // Cleared by hand because a QPointer turns null only when the widget is deleted, and retiring
    // puts that off.
    page = nullptr;
}

bool loadView(QWidget *parent, Element &page, const QString &file, ViewLoading how)
{
    return how == ViewLoading::Loader ? loadView(parent, page, file)
                                      : loadViewSilently(parent, page, file);
}
