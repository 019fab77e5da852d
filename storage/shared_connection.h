#pragma once

#include <exception>
#include <expected>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "kernel/result.h"
#include "storage/sqlite.h"

namespace kestrov_storage {

// The one connection of a database, behind one lock that each operation holds from
// its first statement to its last.
class SharedConnection {
 public:
  // Creates the folder chain, opens the file read-write (creating it) and runs `batch`
  // as one multi-statement execution.
  static kestrov_kernel::Result<std::shared_ptr<SharedConnection>, StoreError> open(
      const std::filesystem::path& path, const std::string& batch);

  class Guard {
   public:
    explicit Guard(SharedConnection& owner)
        : owner_(owner), lock_(owner.mutex_), exceptions_(std::uncaught_exceptions()) {}
    ~Guard() {
      // A holder that leaves by an exception may have left a statement half done.
      if (std::uncaught_exceptions() > exceptions_) owner_.poisoned_ = true;
    }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

    sqlite::Connection& db() { return owner_.db_; }
    // True when an earlier holder of the lock ended abnormally.
    bool poisoned() const { return owner_.poisoned_; }

   private:
    SharedConnection& owner_;
    std::lock_guard<std::mutex> lock_;
    int exceptions_;
  };

  explicit SharedConnection(sqlite::Connection db) : db_(std::move(db)) {}

 private:
  std::mutex mutex_;
  sqlite::Connection db_;
  bool poisoned_ = false;
};

}  // namespace kestrov_storage
