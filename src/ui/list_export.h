#pragma once
// Export of a list page to a CSV file: the columns and captions as the header shows them, the
// cell texts as the list shows them (the text a copy cell copies), UTF-8 with a BOM and CRLF line
// ends, fields quoted as RFC 4180 says, so that spreadsheet programs in Chinese locales open it
// as it is.
//
// "导出当前页" writes the rows on screen. "导出全部" fetches every page one after another with the
// list's own request body (ListPage::requestBody: the filter or the page's keys) at the export
// page size, showing "layerExport.xml" over the window (rows so far / count, "取消") while the
// window stays live. The file is written to a temporary file beside the target and renamed only
// when the last page is in: a cancel, a refused or unreachable page or a write error leaves no
// file and says why.
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class ListPage;
class QWidget;

// A column of the export: the header caption, the reply key its cell shows and the template id
// of the element bound to it (0: none).
struct ExportColumn
{
    QString caption;
    QString key;
    int id = 0;
    bool operator==(const ExportColumn &) const = default;
};

// Every column of the row template, in order: its "name" and the first "bind" inside it (empty
// for a column of buttons only).
QList<ExportColumn> templateColumnBinds(const QByteArray &templateXml);
// The template columns that show a cell: those with a bind, except the check-box column ("复选").
QList<ExportColumn> exportColumns(const QByteArray &templateXml);
// The same for a page, also without the columns of its row buttons (the captions of "操作").
QList<ExportColumn> exportColumns(const ListPage &page);
QList<ExportColumn> templateColumnBinds(const ListPage &page);

// One field, quoted when it holds a comma, a quote, a line break or leading/trailing blanks.
QString csvField(const QString &text);
// The fields of one record joined by commas, ended by CRLF.
QString csvRecord(const QStringList &fields);
// What a file starts with: the UTF-8 byte order mark.
QByteArray csvFileStart();

// "<caption>-<yyyyMMdd-HHmm>.csv" in the documents folder; the caption is the page's menu
// caption, else its table name.
QString proposedExportPath(const ListPage &page, const QDateTime &now);

// Asks where to save; an empty answer ends the export. The default is the save dialog; tests
// answer without one.
using ExportFileChooser = std::function<QString(const QString &proposedPath)>;
void setExportFileChooser(ExportFileChooser chooser);

// Rows per request of "导出全部" (50, the largest the paging bar offers; tests use fewer to
// span several pages).
void setExportPageSize(int limit);
int exportPageSize();

enum class ExportScope { CurrentPage, AllPages };
// Asks for the file and exports; nothing when an export is already running.
void exportList(ListPage &page, ExportScope scope);

// The running export's progress layer ("@layerExport:main"), else nullptr.
QWidget *exportProgressLayer();
