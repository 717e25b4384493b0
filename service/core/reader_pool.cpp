#include "core/reader_pool.h"

#include "core/database.h"

#include <atomic>
#include <utility>

namespace service {

namespace {
std::atomic<std::uint64_t> pools{0};
} // namespace

ReaderPool::ReaderPool(std::string path) : generation_(++pools)
{
    if (!path.empty() && path != ":memory:")
        path_ = std::move(path);
}

ReaderPool::~ReaderPool() = default;

Database &ReaderPool::forThisThread()
{
    // A thread remembers its connection with the pool's generation, never a pool's address
    // alone: a later pool may be built where an earlier one was.
    thread_local std::uint64_t ownGeneration = 0;
    thread_local Database *own = nullptr;
    if (ownGeneration != generation_) {
        auto db = std::make_unique<Database>(path_, Database::Mode::QueryOnly);
        std::lock_guard lock(mutex_);
        all_.push_back(std::move(db));
        own = all_.back().get();
        ownGeneration = generation_;
    }
    return *own;
}

} // namespace service
