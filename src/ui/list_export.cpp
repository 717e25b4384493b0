/*
 * Writes the rows of a list page to a CSV file, either those the list box holds or those of every
 * page fetched in turn. exportList settles the columns and the path, then hands them to
 * exportShownRows, which writes everything at once, or to an AllPagesExport owned by a progress
 * layer. That run is a chain: requestNext asks for one page, received writes its rows and asks for
 * the next, and the last page or a stop finishes the file, whose callback destroys the layer and
 * the run with it. Both ways share openTarget and the CSV helpers, and take their columns from the
 * page's row template. The file chooser and the page size are kept for the whole process.
 */
#include "ui/list_export.h"

#include "shell/file_folder.h"
#include "shell/layers.h"
#include "shell/routes.h"
#include "shell/settings.h"
#include "shell/views.h"
#include "toolkit/element.h"
#include "toolkit/events.h"
#include "toolkit/list_box.h"
#include "toolkit/names.h"
#include "ui/export_file.h"
#include "ui/list_header.h"
#include "ui/list_page.h"
#include "ui/reply.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeySequence>
#include <QSet>
#include <QShortcut>
#include <QXmlStreamReader>

#include <algorithm>
#include <memory>
#include <utility>

namespace {

const QString kLayerName = QStringLiteral("@layerExport:main");
constexpr int kBarWidth = 320; // the width of "@layerExport:track"

// Empty until setExportFileChooser fills it, and chooseFile shows the save dialog while it is
// empty.
ExportFileChooser &fileChooser()
{
    static ExportFileChooser chooser;
    return chooser;
}

// Read again for each request and for the last-page test, so it must not change during a run: the
// page number times the size would no longer be the rows asked for.
int &pageSize()
{
    static int limit = 50;
    return limit;
}

// A cancelled dialog gives an empty string, which is returned as it is and on which exportList
// ends.
QString chooseFile(const QString &proposed)
{
    const QString chosen =
        fileChooser()
            ? fileChooser()(proposed)
            : QFileDialog::getSaveFileName(QApplication::activeWindow(), QStringLiteral("导出"),
                                           proposed, QStringLiteral("CSV (*.csv)"));
    rememberFileFolder(chosen);
    return chosen;
}

// The first "bind" in the subtree of the element whose start tag was just read, with the id of
// its element; the reader ends on that element's end tag.
std::pair<QString, int> firstBindIn(QXmlStreamReader &r)
{
    QString bind;
    int id = 0;
    // Taken anew at each start tag until one has a non-empty bind, so the id counts only together
    // with a non-empty key.
    auto take = [&] {
        if (!bind.isEmpty())
            return;
        bind = r.attributes().value(QStringLiteral("bind")).toString();
        id = r.attributes().value(QStringLiteral("id")).toInt();
    };
    take();
    // Counts the open elements, starting with the one already read. The loop runs on to that
    // element's end tag even after a bind is found, because templateColumnBinds looks for the next
    // column from there. Malformed XML ends it through atEnd.
    int depth = 1;
    while (depth > 0 && !r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            ++depth;
            take();
        } else if (r.isEndElement()) {
            --depth;
        }
    }
    return {bind, id};
}

// The message a stopped export leaves; a modal note so that it is not missed like a toast.
void tellStopped(const QString &why)
{
    // When ask returns false the reason is still shown, as a tip.
    if (!ask(why + QStringLiteral(" 未保存文件."), nullptr, {}, true))
        showTips(why, TipError, true);
}

QString writeFailure(const QString &why)
{
    return QStringLiteral("文件写入失败(%1).").arg(why);
}

// Opens the file at path and queues the header row; says why and returns nullptr when it cannot.
std::unique_ptr<ExportFile> openTarget(const QString &path, const QList<ExportColumn> &columns,
                                       ExportFile::Failed failed)
{
    QString why;
    std::unique_ptr<ExportFile> file = ExportFile::open(path, std::move(failed), &why);
    if (!file) {
        tellStopped(
            QStringLiteral("无法写入文件 %1(%2).").arg(QDir::toNativeSeparators(path), why));
        return nullptr;
    }
    QStringList captions;
    for (const ExportColumn &c : columns)
        captions.append(c.caption);
    // The byte order mark and the captions go in here, once, so later writes add records only, and
    // an export without rows still has its header line.
    file->write(csvFileStart() + csvRecord(captions).toUtf8());
    return file;
}

