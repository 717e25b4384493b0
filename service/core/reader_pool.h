#pragma once
// Query-only connections to the store, one for each thread that reads: a worker opens its own at
// its first read and keeps it, with its prepared statements, for as long as the pool lives. In
// WAL mode a reader sees the last committed state while the one writer goes on, so requests that
// only read wait neither for the write lock nor for each other, and finding a connection takes
// no lock at all.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace service {

class Database;

class ReaderPool
{
  public:
    // Connections to the database file at path; none for a private in-memory database, which no
    // second connection can see.
    explicit ReaderPool(std::string path);
    ~ReaderPool();
    ReaderPool(const ReaderPool &) = delete;
    ReaderPool &operator=(const ReaderPool &) = delete;

    bool empty() const { return path_.empty(); }

    // The calling thread's connection, opened on its first call. Not on an empty pool.
    Database &forThisThread();

  private:
    std::string path_;
    std::uint64_t generation_; // tells this pool's connections from an earlier pool's
    std::mutex mutex_;         // only while a thread adds its connection
    std::vector<std::unique_ptr<Database>> all_;
};

} // namespace service
