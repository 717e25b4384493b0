/*
 * Builds two candidate paths for a module from the program's own directory and checks the disk;
 * when both or neither exist, the path beside the program is returned.
 */
#include "toolkit/program_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString programModuleFile(const QString &fileName)
{
    const QDir programDir(QCoreApplication::applicationDirPath());
    const QString beside = programDir.filePath(fileName);
    const QString installed =
        QDir::cleanPath(programDir.filePath(QStringLiteral(ORVANDEL_MODULE_DIR "/") + fileName));
    return !QFileInfo::exists(beside) && QFileInfo::exists(installed) ? installed : beside;
}
