/*
 * Chooses the starting folder for file dialogs from the remembered one, then the documents folder,
 * then the home folder.
 */
#include "shell/file_folder.h"

#include "shell/settings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {
const QString kFolder = QStringLiteral("files/folder");
} // namespace

QString fileDialogFolder()
{
    const QString configPath = settings().configPath;
    if (!configPath.isEmpty()) {
        const QString kept = QSettings(configPath, QSettings::IniFormat).value(kFolder).toString();
        // A remembered folder that was deleted or unmounted since falls through to the documents
        // folder.
        if (!kept.isEmpty() && QFileInfo(kept).isDir())
            return kept;
    }
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? QDir::homePath() : documents;
}

void rememberFileFolder(const QString &chosenFile)
{
    // Keeps the folder without the file name: /data/out/list.csv is remembered as /data/out.
    if (!chosenFile.isEmpty())
        writeConfigValue(kFolder, QFileInfo(chosenFile).absolutePath());
}
