#include "ui/export_file.h"

#include "toolkit/ui_thread.h"

#include <QPointer>
#include <QSaveFile>
#include <QThread>

// Lives on the worker thread once opened: only queued calls touch it.
struct ExportFile::Writer
{
    std::unique_ptr<QSaveFile> file;
    QThread *thread = nullptr;
    bool failed = false;
};

std::unique_ptr<ExportFile> ExportFile::open(const QString &path, Failed failed, QString *error)
{
    auto writer = std::make_shared<Writer>();
    writer->file = std::make_unique<QSaveFile>(path);
    if (!writer->file->open(QIODevice::WriteOnly)) {
        if (error)
            *error = writer->file->errorString();
        return nullptr;
    }
    // The thread ends after the last call (finish) and deletes itself.
    writer->thread = new QThread;
    writer->thread->setObjectName(QStringLiteral("export file"));
    QObject::connect(writer->thread, &QThread::finished, writer->thread, &QObject::deleteLater);
    writer->file->moveToThread(writer->thread);
    writer->thread->start();
    return std::unique_ptr<ExportFile>(new ExportFile(path, std::move(writer), std::move(failed)));
}

ExportFile::ExportFile(QString path, std::shared_ptr<Writer> writer, Failed failed)
    : path_(std::move(path)), writer_(std::move(writer)), failed_(std::move(failed))
{
}

ExportFile::~ExportFile()
{
    if (!finished_)
        finish(false);
}

void ExportFile::write(QByteArray bytes)
{
    if (finished_)
        return;
    QPointer<ExportFile> self(this);
    QMetaObject::invokeMethod(
        writer_->file.get(),
        [writer = writer_, bytes = std::move(bytes), self, failed = failed_] {
            if (writer->failed)
                return;
            if (writer->file->write(bytes) == bytes.size())
                return;
            writer->failed = true;
            const QString why = writer->file->errorString();
            if (failed)
                postToUi(self.data(), [failed, why] { failed(why); });
        },
        Qt::QueuedConnection);
}

void ExportFile::finish(bool keep, std::function<void(const QString &error)> done)
{
    if (finished_)
        return;
    finished_ = true;
    QMetaObject::invokeMethod(
        writer_->file.get(),
        [writer = writer_, keep, done = std::move(done)] {
            // A cancelled commit removes the temporary file; either way nothing is left open.
            if (!keep)
                writer->file->cancelWriting();
            QString error;
            if (!writer->file->commit() && keep)
                error = writer->file->errorString();
            // The file is the context of this very call: it goes once the call has returned.
            writer->file.release()->deleteLater();
            writer->thread->quit();
            if (done)
                postToUi([done, error] { done(error); });
        },
        Qt::QueuedConnection);
}
