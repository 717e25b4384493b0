#include "platform/font_setup.h"

#include <system_error>
#include <thread>

#if defined(__linux__)
#include <dlfcn.h>
#endif

namespace {

// Joins a set-up still running when the program leaves without having waited for it.
struct FontSetupThread
{
    std::thread thread;
    ~FontSetupThread()
    {
        if (thread.joinable())
            thread.join();
    }
};

FontSetupThread &setupThread()
{
    static FontSetupThread t;
    return t;
}

} // namespace

void startFontSetup()
{
#if defined(__linux__)
    // fontconfig comes with Qt's font back end; it is looked up rather than linked so that a
    // build without it starts as before. Its set-up is thread-safe and done once per process:
    // the font database's own call returns at once afterwards.
    using Init = int (*)();
    auto init = reinterpret_cast<Init>(dlsym(RTLD_DEFAULT, "FcInit"));
    if (!init || setupThread().thread.joinable())
        return;
    try {
        setupThread().thread = std::thread(init);
    } catch (const std::system_error &) {
        // No thread to be had: the font database sets fontconfig up itself when first used.
    }
#endif
}

void finishFontSetup()
{
    if (setupThread().thread.joinable())
        setupThread().thread.join();
}