// One running "导出全部": owned by its progress layer, so closing the layer (cancel) ends it and
// drops any reply still under way.
class AllPagesExport : public QObject
{
  public:
    AllPagesExport(QWidget *layer, ListPage &page, QList<ExportColumn> columns)
        : QObject(layer), layer_(layer), page_(page), pageElement_(page.element()),
          columns_(std::move(columns))
    {
        // Without a first column the key is empty, and received then writes every row without
        // looking for repeats.
        idKey_ = page.spec().columns.value(0);
    }

    // Opens the file with the header row; false (and said why) when it cannot be written.
    bool openFile(const QString &path)
    {
        // A write failure comes back through this callback and ends the run as a cancel does, with
        // the write error as the reason.
        file_ = openTarget(path, columns_, [this](const QString &why) { stop(writeFailure(why)); });
        return file_ != nullptr;
    }

    void requestNext()
    {
        if (!pageOpen())
            return stop(QStringLiteral("列表已关闭, 导出已停止."));
        // Raised before sending, so pages count from 1 and refused names the page that was asked
        // for.
        ++pageNumber_;
        // The request's own messages are switched off because refused tells the reason itself,
        // with the page number.
        const bool sent =
            sendFor(layer_, page_.spec().action, page_.requestBody(pageNumber_, pageSize()),
                    {
                        .success = [this](const JsonDocument &reply) { received(reply); },
                        .failure =
                            [this](const JsonDocument &reply) {
                                refused(reply.getText(QStringLiteral("msg")));
                            },
                        .unreachable = [this] { refused(QString::fromUtf8(kNetworkErrorMessage)); },
                        .showMessage = false,
                        .showUnreachable = false,
                    },
                    Guard::None);
        // No reply will call back for a request that was not sent, so the run has to be ended
        // here.
        if (!sent)
            refused(QString::fromUtf8(kClientErrorMessage));
    }

    void cancel() { stop(QStringLiteral("导出已取消.")); }

  private:
    // The element kept from the start must be live and still be the page's own: a page that has
    // since got another element counts as closed. The live check comes first, so page_ is not
    // touched once the element is gone.
    bool pageOpen() const { return isLive(pageElement_) && page_.element() == pageElement_; }

    void received(const JsonDocument &reply)
    {
        // After a stop the layer, and the run with it, lives on until the file's finish calls
        // back, so a reply can still arrive in between.
        if (!file_)
            return;
        if (!pageOpen())
            return stop(QStringLiteral("列表已关闭, 导出已停止."));
        // Taken from every reply, so the progress and the last-page test follow a count that
        // changes during the run.
        count_ = reply.getInt(QStringLiteral("count"));
        const int n = reply.countOf(QStringLiteral("data"));
        QString text;
        for (int i = 0; i < n; ++i) {
            const QString prefix = QStringLiteral("data[%1].").arg(i);
            // Rows that moved between pages while the export ran (rows added or removed ahead
            // of them) would come twice: each row is written once, by the id in the list's first
            // column. A row that moved onto a page already fetched is not seen again; the next
            // export has it.
            const QString id = idKey_.isEmpty() ? QString() : reply.getText(prefix + idKey_);
            // A row without an id cannot be told from another, so it is always written.
            if (!id.isEmpty() && seen_.contains(id))
                continue;
            seen_.insert(id);
            QStringList fields;
            fields.reserve(columns_.size());
            for (const ExportColumn &c : columns_)
                fields.append(reply.getText(prefix + c.key));
            text += csvRecord(fields);
            ++written_;
        }
        file_->write(text.toUtf8());
        showProgress();
        // With 50 rows a page and a count of 120, pages 1 and 2 reach 50 and 100 and the run goes
        // on; page 3 reaches 150 and ends it. An empty page ends it whatever the count says, or a
        // count too high would keep it asking. n includes skipped repeats, so a page of nothing
        // but repeats does not end the run.
        const bool last = n == 0 || qint64(pageNumber_) * pageSize() >= count_;
        if (!last)
            return requestNext();
        // The layer stays, all rows counted, until the file is in place; "取消" cannot undo that.
        const QString name = QFileInfo(file_->fileName()).fileName();
        const int rows = written_;
        // Emptying file_ turns a later cancel into a no-op. The callback captures copies and not
        // the run, since destroying the layer deletes the run before the message is shown.
        std::unique_ptr<ExportFile> file = std::move(file_);
        file->finish(true, [layer = layer_, name, rows](const QString &error) {
            destroyElement(layer); // the run goes with it
            if (!error.isEmpty())
                return tellStopped(writeFailure(error));
            showTips(QStringLiteral("已导出 %1 行到 %2").arg(rows).arg(name), TipOk, true);
        });
    }

