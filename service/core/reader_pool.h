#pragma once
// Query-only connections to the store, each lent to one request at a time. In WAL mode a
// reader sees the last committed state while the one writer goes on, so requests that only
// read wait neither for the write lock nor for each other (only for a free connection).

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace service {

class Database;

class ReaderPool
{
  public:
    // count connections to the database file at path; none for a private in-memory database,
    // which no second connection can see.
    ReaderPool(const std::string &path, int count);
    ~ReaderPool();
    ReaderPool(const ReaderPool &) = delete;
    ReaderPool &operator=(const ReaderPool &) = delete;

    bool empty() const { return all_.empty(); }

    // A connection lent until the lease ends.
    class Lease
    {
      public:
        Lease(Lease &&other) noexcept;
        Lease &operator=(Lease &&) = delete;
        ~Lease();
        Database &db() const { return *db_; }

      private:
        friend class ReaderPool;
        Lease(ReaderPool &pool, Database *db) : pool_(&pool), db_(db) {}
        ReaderPool *pool_;
        Database *db_;
    };
    // Waits while every connection is lent. Not on an empty pool.
    Lease borrow();

    // The number of readers for this machine: one a core, at least 8, at most 32.
    static int defaultCount();

  private:
    void giveBack(Database *db);

    std::vector<std::unique_ptr<Database>> all_;
    std::mutex mutex_;
    std::condition_variable returned_;
    std::vector<Database *> idle_;
};

} // namespace service
