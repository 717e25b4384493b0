#pragma once
// A short busy look for what another thread is about to hand over, before a thread goes to
// sleep: on loopback a request and its reply take less time than waking a sleeping thread on
// another CPU. The look is bounded, so it costs at most kBriefLook of one core per burst of work.
#include <chrono>

inline constexpr std::chrono::microseconds kBriefLook{200};

// Calls arrived() until it says true or until has passed; what it said last.
template <typename Arrived>
bool lookBriefly(std::chrono::steady_clock::time_point until, Arrived arrived)
{
    do {
        for (int i = 0; i < 64; ++i) {
            if (arrived())
                return true;
#if defined(__x86_64__) || defined(__i386__)
            __builtin_ia32_pause();
#endif
        }
    } while (std::chrono::steady_clock::now() < until);
    return arrived();
}
