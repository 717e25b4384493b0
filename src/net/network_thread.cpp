#include "net/network_thread.h"

#include "net/brief_look.h"
#include "net/curl_library.h"
#include "net/reply_memory.h"

#include <chrono>
#include <limits>
#include <system_error>

NetworkThread::~NetworkThread()
{
    stop();
}

bool NetworkThread::start(const ThreadStarter &starter)
{
    std::lock_guard lock(mutex_);
    // A repeated call succeeds while the thread runs; once stop has been called, even on an object
    // never started, start stays false.
    if (started_)
        return !stopping_;
    if (stopping_)
        return false;
    const CurlLibrary *libcurl = curlLibrary();
    if (!libcurl)
        return false;
    CURLM *multi = libcurl->multi_init();
    if (!multi)
        return false;
    // Set before the thread exists, because loop reads it without the lock.
    multi_ = multi;
    try {
        thread_ = starter([this] { loop(); });
    } catch (const std::system_error &) {
        libcurl->multi_cleanup(multi);
        multi_ = nullptr;
        return false;
    }
    started_ = true;
    return true;
}

void NetworkThread::wake()
{
    // A thread looking for work sees the flag; only a sleeping one needs libcurl's wake-up.
    work_.store(true);
    if (multi_ && !spinning_.load()) // libcurl is open
        curlLibrary()->multi_wakeup(static_cast<CURLM *>(multi_));
}

std::uint64_t NetworkThread::add(std::unique_ptr<WebTransfer> transfer, Finished finished)
{
    std::lock_guard lock(mutex_);
    if (!started_ || stopping_ || !transfer || !transfer->easyHandle())
        return 0;
    // Ids begin at 1, which leaves 0 to mean refusal.
    const std::uint64_t id = nextId_++;
    toAdd_.push_back({id, Entry{std::move(transfer), std::move(finished)}});
    wake();
    return id;
}

void NetworkThread::cancel(std::uint64_t id)
{
    std::lock_guard lock(mutex_);
    if (!started_ || stopping_ || id == 0)
        return;
    toCancel_.push_back(id);
    wake();
}

int NetworkThread::running() const
{
    std::lock_guard lock(mutex_);
    return running_ + int(toAdd_.size());
}

void NetworkThread::stop()
{
    std::thread thread;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        wake();
        // Taken out so that the join runs without mutex_, which loop needs to finish; a second
        // stop finds nothing to join.
        thread.swap(thread_);
    }
    if (thread.joinable())
        thread.join();
}

bool NetworkThread::workArrivesSoon()
{
    spinning_.store(true);
    const bool arrived = lookBriefly(std::chrono::steady_clock::now() + kBriefLook,
                                     [this] { return work_.load(std::memory_order_acquire); });
    spinning_.store(false);
    // Work that came as the look ended saw the thread looking and did not wake it.
    return arrived || work_.load();
}

void NetworkThread::loop()
{
    const CurlLibrary &libcurl = *curlLibrary(); // opened by start
    auto *multi = static_cast<CURLM *>(multi_);
    for (;;) {
        std::vector<std::pair<std::uint64_t, Entry>> adding;
        std::vector<std::uint64_t> cancelling;
        {
            std::lock_guard lock(mutex_);
            if (stopping_)
                break;
            adding.swap(toAdd_);
            cancelling.swap(toCancel_);
            work_.store(false, std::memory_order_relaxed);
        }
        for (auto &[id, entry] : adding) {
            CURL *easy = static_cast<CURL *>(entry.transfer->easyHandle());
            libcurl.easy_setopt(easy, CURLOPT_PRIVATE, reinterpret_cast<void *>(id));
            if (libcurl.multi_add_handle(multi, easy) != CURLM_OK) {
                entry.finished(*entry.transfer, CURLE_FAILED_INIT);
                continue;
            }
            active_.emplace(id, std::move(entry));
        }
        for (std::uint64_t id : cancelling) {
            auto it = active_.find(id);
            if (it == active_.end())
                continue;
            libcurl.multi_remove_handle(multi,
                                        static_cast<CURL *>(it->second.transfer->easyHandle()));
            active_.erase(it);
        }

        int stillRunning = 0;
        libcurl.multi_perform(multi, &stillRunning);
        int queued = 0;
        bool ended = false;
        while (CURLMsg *message = libcurl.multi_info_read(multi, &queued)) {
            if (message->msg != CURLMSG_DONE)
                continue;
            void *privateData = nullptr;
            libcurl.easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &privateData);
            const auto id = std::uint64_t(reinterpret_cast<std::uintptr_t>(privateData));
            const CURLcode result = message->data.result;
            libcurl.multi_remove_handle(multi, message->easy_handle);
            auto it = active_.find(id);
            if (it == active_.end())
                continue;
            Entry entry = std::move(it->second);
            active_.erase(it);
            ended = true;
            entry.finished(*entry.transfer, result);
            entry = {};
            if (result != CURLE_OK)
                releaseReplyMemory(); // a refused reply over the cap may have grown the heap
        }
        {
            std::lock_guard lock(mutex_);
            running_ = int(active_.size());
        }
        // A page often sends its next request right after a reply: waking a sleeping thread
        // costs more than the request itself, so the thread looks for it a moment first.
        if (ended && active_.empty() && workArrivesSoon())
            continue;
        // Sleeps until a socket is ready, a time-out of a transfer is due (libcurl's own timer
        // bounds the wait) or add/cancel/stop wakes it: an idle thread does not wake at all.
        libcurl.multi_poll(multi, nullptr, 0, std::numeric_limits<int>::max(), nullptr);
    }
    for (auto &[id, entry] : active_)
        libcurl.multi_remove_handle(multi, static_cast<CURL *>(entry.transfer->easyHandle()));
    active_.clear();
    {
        std::lock_guard lock(mutex_);
        toAdd_.clear();
        running_ = 0;
        multi_ = nullptr;
    }
    libcurl.multi_cleanup(multi);
    releaseReplyMemory();
}
