#include "core/reader_pool.h"

#include "core/database.h"

#include <algorithm>
#include <thread>
#include <utility>

namespace service {

ReaderPool::ReaderPool(const std::string &path, int count)
{
    if (path.empty() || path == ":memory:")
        return;
    for (int i = 0; i < count; ++i) {
        all_.push_back(std::make_unique<Database>(path, Database::Mode::QueryOnly));
        idle_.push_back(all_.back().get());
    }
}

ReaderPool::~ReaderPool() = default;

int ReaderPool::defaultCount()
{
    // More than the cores: a reader lent to a thread that is not running (a busy machine
    // preempts it) must not leave the other requests waiting for one.
    return std::clamp(int(std::thread::hardware_concurrency()), 8, 32);
}

ReaderPool::Lease ReaderPool::borrow()
{
    std::unique_lock lock(mutex_);
    returned_.wait(lock, [this] { return !idle_.empty(); });
    Database *db = idle_.back();
    idle_.pop_back();
    return Lease(*this, db);
}

void ReaderPool::giveBack(Database *db)
{
    {
        std::lock_guard lock(mutex_);
        idle_.push_back(db);
    }
    returned_.notify_one();
}

ReaderPool::Lease::Lease(Lease &&other) noexcept
    : pool_(std::exchange(other.pool_, nullptr)), db_(std::exchange(other.db_, nullptr))
{
}

ReaderPool::Lease::~Lease()
{
    if (pool_)
        pool_->giveBack(db_);
}

} // namespace service
