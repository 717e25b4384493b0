#pragma once
// A system library opened at its first use rather than by the dynamic loader before main: for
// libraries that only some screens need or that pull in many others, so that the first window
// does not wait for them. Once opened, a library stays loaded until the process ends.
#include <QLibrary>
#include <QString>

class SharedLibrary
{
  public:
    // libNAME.so.ABI: ("curl", 4) opens "libcurl.so.4".
    SharedLibrary(const QString &name, int abi);
    // A library of the program's own, by its file's path.
    explicit SharedLibrary(const QString &filePath);

    // Sets target to the named entry point (null when there is none: then the library is not
    // usable).
    template <typename Function> void resolve(Function &target, const char *symbol)
    {
        target = reinterpret_cast<Function>(library_.resolve(symbol));
        if (!target)
            complete_ = false;
    }

    // The library was opened and had every entry point asked for. When not, warns naming the
    // library, what the program cannot do without it (such as "no request can be sent") and the
    // loader's reason.
    bool usable(const char *withoutIt) const;

  private:
    QString fileName_;
    QLibrary library_;
    bool complete_ = true;
};