    void refused(const QString &why)
    {
        stop(QStringLiteral("第 %1 页未能取得(%2), 导出已停止.").arg(pageNumber_).arg(why));
    }

    void showProgress()
    {
        setElementText(elementByName(QStringLiteral("@layerExport:msg")),
                       QStringLiteral("已导出 %1 / %2 行").arg(written_).arg(count_));
        // With 50 of 120 rows written the bar is 50 * 320 / 120 = 133 wide. The minimum keeps it
        // within the track when the count drops below the rows written, and a count of 0 is never
        // divided by.
        const int width = count_ > 0 ? int(qMin<qint64>(written_, count_) * kBarWidth / count_) : 0;
        setLayoutWidth(elementByName(QStringLiteral("@layerExport:bar")), QString::number(width));
    }

    // The first reason wins: whatever comes after it finds no file and tells nothing.
    void stop(const QString &why)
    {
        if (!file_) // stopped or finishing already
            return;
        // The layer closes and the reason is told once the temporary file is gone.
        std::unique_ptr<ExportFile> file = std::move(file_);
        file->finish(false, [layer = layer_, why](const QString &) {
            destroyElement(layer); // the run goes with it
            tellStopped(why);
        });
    }

    Element layer_;
    ListPage &page_;
    Element pageElement_;
    QList<ExportColumn> columns_;
    // Also marks the run as active: it is null before openFile and again once the run is stopping
    // or finishing.
    std::unique_ptr<ExportFile> file_;
    QString idKey_;
    // Ids of the rows read so far, over all pages and not just the last one.
    QSet<QString> seen_;
    int pageNumber_ = 0;
    qint64 count_ = 0;
    int written_ = 0;
};

void exportShownRows(ListPage &page, const QList<ExportColumn> &columns, const QString &path)
{
    // A write failure is told by the finish, which commits nothing after one.
    std::unique_ptr<ExportFile> file = openTarget(path, columns, {});
    if (!file)
        return;
    auto *box = qobject_cast<ListBoxElement *>(page.list());
    QString text;
    // A list that is not a list box counts as having no rows, which leaves a file with the header
    // line alone.
    const int rows = box ? box->rowCount() : 0;
    for (int row = 0; row < rows; ++row) {
        QStringList fields;
        for (const ExportColumn &c : columns)
            fields.append(box->cell(row, box->columnOf(c.key)));
        text += csvRecord(fields);
    }
    file->write(text.toUtf8());
    const QString name = QFileInfo(path).fileName();
    file->finish(true, [rows, name](const QString &error) {
        if (!error.isEmpty())
            return tellStopped(writeFailure(error));
        showTips(QStringLiteral("已导出 %1 行到 %2").arg(rows).arg(name), TipOk, true);
    });
}

} // namespace

QList<ExportColumn> templateColumnBinds(const QByteArray &templateXml)
{
    QXmlStreamReader r(templateXml);
    if (!r.readNextStartElement() || !r.readNextStartElement()) // the root, the row layout
        return {};
    QList<ExportColumn> columns;
    while (r.readNextStartElement()) {
        // Read before firstBindIn, which moves the reader past this start tag.
        const QString caption = r.attributes().value(QStringLiteral("name")).toString();
        const auto [key, id] = firstBindIn(r);
        columns.append({caption, key, id});
    }
    // A template broken halfway gives no columns at all, not the ones read up to the error.
    return r.hasError() ? QList<ExportColumn>() : columns;
}

// Dropping columns shifts the positions, so an index among the row's column boxes fits only the
// list from templateColumnBinds.
QList<ExportColumn> exportColumns(const QByteArray &templateXml)
{
    QList<ExportColumn> columns = templateColumnBinds(templateXml);
    columns.removeIf([](const ExportColumn &c) {
        return c.key.isEmpty() || c.caption == QStringView(kCheckColumnName);
    });
    return columns;
}

