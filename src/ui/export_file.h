#pragma once
// The file an export writes: a temporary file beside the target (QSaveFile) that is renamed
// onto the target only when the export ends well. Everything after opening happens on a worker
// thread of the file's own, in the order asked, so that the disk never holds up the UI thread:
// the commit flushes and syncs the file, which on a busy disk alone takes tens of milliseconds.
// Outcomes come back on the UI thread.
#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class ExportFile : public QObject
{
  public:
    using Failed = std::function<void(const QString &why)>;

    // Opens the temporary file on the calling thread (its failure is the export's first answer).
    // A write that fails later is reported once through failed, on the UI thread, unless the
    // ExportFile is gone by then. nullptr, with the reason in *error, when it cannot be opened.
    static std::unique_ptr<ExportFile> open(const QString &path, Failed failed, QString *error);
    // Not finished: the temporary file is removed.
    ~ExportFile() override;

    QString fileName() const { return path_; }
    // Queues bytes to be written; after a failure they are dropped.
    void write(QByteArray bytes);
    // Ends the file: keep renames it onto the target, otherwise the temporary file is removed.
    // done then runs on the UI thread with the reason of a failure (empty when it went well),
    // also when this ExportFile has been deleted meanwhile.
    void finish(bool keep, std::function<void(const QString &error)> done = {});

  private:
    struct Writer;
    ExportFile(QString path, std::shared_ptr<Writer> writer, Failed failed);

    QString path_;
    std::shared_ptr<Writer> writer_;
    Failed failed_;
    bool finished_ = false;
};
