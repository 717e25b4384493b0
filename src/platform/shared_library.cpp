/*
 * Ties a QLibrary to the file name its warning shows; usable() is asked after the resolve() calls,
 * because those open the library.
 */
#include "platform/shared_library.h"

SharedLibrary::SharedLibrary(const QString &name, int abi)
    : fileName_(QStringLiteral("lib%1.so.%2").arg(name).arg(abi)), library_(name, abi)
{
}

SharedLibrary::SharedLibrary(const QString &filePath) : fileName_(filePath), library_(filePath) {}

bool SharedLibrary::usable(const char *withoutIt) const
{
    // One missing entry point keeps complete_ false for good, even though the library itself is
    // loaded.
    if (complete_ && library_.isLoaded())
        return true;
    qWarning("%s could not be loaded, %s: %s", qPrintable(fileName_), withoutIt,
             qPrintable(library_.errorString()));
    return false;
}