namespace {
// Read from disk on each call. A file that cannot be opened gives empty bytes, hence no columns,
// and exportList then ends without asking for a path.
QByteArray rowTemplateOf(const ListPage &page)
{
    QFile file(settings().viewsDir + page.spec().rowTemplate);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

QList<ExportColumn> exportColumns(const ListPage &page)
{
    QList<ExportColumn> columns = exportColumns(rowTemplateOf(page));
    columns.removeIf([&page](const ExportColumn &c) {
        // An id of 0 means the bound element has none, so it must not match a button whose id is 0
        // too.
        return std::any_of(page.spec().actions.begin(), page.spec().actions.end(),
                           [&c](const RowButton &b) { return c.id != 0 && b.id == c.id; });
    });
    return columns;
}

QList<ExportColumn> templateColumnBinds(const ListPage &page)
{
    return templateColumnBinds(rowTemplateOf(page));
}

QString csvField(const QString &text)
{
    const bool quote = text.contains(u',') || text.contains(u'"') || text.contains(u'\n') ||
                       text.contains(u'\r') || text != text.trimmed();
    if (!quote)
        return text;
    QString quoted = text;
    // Inner quotes are doubled before the outer ones are added, which must stay single: a"b
    // becomes "a""b".
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QString csvRecord(const QStringList &fields)
{
    QStringList out;
    out.reserve(fields.size());
    for (const QString &f : fields)
        out.append(csvField(f));
    return out.join(u',') + QStringLiteral("\r\n");
}

QByteArray csvFileStart()
{
    return QByteArrayLiteral("\xEF\xBB\xBF");
}

QString proposedExportPath(const ListPage &page, const QDateTime &now)
{
    QString caption = page.spec().table;
    // The loop does not stop at a match, so the last route of this page that has a caption
    // decides.
    for (const Route &route : routeTable())
        if (route.page == static_cast<const PageFlow *>(&page) && !route.caption.isEmpty())
            caption = route.caption;
    // A slash would be taken for a folder separator in the path: "a/b" becomes "a-b".
    caption.replace(u'/', u'-');
    return QDir(fileDialogFolder())
        .filePath(QStringLiteral("%1-%2.csv")
                      .arg(caption, now.toString(QStringLiteral("yyyyMMdd-HHmm"))));
}

void setExportFileChooser(ExportFileChooser chooser)
{
    fileChooser() = std::move(chooser);
}

// Zero or less puts the default of 50 back.
void setExportPageSize(int limit)
{
    pageSize() = limit > 0 ? limit : 50;
}

int exportPageSize()
{
    return pageSize();
}

QWidget *exportProgressLayer()
{
    return elementByName(kLayerName);
}

void exportList(ListPage &page, ExportScope scope)
{
    // The progress layer doubles as the sign of a running export, and while it exists neither
    // scope starts.
    if (!page.isOpen() || exportProgressLayer())
        return;
    const QList<ExportColumn> columns = exportColumns(page);
    if (columns.isEmpty())
        return;
    const QString path = chooseFile(proposedExportPath(page, QDateTime::currentDateTime()));
    // Asked again because the page can close while the save dialog is open.
    if (path.isEmpty() || !page.isOpen())
        return;
    if (scope == ExportScope::CurrentPage)
        return exportShownRows(page, columns, path);

    Element layer;
    if (!loadViewSilently(hostOf(QStringLiteral("main")), layer, QStringLiteral("layerExport.xml")))
        return tellStopped(QStringLiteral("导出窗口载入失败."));
    setTopmost(layer, true);
    auto *run = new AllPagesExport(layer, page, columns);
    // openTarget has already told the reason, and destroying the layer deletes the run too.
    if (!run->openFile(path)) {
        destroyElement(layer);
        return;
    }
    registerEvent(elementByName(QStringLiteral("@layerExport:cancel")), Event::Click,
                  [run] { run->cancel(); });
    // Works only while the focus is inside the layer, which is why the cancel button is given the
    // focus below.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), layer, nullptr, nullptr,
                                 Qt::WidgetWithChildrenShortcut);
    QObject::connect(escape, &QShortcut::activated, run, [run] { run->cancel(); });
    if (QWidget *cancel = elementByName(QStringLiteral("@layerExport:cancel")))
        cancel->setFocus();
    // Comes last because a request that fails at once already starts the stop that destroys the
    // layer, so run must not be used after it.
    run->requestNext();
}
