// Opening a system library at first use: what callers rely on when the library or one of its
// entry points is missing (a clear warning, nothing half-usable).
#include "platform/shared_library.h"

#include <QString>
#include <gtest/gtest.h>

namespace {

QString &lastWarning()
{
    static QString text;
    return text;
}

void keepWarning(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtWarningMsg)
        lastWarning() = message;
}

struct Case
{
    const char *name;
    int abi;
    const char *symbol;
    bool usable;
    const char *warningNames; // the library the warning names; null: no warning
};

} // namespace

TEST(SharedLibrary, UsableOnlyWhenOpenedWithEveryEntryPoint)
{
    // zlib is there wherever Qt is.
    const Case cases[] = {
        {"z", 1, "zlibVersion", true, nullptr},
        {"z", 1, "noSuchEntryPoint", false, "libz.so.1"},
        {"orvandel-missing", 3, "zlibVersion", false, "liborvandel-missing.so.3"},
    };
    const QtMessageHandler previous = qInstallMessageHandler(keepWarning);
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.symbol);
        lastWarning().clear();
        SharedLibrary library(QString::fromLatin1(c.name), c.abi);
        const char *(*entry)() = nullptr;
        library.resolve(entry, c.symbol);
        EXPECT_EQ(library.usable("nothing can be packed"), c.usable);
        if (c.usable) {
            ASSERT_NE(entry, nullptr);
            EXPECT_EQ(entry()[0], '1'); // the real entry point: zlib's version, "1.x"
            EXPECT_TRUE(lastWarning().isEmpty());
        } else {
            EXPECT_EQ(entry, nullptr);
            EXPECT_TRUE(lastWarning().contains(QLatin1String(c.warningNames)))
                << lastWarning().toStdString();
            EXPECT_TRUE(lastWarning().contains(QLatin1String("nothing can be packed")));
        }
    }
    qInstallMessageHandler(previous);
}
