#pragma once

#include <expected>
#include <filesystem>
#include <memory>
#include <string>

#include "kernel/result.h"
#include "storage/store_error.h"

namespace kestrov_storage {

class SharedConnection;

// The search.db store: two full-text tables with one row set per session. Copies share
// one connection and its lock.
class SearchIndex {
 public:
  // Creates the folder chain and the database (with both tables) when missing.
  static kestrov_kernel::Result<SearchIndex, StoreError> open(const std::filesystem::path& path);

  // Removes a deleted session's rows from both tables in one transaction.
  kestrov_kernel::Result<void, StoreError> delete_session_rows(const std::string& session_id) const;

 private:
  explicit SearchIndex(std::shared_ptr<SharedConnection> shared) : shared_(std::move(shared)) {}
  std::shared_ptr<SharedConnection> shared_;
};

}  // namespace kestrov_storage
