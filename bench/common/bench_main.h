#pragma once
// The end of every benchmark's main: run what the command line selects.
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QString>

#include <benchmark/benchmark.h>

namespace bench {

// Benchmarks that start the stand-in find it beside themselves unless ORVANDEL_SERVICE names one.
inline void findServiceBesideProgram()
{
    if (qEnvironmentVariableIsEmpty("ORVANDEL_SERVICE"))
        qputenv("ORVANDEL_SERVICE", QDir(QCoreApplication::applicationDirPath())
                                        .filePath(QStringLiteral("orvandel-service"))
                                        .toUtf8());
}

inline int runBenchmarks(int &argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace bench
