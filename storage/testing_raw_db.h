#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "storage/sqlite.h"

namespace kestrov_storage {

// A second, plain connection to a store's database, for tests that look behind the
// store's back or change the file under it.
class RawDb {
 public:
  explicit RawDb(const std::filesystem::path& path)
      : db_(sqlite::Connection::open(path, SQLITE_OPEN_READWRITE).value()) {}

  void exec(const std::string& sql) {
    if (auto ran = db_.exec(sql); !ran) {
      ADD_FAILURE() << sql << ": " << ran.error().text();
    }
  }

  // The first column of the first row as text; "<none>" without a row.
  std::string text(const std::string& sql) {
    auto stmt = db_.prepare(sql);
    if (!stmt) return "<error: " + stmt.error().text() + ">";
    auto row = stmt->step();
    if (!row) return "<error: " + row.error().text() + ">";
    return *row ? stmt->column_text(0) : "<none>";
  }

  std::int64_t count(const std::string& table) {
    return std::stoll(text("SELECT count(*) FROM " + table));
  }

 private:
  sqlite::Connection db_;
};

}  // namespace kestrov_storage
